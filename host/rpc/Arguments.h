#pragma once

// Strict reading of a request's arguments. Each readValue() gives false for an element that its output cannot hold
// exactly: nothing is rounded, cut or guessed at.

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "host/net/RPCRequestProcessor.h"
#include "host/rpc/Messages.h"
#include "host/utils/Text.h"

namespace qzservice {

// The body of the error answer for an argument that cannot be taken.
inline bson::BSONObj badArgument(std::string_view name) {
    return net::errorDocument("bad argument: " + std::string(name));
}

// Reads `document` into `fields` in one pass. A missing field keeps its value and an unknown one is ignored.
// Throws the body of the error answer for a value that does not fit.
template <class... T>
void readArguments(const bson::BSONObj& document, const utils::Field<T>&... fields);

inline bool readValue(const bson::BSONElement& element, long long& out) {
    if (element.type() == bson::BSONType::NumberDouble) {
        const double value = element.numberDouble();
        if (value != std::trunc(value) || value < -0x1p63 || value >= 0x1p63) {
            return false;
        }
    }
    out = element.numberLong();
    return element.isNumber();
}

template <class Int, class = std::enable_if_t<std::is_same_v<Int, int> || std::is_enum_v<Int>>>
bool readValue(const bson::BSONElement& element, Int& out) {
    long long value = 0;
    if (!readValue(element, value) || value < std::numeric_limits<int>::min() ||
        value > std::numeric_limits<int>::max()) {
        return false;
    }
    out = static_cast<Int>(value);
    return true;
}

inline bool readValue(const bson::BSONElement& element, double& out) {
    out = element.numberDouble();
    return element.isNumber() && std::isfinite(out);
}

// A text may be passed on to other clients, whose BSON readers would reject the whole message if it were not UTF-8.
inline bool readValue(const bson::BSONElement& element, std::string& out) {
    out = element.str();
    return element.type() == bson::BSONType::String && utils::isUtf8(out);
}

// The result is a view into the request.
inline bool readValue(const bson::BSONElement& element, bson::BSONObj& out) {
    if (element.type() != bson::BSONType::Object) {
        return false;
    }
    out = element.embeddedObject();
    return true;
}

inline bool readValue(const bson::BSONElement& element, std::vector<std::string>& out) {
    if (element.type() != bson::BSONType::Array) {
        return false;
    }
    out.clear();
    for (bson::BSONObjIterator items(element.embeddedObject()); items.more();) {
        if (!readValue(items.next(), out.emplace_back())) {
            return false;
        }
    }
    return true;
}

inline bool readValue(const bson::BSONElement& element, CTradeParam& out) {
    bson::BSONObj document;
    if (!readValue(element, document)) {
        return false;
    }
    std::apply([&](const auto&... field) { readArguments(document, field...); }, CTradeParam::fields(out));
    return true;
}

template <class... T>
void readArguments(const bson::BSONObj& document, const utils::Field<T>&... fields) {
    for (bson::BSONObjIterator elements(document); elements.more();) {
        const bson::BSONElement element = elements.next();
        const std::string_view name(element.fieldName(), element.fieldNameSize() - 1);
        if (((name == fields.name && !readValue(element, fields.value)) || ...)) {
            throw badArgument(name);
        }
    }
}

}  // namespace qzservice
