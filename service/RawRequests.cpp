// CTP requests that the service does not interpret, forwarded to the host for the client's account.

#include "service/BsonReads.h"
#include "service/Host.h"
#include "service/MessageWindow.h"
#include "service/QuinbarService.h"

namespace KD {
namespace {

// The broker knows only the main account, so this is accountId also for a secondary one.
bson::BSONObj speakingFor(const qzservice::CAccountInfo& account, const bson::BSONObj& param) {
    if (!hasInvestorIdField(param)) {
        return param;
    }
    bson::BSONObjBuilder rewritten;
    rewritten.append("InvestorID", account.accountId).append("UserID", account.accountId).appendElementsUnique(param);
    return rewritten.obj();
}

}  // namespace

bool CQuinbarService::requestRaw(std::string function, const bson::BSONObj& param, int requestId, bool& ok,
                                 long long seq, ConnectionPtr connection) {
    LOG_AT_LEVEL(utils::kLogInfo, "%1%, %2%, %3%", function, requestId, utils::toLogText(param));
    std::string brokerId;
    std::string userId;
    getBsonValue(param, "BrokerID", brokerId);
    getBsonValue(param, "UserID", userId);
    const AccountPtr account = getAccountInfo(brokerId, userId, connection);
    CTradeClient* tradeClient = CTradeClient::instance();
    if (!account || !tradeClient) {
        ok = false;
        return kAnswerNow;
    }

    bson::BSONObjBuilder request;
    request.append("function", function);
    request.append("param", speakingFor(*account, param));
    request.append("requestId", requestId);
    request.append("tag", connection->tag());
    const auto answer = [seq, connection](bool succeeded, bson::BSONObj result) {
        send_requestRaw(succeeded, std::move(result), seq, connection, 0);
    };
    tradeClient->sendRawRequest(account, request.obj(), answer, false, 0);
    return kAnswerLater;
}

}  // namespace KD
