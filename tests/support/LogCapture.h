#pragma once

#include <QTemporaryFile>
#include <string>

namespace test {

// Makes the process logger write its bare lines to a file, as long as it lives. Create it before other threads start.
class LogCapture {
public:
    explicit LogCapture(int level);
    ~LogCapture();

    std::string text() const;
    // Needs no descriptor.
    long long size() const { return m_file.size(); }

private:
    QTemporaryFile m_file;
};

}  // namespace test
