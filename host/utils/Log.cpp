#include "host/utils/Log.h"

#include <thread>

#include <boost/algorithm/string/replace.hpp>

#include "host/utils/SingletonDefinition.h"
#include "host/utils/Time.h"

log4cxx::LoggerPtr g_QZStdLogger;

namespace utils {
namespace {

// log4cxx makes each level object on first use, behind a guard that the thread sanitizer cannot see. Made while this
// library loads, they are there before any thread that logs.
[[maybe_unused]] const bool kLevelsMade = [] {
    for (const int level : {kLogDebug, kLogInfo, kLogWarn}) {
        log4cxx::Level::toLevel(level);
    }
    return true;
}();

}  // namespace

template class CSingletonT<CLogCenter>;

std::string getThreadName() {
    return format("%1%", std::this_thread::get_id());
}

void writeLogLine(int level, const LogOwner& owner, const char* function, const log4cxx::spi::LocationInfo& location,
                  std::string message) {
    // A client's text must neither cut the line short nor start another.
    boost::replace_all(message, "\n", "\\n");
    boost::replace_all(message, std::string_view("\0", 1), "\\0");
    const log4cxx::LevelPtr levelObject = log4cxx::Level::toLevel(level);
    if (!levelObject) {
        return;
    }
    const CLogCenter& center = *CSingletonT<CLogCenter>::instance();
    if (owner.object) {
        g_QZStdLogger->forcedLog(
            levelObject, format("[%1%] [%2%::%3%] %4%", owner.object, owner.className, function, message), location);
    } else if (center.isAsyncLog()) {
        center.asyncLog(levelObject, format("[%1%] [%2%] [%3%] %4%", getThreadName(), getFormatedCurrentMilliseconds(),
                                            function, message));
    } else {
        g_QZStdLogger->forcedLog(levelObject, format("[%1%] %2%", function, message), location);
    }
}

}  // namespace utils
