#pragma once

// Lenient reads of single fields from documents that others wrote. A missing field leaves the output alone, so the
// caller sets its default first.

#include <string>

#include "host/utils/Bson.h"
#include "host/utils/Numbers.h"

namespace KD {

// For an element of another type, a bool becomes false and an int 0, while a text and a document stay as they are.
template <class T>
struct BsonValueConverter {
    static const BsonValueConverter& instance() {
        static constexpr BsonValueConverter kConverter;
        return kConverter;
    }
    void convert(const bson::BSONElement& element, T& out) const;
};

template <>
inline void BsonValueConverter<bool>::convert(const bson::BSONElement& element, bool& out) const {
    out = element.booleanSafe();
}

// An Int64 gives its low 32 bits.
template <>
inline void BsonValueConverter<int>::convert(const bson::BSONElement& element, int& out) const {
    out = element.type() == bson::BSONType::NumberDouble ? utils::saturateToInt(element.numberDouble())
                                                         : element.numberInt();
}

template <>
inline void BsonValueConverter<std::string>::convert(const bson::BSONElement& element, std::string& out) const {
    if (element.type() == bson::BSONType::String) {
        out = element.str();
    }
}

// An owned copy, also of an array.
template <>
inline void BsonValueConverter<bson::BSONObj>::convert(const bson::BSONElement& element, bson::BSONObj& out) const {
    if (element.isABSONObj()) {
        out = element.embeddedObject().getOwned();
    }
}

// True when the field is there, whatever its type. The key may be a dotted path.
template <class T>
bool getBsonValue(bson::BSONObj document, const char* key, T& out) {
    const bson::BSONElement element = document.getFieldDotted(key);
    if (element.eoo()) {
        return false;
    }
    BsonValueConverter<T>::instance().convert(element, out);
    return true;
}

inline bool getFunctionField(std::string& out, const bson::BSONObj& request) {
    const bson::BSONElement element = request["function"];
    if (element.type() != bson::BSONType::String) {
        return false;
    }
    out = element.str();
    return true;
}

// The output is a view into the request.
inline bool getParamField(bson::BSONObj& out, const bson::BSONObj& request) {
    const bson::BSONElement element = request["param"];
    if (element.type() != bson::BSONType::Object) {
        return false;
    }
    out = element.embeddedObject();
    return true;
}

inline bool hasInvestorIdField(const bson::BSONObj& param) {
    return param.hasField("InvestorID");
}

// Points into the document; the empty text unless the field is a string.
inline const char* getCurTradingDayField(const bson::BSONObj& counter) {
    return counter.getStringField("curTradingDay");
}

}  // namespace KD
