#include "host/net/RPCRequestProcessor.h"

#include <utility>

#include "host/net/FrameReader.h"

namespace net {
namespace {

constexpr int kMaxAnswerBytes = 16 << 20;
constexpr int kEnvelopeBytes = 48;

}  // namespace

bson::BSONObj errorDocument(const std::string& message) {
    return BSON("errmsg" << message);
}

RPCRequestProcessor::RPCRequestProcessor(RPCFunctionMap entryFunctions) : m_entryFunctions(std::move(entryFunctions)) {}

void RPCRequestProcessor::registerFunc(const std::string& name, RPCFunction function) {
    m_entryFunctions[name] = std::move(function);
}

void RPCRequestProcessor::registerConnectionEvents(RPCFunction onConnected, RPCFunction onEnded) {
    m_onConnected = std::move(onConnected);
    m_onEnded = std::move(onEnded);
}

void RPCRequestProcessor::process(const bson::BSONObj& request, const ConnectionPtr& connection) const {
    const bson::BSONElement seqField = request["seq"];
    if (seqField.type() != bson::BSONType::NumberLong && seqField.type() != bson::BSONType::NumberInt) {
        throw ProtocolError("a request has no integer seq");
    }
    const long long seq = seqField.numberLong();

    const auto entry = m_entryFunctions.find(request["entry"].str());
    if (entry == m_entryFunctions.end()) {
        sendData(errorDocument("no such entry function"), seq, connection, AnswerStatus::Error, 0);
        return;
    }
    const bson::BSONElement body = request["body"];
    const bson::BSONObj answer =
        entry->second(body.type() == bson::BSONType::Object ? body.embeddedObject() : bson::BSONObj(), seq, connection);
    if (!answer.isEmpty()) {
        sendData(answer, seq, connection, AnswerStatus::Normal, 0);
    }
}

void RPCRequestProcessor::reportConnected(const ConnectionPtr& connection) const {
    if (m_onConnected) {
        m_onConnected({}, 0, connection);
    }
}

void RPCRequestProcessor::reportEnded(const ConnectionPtr& connection) const {
    if (m_onEnded) {
        m_onEnded({}, 0, connection);
    }
}

void RPCRequestProcessor::sendData(const bson::BSONObj& body, long long seq, const ConnectionPtr& connection,
                                   AnswerStatus status, unsigned char reserved) {
    if (body.objsize() > kMaxAnswerBytes) {
        sendData(errorDocument("answer is over 16 MiB"), seq, connection, AnswerStatus::Error, reserved);
        return;
    }
    bson::BSONObjBuilder message(body.objsize() + kEnvelopeBytes);
    message.append("seq", seq).append("status", static_cast<int>(status)).append("body", body);
    connection->send(utils::bytesOf(message.done()));
}

}  // namespace net
