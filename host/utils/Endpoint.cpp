/*
 * Splits at the first colon, has inet_pton check the address and from_chars the port, and assigns
 * the outputs only when both pass.
 */
#include "host/utils/Endpoint.h"

#include <charconv>
#include <stdexcept>

#include <arpa/inet.h>

namespace utils {

void getIpPort(const std::string& text, std::string& ip, unsigned short& port) {
    const std::size_t colon = text.find(':');
    // inet_pton reads a C string, so it would stop at a zero byte and accept an address with more
    // text behind it.
    if (colon != std::string::npos && text.find('\0') == std::string::npos) {
        const std::string address = text.substr(0, colon);
        const char* const end = text.data() + text.size();
        in_addr parsedAddress{};
        unsigned short parsedPort = 0;
        const auto parsed = std::from_chars(text.data() + colon + 1, end, parsedPort);
        if (inet_pton(AF_INET, address.c_str(), &parsedAddress) == 1 && parsed.ec == std::errc() && parsed.ptr == end) {
            ip = address;
            port = parsedPort;
            return;
        }
    }
    throw std::invalid_argument("\"" + text + "\" is not an IPv4 address and a port, such as 127.0.0.1:50000");
}

}  // namespace utils
