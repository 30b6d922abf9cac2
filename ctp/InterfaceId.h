#pragma once

// The interface id carries a CTP client's own numbers through the host, as the remark of the order's command or task.
// The client sends three fields in either shape, and the gateway appends the two numbers of the login:
//
//     RequestID&broker____user&OrderRef&FrontID&SessionID
//     broker____user&OrderRef&RequestID&FrontID&SessionID
//
// A parser that returns false has written nothing. Neither writes `scratch`.

#include <string>
#include <string_view>
#include <vector>

#include "host/utils/Export.h"

// Reads a full interface id.
QUINBAR_EXPORT bool getInterfaceIdRef(const std::string& interfaceId, std::string& scratch, std::string& orderRef,
                                      int& requestId, int& frontId, int& sessionId);

// Reads a client's reference or a full interface id. Leaves `orderRef` alone when the text stops before that field.
QUINBAR_EXPORT bool getInterfaceIdRef(const std::string& interfaceId, std::string& scratch, std::string& orderRef,
                                      int& requestId);

bool containsAccountKeySeparator(const std::string& text);

namespace ctp {

constexpr std::string_view kAccountKeySeparator = "____";

// The texts between the '&', empty ones included. Stops after the five of a full id.
std::vector<std::string_view> splitFields(std::string_view interfaceId);

// The number that a field starts with, after white space and a sign: 0 if there is none, the nearest int if it is huge.
int leadingNumber(std::string_view field);

}  // namespace ctp
