// The entry function: from a request to its operation, and from any failure to an error answer.

#include "service/BsonReads.h"
#include "service/Containers.h"
#include "service/QuinbarService.h"
#include "service/Texts.h"

namespace KD {

bson::BSONObj CQuinbarService::cbQuinbarService(const bson::BSONObj& request, long long seq,
                                                const ConnectionPtr& connection) {
    const auto send = [&](const bson::BSONObj& answer, net::AnswerStatus status) {
        net::RPCRequestProcessor::sendData(answer, seq, connection, status, 0);
    };
    try {
        std::string function;
        bson::BSONObj param;
        getFunctionField(function, request);
        getParamField(param, request);
        LOG_AT_LEVEL(utils::kLogInfo, "InterfaceService Receive function %1%, param %2% from client %3%", function,
                     utils::toLogText(param), connection->peerAddress());

        const net::RPCFunction handler = findOrDefault(m_funcMap, function);
        if (!handler) {
            send(net::errorDocument(text::kNoSuchFunction), net::AnswerStatus::Error);
        } else if (const bson::BSONObj answer = handler(param, seq, connection); !answer.isEmpty()) {
            send(answer, net::AnswerStatus::Normal);
        }
    } catch (const bson::BSONObj& thrown) {
        send(thrown, net::AnswerStatus::Error);
    } catch (...) {
        send(net::errorDocument(text::kUnhandledException), net::AnswerStatus::Error);
    }
    return {};
}

}  // namespace KD
