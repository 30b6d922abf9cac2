#pragma once

#include <mutex>
#include <thread>

namespace paper {

// For a lock that every order takes for a microsecond or two. Going to sleep and being woken costs many times that, so
// a thread that finds it taken tries again for a while first.
class BriefMutex {
public:
    void lock() {
        for (int attempt = 0; attempt < kAttempts; ++attempt) {
            if (m_mutex.try_lock()) {
                return;
            }
            std::this_thread::yield();
        }
        m_mutex.lock();
    }

    void unlock() { m_mutex.unlock(); }

private:
    static constexpr int kAttempts = 100;

    std::mutex m_mutex;
};

}  // namespace paper
