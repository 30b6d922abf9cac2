#pragma once

#include <atomic>
#include <functional>
#include <string>

#include <log4cxx/logger.h>
#include <log4cxx/spi/loggerrepository.h>

#include "host/utils/Singleton.h"
#include "host/utils/Text.h"

// The process logger. The host sets it before it starts other threads; while it is empty nothing is logged.
extern log4cxx::LoggerPtr g_QZStdLogger;

namespace utils {

constexpr int kLogDebug = log4cxx::Level::DEBUG_INT;
constexpr int kLogInfo = log4cxx::Level::INFO_INT;
constexpr int kLogWarn = log4cxx::Level::WARN_INT;

// The host's log switches. Any thread may use it, except where noted.
class CLogCenter {
public:
    using Writer = std::function<void(const log4cxx::LevelPtr& level, const std::string& text)>;

    bool logEnabled() const { return m_enabled; }
    void setLogEnabled(bool enabled) { m_enabled = enabled; }

    // A host with a log queue of its own installs it here, before it starts other threads.
    void setAsyncWriter(Writer writer) { m_asyncWriter = std::move(writer); }
    bool isAsyncLog() const { return static_cast<bool>(m_asyncWriter); }
    void asyncLog(const log4cxx::LevelPtr& level, const std::string& text) const { m_asyncWriter(level, text); }

private:
    std::atomic<bool> m_enabled{true};
    Writer m_asyncWriter;
};

std::string getThreadName();

inline bool isLogLevelEnabled(const log4cxx::LoggerPtr& logger, int level) {
    const auto* repository = logger ? logger->getLoggerRepository() : nullptr;
    return repository && !repository->isDisabled(level) && logger->getEffectiveLevel()->toInt() <= level;
}

// The object that a log line speaks for; empty in a free function.
struct LogOwner {
    const void* object = nullptr;
    const char* className = nullptr;
};

void writeLogLine(int level, const LogOwner& owner, const char* function, const log4cxx::spi::LocationInfo& location,
                  std::string message);

}  // namespace utils

// A class gets the member form of LOG_AT_LEVEL by hiding this with a member function of the same name.
inline utils::LogOwner logOwner() {
    return {};
}

// LOG_AT_LEVEL(level, "pattern with %1%", arguments...) writes "[function] message", or in the member form
// "[object] [Class::function] message". The arguments of a line that is off are not evaluated.
#define LOG_AT_LEVEL(level, ...)                                                                                \
    do {                                                                                                        \
        if (::utils::CSingletonT<::utils::CLogCenter>::instance()->logEnabled() &&                              \
            ::utils::isLogLevelEnabled(g_QZStdLogger, level)) {                                                 \
            ::utils::writeLogLine(level, logOwner(), __func__, LOG4CXX_LOCATION, ::utils::format(__VA_ARGS__)); \
        }                                                                                                       \
    } while (false)
