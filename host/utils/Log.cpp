#include "host/utils/Log.h"

#include <thread>

#include <boost/algorithm/string/replace.hpp>

#include "host/utils/SingletonDefinition.h"
#include "host/utils/Time.h"

log4cxx::LoggerPtr g_QZStdLogger;

namespace utils {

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
