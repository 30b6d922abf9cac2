/*
 * Holds an id and a message as a plain value and writes both as BSON fields through writeFields().
 */
#pragma once

#include <string>
#include <utility>

#include "host/utils/Fields.h"

namespace utils {

// The outcome of an operation: id 0 is success.
class QZError {
public:
    QZError() = default;
    QZError(int id, std::string message) : m_id(id), m_message(std::move(message)) {}

    int errorId() const { return m_id; }
    const std::string& errorMsg() const { return m_message; }
    void setErrorId(int id) { m_id = id; }
    void setErrorMsg(std::string message) { m_message = std::move(message); }

    // Having this method makes the class a record for writeField(), whose last branch calls it to
    // fill a nested document.
    void appendElements(bson::BSONObjBuilder& out) const {
        writeFields(out, Field{"id", m_id}, Field{"message", m_message});
    }

private:
    int m_id = 0;
    std::string m_message;
};

}  // namespace utils
