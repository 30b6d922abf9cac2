#pragma once

#include <string>
#include <string_view>

#include <mongo/bson/bson.h>

namespace bson {

using mongo::BSONArrayBuilder;
using mongo::BSONElement;
using mongo::BSONObj;
using mongo::BSONObjBuilder;
using mongo::BSONObjIterator;
using mongo::BSONType;

}  // namespace bson

namespace utils {

// True when `bytes` are exactly one well-formed document. A BSONObj trusts its bytes: test outside ones with this.
bool isValidBson(std::string_view bytes);

// A document's text form for a log line. Passwords and authentication codes are shown as *** at any depth, and what
// is nested too deeply to print safely as "...".
std::string toLogText(const bson::BSONObj& document);

inline std::string_view bytesOf(const bson::BSONObj& document) {
    return {document.objdata(), static_cast<std::size_t>(document.objsize())};
}

}  // namespace utils
