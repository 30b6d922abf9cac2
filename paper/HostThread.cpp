#include "paper/HostThread.h"

#include <utility>

#include "host/utils/Log.h"

namespace paper {
namespace {

// Waking a thread costs the poster more than placing an order does. So after its work the host thread naps for this
// long without being woken, and under steady traffic takes the events in batches.
constexpr std::chrono::microseconds kLinger{200};

void runEvent(const HostThread::Event& event) {
    try {
        event();
    } catch (const std::exception& failure) {
        LOG_AT_LEVEL(utils::kLogWarn, "the host thread carries on after: %1%", failure.what());
    }
}

}  // namespace

void HostThread::start(std::chrono::milliseconds interval, Event onTick) {
    m_thread = std::thread([this, interval, onTick = std::move(onTick)] { run(interval, onTick); });
}

void HostThread::stop() {
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_one();
    if (m_thread.joinable()) {
        m_thread.join();
    }
}

void HostThread::post(Event event) {
    std::unique_lock lock(m_mutex);
    m_events.push_back(std::move(event));
    const bool wasIdle = std::exchange(m_idle, false);
    lock.unlock();
    if (wasIdle) {
        m_wake.notify_one();
    }
}

void HostThread::run(std::chrono::milliseconds interval, const Event& onTick) {
    using Clock = std::chrono::steady_clock;
    auto nextTick = Clock::now() + interval;
    std::vector<Event> due;
    for (bool stopping = false; !stopping;) {
        {
            std::unique_lock lock(m_mutex);
            if (m_events.empty()) {
                m_wake.wait_for(lock, kLinger);
            }
            m_idle = true;
            m_wake.wait_until(lock, nextTick, [this] { return m_stopping || !m_events.empty(); });
            m_idle = false;
            due.swap(m_events);
            stopping = m_stopping;
        }
        for (const Event& event : due) {
            runEvent(event);
        }
        due.clear();
        if (const auto now = Clock::now(); now >= nextTick) {
            nextTick = now + interval;
            runEvent(onTick);
        }
    }
}

}  // namespace paper
