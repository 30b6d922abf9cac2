#pragma once

// C++ values as the fields of a BSON document.

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <boost/shared_ptr.hpp>

#include "host/utils/Bson.h"

namespace utils {

// A variable and the name it has in a document.
template <class T>
struct Field {
    std::string_view name;
    T& value;
};
template <class T>
Field(std::string_view, T&) -> Field<T>;

namespace detail {

template <class T>
constexpr bool kIsPointer = false;
template <class T>
constexpr bool kIsPointer<boost::shared_ptr<T>> = true;

template <class T>
constexpr bool kIsList = false;
template <class T>
constexpr bool kIsList<std::vector<T>> = true;

template <class T>
constexpr bool kIsPlain = std::is_arithmetic_v<T> || std::is_same_v<T, std::string> || std::is_same_v<T, bson::BSONObj>;

}  // namespace detail

// Appends one field in place. A list becomes an array, an empty pointer null, and a record (anything that has
// appendElements) a nested document.
template <class T>
void writeField(bson::BSONObjBuilder& out, std::string_view name, const T& value) {
    const mongo::StringData key(name.data(), name.size());
    if constexpr (detail::kIsPlain<T>) {
        out.append(key, value);
    } else if constexpr (std::is_enum_v<T>) {
        out.append(key, static_cast<int>(value));
    } else if constexpr (detail::kIsPointer<T>) {
        if (value) {
            writeField(out, name, *value);
        } else {
            out.appendNull(key);
        }
    } else if constexpr (detail::kIsList<T>) {
        bson::BSONObjBuilder array(out.subarrayStart(key));
        for (std::size_t index = 0; index < value.size(); ++index) {
            writeField(array, std::to_string(index), value[index]);
        }
    } else {
        bson::BSONObjBuilder record(out.subobjStart(key));
        value.appendElements(record);
    }
}

template <class... T>
void writeFields(bson::BSONObjBuilder& out, const Field<T>&... fields) {
    (writeField(out, fields.name, fields.value), ...);
}

}  // namespace utils
