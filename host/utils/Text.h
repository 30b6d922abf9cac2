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

// The same for one text and one "%1%", without the cost of a stream: every order shows such a message.
inline std::string format(const char* pattern, const std::string& argument) {
    constexpr std::string_view kPlaceholder = "%1%";
    const std::string_view text = pattern;
    const std::size_t at = text.find(kPlaceholder);
    if (at == std::string_view::npos) {
        return format<std::string>(pattern, argument);
    }
    std::string result;
    result.reserve(text.size() + argument.size());
    result.append(text.substr(0, at)).append(argument).append(text.substr(at + kPlaceholder.size()));
    return result;
}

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
