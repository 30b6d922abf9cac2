// The login of CTP clients, and the numbers that it hands out.

#include <algorithm>
#include <climits>
#include <stdexcept>

#include "host/utils/Time.h"
#include "service/BsonReads.h"
#include "service/Host.h"
#include "service/MessageWindow.h"
#include "service/QuinbarService.h"

using namespace qzservice;

namespace KD {
namespace {

constexpr char kCounterSection[] = "YbTradeData";
constexpr char kTradingDayExchange[] = "CFFEX";

// Advances a stored counter. It starts at 1 on each trading day, and wherever the stored number cannot be counted on.
int nextNumber(const char* key, const char* numberField, const std::string& tradingDay) {
    const bson::BSONObj stored = host::persistence().readData(kCounterSection, key);
    const int last =
        tradingDay == getCurTradingDayField(stored) ? utils::saturateToInt(stored[numberField].numberDouble()) : 0;
    const int next = last < 0 || last == INT_MAX ? 1 : last + 1;
    host::persistence().writeData(kCounterSection, key, BSON("curTradingDay" << tradingDay << numberField << next),
                                  false);
    return next;
}

// Without leading zeros, as clients expect it: 09:05:03 is "9:5:3".
std::string loginTime() {
    const long long time = utils::secondsToTime(host::currentTime()) % 1000000;
    return format("%1%:%2%:%3%", time / 10000, time % 10000 / 100, time % 100);
}

}  // namespace

bool CQuinbarService::login(const CLoginParam& request, CLoginResponse& response, QZError& error, long long,
                            ConnectionPtr connection) {
    LOG_AT_LEVEL(utils::kLogInfo, "req = %1%", request.userId);
    const AccountPtr account = getAccountInfo(request.brokerId, request.userId);
    if (const StorePtr store = host::storeOf(account); !store || !store->initialized()) {
        return fail(error, ErrorId::NotLoggedIn, text::kNotLoggedIn);
    }

    const std::string time = loginTime();
    response.tradingDay = host::dataCenter().getTradingDay();
    response.loginTime = time;
    response.brokerId = request.brokerId;
    response.userId = request.userId;
    {
        const boost::unique_lock lock(m_loginMutex);
        response.frontId = genFrontID(response.tradingDay);
        response.sessionId = genSessionID(response.tradingDay);
    }
    response.maxOrderRef = getMaxOrderRef(account);
    response.shfeTime = response.dceTime = response.czceTime = response.ffexTime = time;
    response.connectionTag = connection->tag();

    const std::string accountKey = account->getKey();
    {
        const boost::unique_lock lock(m_loginMutex);
        m_loginSessions[{accountKey, connection}] = {response.frontId, response.sessionId};
    }
    const boost::unique_lock lock(m_mutex);
    auto& receivers = m_accountConnections[accountKey];
    if (std::find(receivers.begin(), receivers.end(), connection) == receivers.end()) {
        receivers.push_back(connection);
        m_connectionAccounts[connection].push_back(account);
    }
    return kAnswerNow;
}

bool CQuinbarService::ReqUserLogin(QZError&, std::string& tradingDay, long long, ConnectionPtr) {
    tradingDay = host::dataCenter().getExchangeTradingDay(kTradingDayExchange);
    return kAnswerNow;
}

std::string CQuinbarService::getMaxOrderRef(AccountPtr account) {
    const std::string accountKey = account->getKey();
    int highest = 0;
    for (const TaskPtr& task : host::taskCenter().getAllTasks()) {
        const auto detail = host::detailOf(task);
        AccountPtr owner;
        int orderRef = 0;
        int requestId = 0;
        try {
            if (detail && getInterfaceIdRef(detail->taskInfo->remark, owner, orderRef, requestId) && owner &&
                owner->getKey() == accountKey) {
                highest = std::max(highest, orderRef);
            }
        } catch (const std::out_of_range&) {
            // A remark is free text. One that only resembles an interface id must not block every login.
        }
    }
    return std::to_string(highest + 1LL);
}

int CQuinbarService::genFrontID(const std::string& tradingDay) {
    return nextNumber("curFrontID_redis", "FrontID", tradingDay);
}

int CQuinbarService::genSessionID(const std::string& tradingDay) {
    return nextNumber("curSessionID_redis", "sessionID", tradingDay);
}

std::optional<CQuinbarService::SessionInfo> CQuinbarService::findSession(const std::string& accountKey,
                                                                         const ConnectionPtr& connection) {
    const std::pair key(accountKey, connection);
    const boost::unique_lock lock(m_loginMutex);
    const auto found = m_loginSessions.find(key);
    return found == m_loginSessions.end() ? std::nullopt : std::optional(found->second);
}

}  // namespace KD
