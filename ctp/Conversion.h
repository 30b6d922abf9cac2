#pragma once

// The rules that every converter follows.

#include <algorithm>
#include <string_view>

#include "host/data/Records.h"

namespace ctp {

// The longest start of `text` within `maxBytes`. Valid UTF-8 is cut between characters, since strict BSON readers
// reject a whole message over half of one; any other text is cut at the byte count.
std::string_view cutText(std::string_view text, std::size_t maxBytes);

// The array always ends with a NUL.
template <std::size_t Width>
void assign(char (&array)[Width], std::string_view text) {
    const std::string_view kept = cutText(text, Width - 1);
    std::fill(std::copy(kept.begin(), kept.end(), array), array + Width, '\0');
}

// The host holds each character in an int.
inline char lowByte(int code) {
    return static_cast<char>(code);
}

// Sets the broker id and each of `investorIds`; all are empty for a record without an account.
template <std::size_t BrokerWidth, std::size_t... Widths>
void assignAccount(const qzservice::AccountPtr& account, char (&brokerId)[BrokerWidth],
                   char (&... investorIds)[Widths]) {
    assign(brokerId, account ? account->brokerId : std::string_view());
    (assign(investorIds, account ? account->investorId() : std::string_view()), ...);
}

}  // namespace ctp
