#pragma once

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <utility>

namespace utils {

// Keeps callbacks that others hold from reaching an object that is gone. The object wraps each callback it hands out
// in guard(), and calls close() before it dies. Any thread may use it.
class CallbackGate {
public:
    // `callback` as a function that does nothing once the gate is closed. It may outlive the gate.
    template <class Callback>
    auto guard(Callback callback) const {
        return [state = m_state, callback = std::move(callback)](auto&&... arguments) {
            if (const Visit visit(*state); visit.admitted) {
                callback(std::forward<decltype(arguments)>(arguments)...);
            }
        };
    }

    // Returns once every guarded callback has left, so it must not be called from inside one.
    void close() {
        m_state->closed = true;
        std::unique_lock lock(m_state->mutex);
        m_state->emptied.wait(lock, [this] { return m_state->visitors == 0; });
    }

private:
    // On a cache line of its own, apart from the reference count that every copy of a callback touches.
    struct alignas(64) State {
        std::atomic<bool> closed{false};
        std::atomic<int> visitors{0};
        std::mutex mutex;
        std::condition_variable emptied;
    };

    // Counts itself before it looks at the flag: either it sees the gate closed, or close() sees it.
    struct Visit {
        explicit Visit(State& gate) : state(gate) {
            ++state.visitors;
            admitted = !state.closed;
        }
        Visit(const Visit&) = delete;
        ~Visit() {
            if (--state.visitors == 0 && state.closed) {
                const std::lock_guard lock(state.mutex);
                state.emptied.notify_all();
            }
        }

        State& state;
        bool admitted;
    };

    const std::shared_ptr<State> m_state = std::make_shared<State>();
};

}  // namespace utils
