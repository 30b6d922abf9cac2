#pragma once

#include <QString>
#include <locale>
#include <string>
#include <string_view>

#include <boost/format.hpp>

namespace utils {

// Fills the placeholders "%1%", "%2%", ... of `pattern`, which must be our own text and never a client's or a host's.
template <class... Arguments>
std::string format(const char* pattern, const Arguments&... arguments) {
    return (boost::format(pattern, std::locale::classic()) % ... % arguments).str();
}

// The same. A pattern with nothing but one "%1%" is filled without the cost of a stream: every order shows one.
std::string format(const char* pattern, const std::string& argument);

bool isUtf8(std::string_view text);

}  // namespace utils

namespace WD {

// From UTF-8.
inline QString sToQs(const std::string& text) {
    return QString::fromStdString(text);
}

// To UTF-8, up to the first zero byte.
inline std::string qsToS(const QString& text) {
    return text.toUtf8().constData();
}

}  // namespace WD
