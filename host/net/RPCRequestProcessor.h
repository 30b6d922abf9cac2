#pragma once

#include <map>
#include <string>

#include <boost/function.hpp>

#include "host/net/NetConnection.h"
#include "host/utils/Bson.h"

namespace net {

enum class AnswerStatus { Normal = 0, Error = 1 };

// Takes a document that lasts only for the call, and returns the answer, or the empty document if it answers itself.
using RPCFunction = boost::function<bson::BSONObj(const bson::BSONObj&, long long seq, const ConnectionPtr&)>;
using RPCFunctionMap = std::map<std::string, RPCFunction>;

// The body of an error answer.
bson::BSONObj errorDocument(const std::string& message);

// The envelopes of the protocol: routes requests to entry functions, and wraps answers and pushes.
// Register everything first; after that any thread may use it.
class RPCRequestProcessor {
public:
    explicit RPCRequestProcessor(RPCFunctionMap entryFunctions = {});

    void registerFunc(const std::string& name, RPCFunction function);
    // Both get the empty document and sequence id 0. They are no entry functions: a client cannot call them.
    void registerConnectionEvents(RPCFunction onConnected, RPCFunction onEnded);

    // Throws ProtocolError for a request that cannot be answered.
    void process(const bson::BSONObj& request, const ConnectionPtr& connection) const;
    void reportConnected(const ConnectionPtr& connection) const;
    void reportEnded(const ConnectionPtr& connection) const;

    // Answers request `seq`. A body over 16 MiB is replaced by an error answer that says so.
    // The last argument, here and in the interface's senders, is reserved and always 0.
    static void sendData(const bson::BSONObj& body, long long seq, const ConnectionPtr& connection, AnswerStatus status,
                         unsigned char reserved);

    // The message of a push, whose body `writeBody(BSONObjBuilder&)` writes in place.
    template <class WriteBody>
    static bson::BSONObj makePush(const char* name, WriteBody writeBody) {
        constexpr int kTypicalBytes = 2000;
        bson::BSONObjBuilder message(kTypicalBytes);
        message.append("push", name);
        bson::BSONObjBuilder body(message.subobjStart("body"));
        writeBody(body);
        body.doneFast();
        return message.obj();
    }

private:
    RPCFunctionMap m_entryFunctions;
    RPCFunction m_onConnected;
    RPCFunction m_onEnded;
};

}  // namespace net
