#pragma once

// The host's services, fetched afresh at each use. One that is missing throws, which ends the request with an error.

#include "host/client/Environment.h"
#include "host/client/ExchangeClient.h"
#include "host/client/OrderClient.h"
#include "host/client/PersistService.h"
#include "host/client/QuoteClient.h"
#include "host/client/TradeClient.h"
#include "host/client/UserConfig.h"
#include "host/data/TraderCenter.h"
#include "host/utils/Required.h"

namespace KD::host {

inline CTradeClient& tradeClient() {
    return utils::required(CTradeClient::instance());
}

inline COrderClient& orderClient() {
    return utils::required(COrderClient::instance());
}

inline CQuoteClient& quoteClient() {
    return utils::required(CQuoteClient::instance());
}

inline CExchangeClient& exchangeClient() {
    return utils::required(CExchangeClient::instance());
}

inline CUserConfig& userConfig() {
    return utils::required(getUserConfig());
}

inline CMsgService& messageWindow() {
    return utils::required(getMsgService());
}

inline persist::CPersistService& persistence() {
    return utils::required(persist::CPersistService::instance());
}

inline qzservice::IDataCenter& dataCenter() {
    return utils::required(utils::required(qzservice::TraderCenter::instance()).getDataCenter().get());
}

inline qzservice::ITaskCenter& taskCenter() {
    return utils::required(utils::required(qzservice::TraderCenter::instance()).getTaskCenter().get());
}

// In seconds.
inline long long currentTime() {
    return utils::required(getTimeService()).currentTime();
}

// Empty for an empty account, and for one that has no store.
inline qzservice::StorePtr storeOf(const qzservice::AccountPtr& account) {
    return account ? dataCenter().getAccountDataByKey(account->getKey()) : nullptr;
}

// Empty unless there is a task whose detail has a taskInfo.
inline boost::shared_ptr<qzservice::CTaskDetail> detailOf(const qzservice::TaskPtr& task) {
    const auto detail = task ? task->getTaskDetail() : nullptr;
    return detail && detail->taskInfo ? detail : nullptr;
}

}  // namespace KD::host
