#pragma once

// How an operation tells the client, and the user, what became of a request.

#include <string>

#include "host/utils/QZError.h"
#include "host/utils/Text.h"
#include "service/Texts.h"

namespace KD {

using utils::format;

// The error ids that the service itself sets. Which of the first two a check uses is part of the protocol.
namespace ErrorId {
constexpr int NotFound = -1;
constexpr int Rejected = -2;
constexpr int NotLoggedIn = 1;
constexpr int OrderEnded = 200;
constexpr int OrderFailed = 300000;
}  // namespace ErrorId

// What an operation returns.
constexpr bool kAnswerNow = true;
constexpr bool kAnswerLater = false;

// Shows `text` in the user's message window.
void inform(const std::string& text);

// Answers with an error.
bool fail(utils::QZError& error, int id, std::string text);

// Answers with an error, and shows it in the user's message window.
bool refuse(utils::QZError& error, int id, std::string text);

}  // namespace KD
