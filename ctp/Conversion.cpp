/*
 * Shortens text to a byte limit, moving the cut back to the start of a character if the text is
 * valid UTF-8.
 */
#include "ctp/Conversion.h"

#include "host/utils/Text.h"

namespace ctp {

std::string_view cutText(std::string_view text, std::size_t maxBytes) {
    std::size_t end = maxBytes;
    if (text.size() > maxBytes && utils::isUtf8(text)) {
        const auto isInsideCharacter = [](unsigned char byte) { return (byte & 0xc0) == 0x80; };
        // With "a" before a three-byte character and a limit of 3, the end moves from 3 to 1 and
        // only "a" is kept. Valid UTF-8 never starts with such a byte, so the loop stops by 0.
        while (isInsideCharacter(text[end])) {
            --end;
        }
    }
    // A text shorter than `end` is returned whole, since substr() limits the count.
    return text.substr(0, end);
}

}  // namespace ctp
