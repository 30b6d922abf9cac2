/*
 * Reads a JSON object key by key and turns whatever does not fit into an exception. The typed
 * reads go through take(), which removes the key from m_unread, so what is left when the caller's
 * function returns is an unknown key. A key must therefore be asked for just once: a second read
 * would find it missing. Nested objects and lists get readers of their own, with a longer path.
 */
#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <climits>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>

namespace paper {

// Strict reads from one JSON object. Every failure throws std::runtime_error and names the key by its whole path.
// A key without a fallback must be there.
class JsonReader {
public:
    // Hands `value` to `read(JsonReader&)`, and then refuses any key that was not asked for.
    template <class Read>
    static void readObject(const QJsonValue& value, const std::string& path, Read read) {
        if (!value.isObject()) {
            throw std::runtime_error((path.empty() ? "" : path + ": ") + "must be an object");
        }
        JsonReader reader(value.toObject(), path);
        read(reader);
        // This check runs only after `read` has returned, so an error thrown inside it comes
        // first. Just one of the leftover keys is named.
        if (!reader.m_unread.isEmpty()) {
            reader.refuse(reader.m_unread.begin().key().toStdString(), "unknown key");
        }
    }

    template <class Read>
    void object(const char* key, Read read) {
        // A missing object is read as an empty one. `read` still runs, so fallbacks apply and a
        // required key inside is still reported.
        readObject(take(key, QJsonValue::Object, "an object", true).value_or(QJsonObject()), pathOf(key), read);
    }

    template <class Read>
    void eachObject(const char* key, Read read) {
        // A missing list counts as empty, so `read` is not called at all. Paths count from 0: the
        // second account is "accounts[1]".
        const QJsonArray items = take(key, QJsonValue::Array, "a list", true).value_or(QJsonArray()).toArray();
        for (int i = 0; i < items.size(); ++i) {
            readObject(items[i], pathOf(key) + "[" + std::to_string(i) + "]", read);
        }
    }

    std::string text(const char* key, std::optional<std::string> fallback = {}) {
        const auto value = take(key, QJsonValue::String, "a text", fallback.has_value());
        // With no value and no fallback, take() has already thrown, so the fallback is there
        // whenever it is dereferenced. number() relies on the same.
        return value ? value->toString().toStdString() : *fallback;
    }

    bool flag(const char* key, bool fallback) {
        return take(key, QJsonValue::Bool, "true or false", true).value_or(fallback).toBool();
    }

    double number(const char* key, std::optional<double> fallback = {}) {
        const auto value = take(key, QJsonValue::Double, "a number", fallback.has_value());
        return value ? value->toDouble() : *fallback;
    }

    double amount(const char* key, std::optional<double> fallback = {}) {
        const double value = number(key, fallback);
        check(value >= 0, key, "must not be negative");
        return value;
    }

    // The range is checked on the double, since casting one that does not fit an int is undefined.
    // 2.5 and 3000000000 are both refused. A fallback goes through the same check.
    int integer(const char* key, int lowest, std::optional<double> fallback = {}) {
        const double value = number(key, fallback);
        check(value == std::trunc(value) && value >= lowest && value <= INT_MAX, key,
              "must be a whole number from " + std::to_string(lowest) + " to " + std::to_string(INT_MAX));
        return static_cast<int>(value);
    }

    void check(bool holds, const std::string& key, const std::string& problem) const {
        if (!holds) {
            refuse(key, problem);
        }
    }

    [[noreturn]] void refuse(const std::string& key, const std::string& problem) const {
        throw std::runtime_error(pathOf(key) + ": " + problem);
    }

private:
    JsonReader(QJsonObject object, std::string path) : m_unread(std::move(object)), m_path(std::move(path)) {}

    // Inside "accounts[0]", the key "brokerId" becomes "accounts[0].brokerId"; at the top level
    // the key stands alone.
    std::string pathOf(const std::string& key) const { return m_path.empty() ? key : m_path + "." + key; }

    std::optional<QJsonValue> take(const char* key, QJsonValue::Type type, const char* typeName, bool optional) {
        const QJsonValue value = m_unread.take(key);
        // Undefined means that the key is absent. An explicit null is a value of another type, so
        // it is refused even where a fallback exists.
        if (value.isUndefined()) {
            check(optional, key, "is missing");
            return std::nullopt;
        }
        check(value.type() == type, key, std::string("must be ") + typeName);
        return value;
    }

    // The keys that have not been asked for yet.
    QJsonObject m_unread;
    const std::string m_path;
};

}  // namespace paper
