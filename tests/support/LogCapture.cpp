/*
 * Points the process-wide logger at a temporary file and reads the captured lines back through the
 * file's name.
 */
#include "tests/support/LogCapture.h"

#include <clocale>

#include <log4cxx/fileappender.h>
#include <log4cxx/patternlayout.h>

#include "host/utils/Log.h"
#include "paper/FileStore.h"

namespace test {

LogCapture::LogCapture(int level) {
    std::setlocale(LC_CTYPE, "C.UTF-8");
    // The temporary file has no name until it is opened, and the appender below needs one.
    m_file.open();
    g_QZStdLogger = log4cxx::Logger::getLogger("test");
    g_QZStdLogger->setLevel(log4cxx::Level::toLevel(level));
    g_QZStdLogger->addAppender(std::make_shared<log4cxx::FileAppender>(std::make_shared<log4cxx::PatternLayout>("%m%n"),
                                                                       m_file.fileName().toStdString()));
}

LogCapture::~LogCapture() {
    g_QZStdLogger->removeAllAppenders();
    // Drops the global reference too, leaving the pointer null.
    g_QZStdLogger.reset();
}

std::string LogCapture::text() const {
    return paper::readFile(m_file.fileName()).toStdString();
}

}  // namespace test
