/*
 * Takes an interface id apart at each '&' and reads the client's numbers by position. Both parsers
 * split the text first, then decide which of the two shapes it has, because that moves the request
 * id and the order reference. They check the number of fields before they write any result.
 */
#include "ctp/InterfaceId.h"

#include <cstdlib>

#include "host/utils/Log.h"
#include "host/utils/Numbers.h"

namespace {

constexpr std::size_t kFullIdFields = 5;

}  // namespace

std::vector<std::string_view> ctp::splitFields(std::string_view interfaceId) {
    std::vector<std::string_view> fields;
    fields.reserve(kFullIdFields);
    // The `<=` lets a text that ends in '&' give a last empty field: "a&" gives "a" and "", and an
    // empty text gives one empty field.
    for (std::size_t start = 0; start <= interfaceId.size() && fields.size() < kFullIdFields;) {
        fields.push_back(interfaceId.substr(start, interfaceId.find('&', start) - start));
        start += fields.back().size() + 1;
    }
    return fields;
}

int ctp::leadingNumber(std::string_view field) {
    // The copy provides the closing NUL that strtoll() needs; a view into the id would let it read
    // on past the field.
    return utils::saturateToInt(std::strtoll(std::string(field).c_str(), nullptr, 10));
}

bool containsAccountKeySeparator(const std::string& text) {
    return text.find(ctp::kAccountKeySeparator) != std::string::npos;
}

bool getInterfaceIdRef(const std::string& interfaceId, std::string&, std::string& orderRef, int& requestId,
                       int& frontId, int& sessionId) {
    const auto fields = ctp::splitFields(interfaceId);
    if (fields.size() < kFullIdFields) {
        return false;
    }
    // The account comes either first or second, and the reference follows it: index 1 or 2. The
    // request id takes the place that is left, 2 or 0.
    const bool accountFirst = containsAccountKeySeparator(std::string(fields[0]));
    orderRef = fields[accountFirst ? 1 : 2];
    requestId = ctp::leadingNumber(fields[accountFirst ? 2 : 0]);
    frontId = ctp::leadingNumber(fields[3]);
    sessionId = ctp::leadingNumber(fields[4]);
    if (frontId != sessionId) {
        LOG_AT_LEVEL(utils::kLogDebug, "parse interfaceid Error: %1%.", interfaceId);
    }
    return true;
}

bool getInterfaceIdRef(const std::string& interfaceId, std::string&, std::string& orderRef, int& requestId) {
    const auto fields = ctp::splitFields(interfaceId);
    if (fields.size() < 2) {
        return false;
    }
    const bool hasThirdField = fields.size() > 2;
    // The search starts at the first '&', so it sees only underscores after the first field.
    // "7&b____u&12" has one there, so 7 is the request id; "b____u&12&7" has none.
    const bool requestIdFirst = interfaceId.find('_', fields[0].size()) != std::string::npos;
    if (requestIdFirst) {
        requestId = ctp::leadingNumber(fields[0]);
        if (hasThirdField) {
            orderRef = fields[2];
        }
        return true;
    }
    // With no underscore in any field there is no account, so the text is not an id.
    if (fields[0].find('_') == std::string_view::npos) {
        return false;
    }
    orderRef = fields[1];
    // With only two fields the reference also serves as the request id: "b____u&12" gives 12 for
    // both.
    requestId = ctp::leadingNumber(fields[hasThirdField ? 2 : 1]);
    return true;
}
