#include "ctp/Conversion.h"

#include <boost/locale/utf.hpp>

namespace ctp {

std::string_view cutText(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) {
        return text;
    }
    namespace utf = boost::locale::utf;
    std::size_t wholeCharacters = 0;
    for (auto next = text.begin(); next != text.end();) {
        const utf::code_point character = utf::utf_traits<char>::decode(next, text.end());
        if (character == utf::illegal || character == utf::incomplete) {
            return text.substr(0, maxBytes);
        }
        if (const std::size_t end = next - text.begin(); end <= maxBytes) {
            wholeCharacters = end;
        }
    }
    return text.substr(0, wholeCharacters);
}

}  // namespace ctp
