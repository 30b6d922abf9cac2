#include "host/utils/Text.h"

#include <climits>

#include <boost/locale/utf.hpp>

namespace utils {
namespace {

// The standard library fills a locale's character tables on first use, without a lock, and Boost.Format uses them on
// every thread. Filled while this library loads, they are only ever read.
[[maybe_unused]] const bool kCharacterTablesFilled = [] {
    const auto& characters = std::use_facet<std::ctype<char>>(std::locale::classic());
    for (int code = CHAR_MIN; code <= CHAR_MAX; ++code) {
        characters.narrow(characters.widen(static_cast<char>(code)), '\0');
    }
    return true;
}();

}  // namespace

std::string format(const char* pattern, const std::string& argument) {
    constexpr std::string_view kPlaceholder = "%1%";
    const std::string_view text = pattern;
    const std::size_t at = text.find(kPlaceholder);
    if (at == std::string_view::npos || text.find('%') != at || text.rfind('%') >= at + kPlaceholder.size()) {
        return format<std::string>(pattern, argument);
    }
    std::string result;
    result.reserve(text.size() + argument.size());
    result.append(text.substr(0, at)).append(argument).append(text.substr(at + kPlaceholder.size()));
    return result;
}

bool isUtf8(std::string_view text) {
    namespace utf = boost::locale::utf;
    for (auto next = text.begin(); next != text.end();) {
        const utf::code_point character = utf::utf_traits<char>::decode(next, text.end());
        if (character == utf::illegal || character == utf::incomplete) {
            return false;
        }
    }
    return true;
}

}  // namespace utils
