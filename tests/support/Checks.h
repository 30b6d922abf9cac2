#pragma once

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>

#include "host/utils/Bson.h"

namespace mongo {

inline void PrintTo(const BSONObj& document, std::ostream* out) {
    *out << document.toString();
}

}  // namespace mongo

namespace test {

using bson::BSONObj;
using namespace ::testing;

// The same names, order, types and values.
MATCHER_P(IsDocument, expected, "is exactly " + expected.toString()) {
    return arg.binaryEqual(expected);
}

inline BSONObj errorOf(int id, const std::string& message) {
    return BSON("id" << id << "message" << message);
}

inline const BSONObj kSuccess = errorOf(0, "");

// For the body of an answer.
MATCHER_P2(HasError, id, message, "has the error " + errorOf(id, message).toString()) {
    return arg.getObjectField("error").binaryEqual(errorOf(id, message));
}

inline auto Succeeded() {
    return HasError(0, "");
}

// `base` with the fields of `changes` in the place of its own.
inline BSONObj with(const BSONObj& base, const BSONObj& changes) {
    return bson::BSONObjBuilder().appendElements(changes).appendElementsUnique(base).obj();
}

// False if the condition does not come true within a time that only a failing test waits.
template <class Condition>
[[nodiscard]] bool eventually(Condition condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

// Runs `work(index)` on `count` threads at once and waits for them.
template <class Work>
void inParallel(int count, Work work) {
    std::vector<std::thread> threads;
    for (int index = 0; index < count; ++index) {
        threads.emplace_back([&work, index] { EXPECT_NO_THROW(work(index)); });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
}

// What a fake was given, on any thread.
template <class T>
class Recorded {
public:
    void add(T item) {
        const std::lock_guard lock(m_mutex);
        m_items.push_back(std::move(item));
    }

    std::vector<T> all() const {
        const std::lock_guard lock(m_mutex);
        return m_items;
    }

    // Everything since the last take.
    std::vector<T> take() {
        const std::lock_guard lock(m_mutex);
        return std::exchange(m_items, {});
    }

    // Throws unless there is exactly one since the last take.
    T takeOne() {
        std::vector<T> items = take();
        if (items.size() != 1) {
            throw std::runtime_error("expected one recorded call, found " + std::to_string(items.size()));
        }
        return items.front();
    }

private:
    mutable std::mutex m_mutex;
    std::vector<T> m_items;
};

}  // namespace test
