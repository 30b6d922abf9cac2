#pragma once

#include <string>

namespace utils {

// Splits "<IPv4 address>:<port>". Throws std::invalid_argument on any other text and leaves the outputs alone.
void getIpPort(const std::string& text, std::string& ip, unsigned short& port);

}  // namespace utils
