#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace paper {

// The host's own thread, on which every completion, notification and quote runs: in order, with no lock held.
class HostThread {
public:
    using Event = std::function<void()>;

    ~HostThread() { stop(); }

    // Runs the events, those posted so far first, and between them `onTick` every `interval`.
    void start(std::chrono::milliseconds interval, Event onTick);
    // Waits for the events already posted. Later ones never run.
    void stop();

    // From any thread; never waits for an event.
    void post(Event event);

private:
    void run(std::chrono::milliseconds interval, const Event& onTick);

    std::mutex m_mutex;
    std::condition_variable m_wake;
    // These three are guarded by m_mutex.
    std::vector<Event> m_events;
    // Asleep until it is woken.
    bool m_idle = false;
    bool m_stopping = false;

    std::thread m_thread;
};

}  // namespace paper
