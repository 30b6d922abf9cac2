// Cancels of CTP clients.

#include "service/Host.h"
#include "service/MessageWindow.h"
#include "service/QuinbarService.h"

using namespace qzservice;

namespace KD {
namespace {

// True when `reference` is the first fields of the interface id, whole: order ref 5 must not match order ref 55.
bool leadsWith(const std::string& interfaceId, const std::string& reference) {
    if (reference.empty() || interfaceId.compare(0, reference.size(), reference) != 0) {
        return false;
    }
    return interfaceId.size() == reference.size() || reference.back() == '&' || interfaceId[reference.size()] == '&';
}

}  // namespace

bool CQuinbarService::cancelFromDll(std::string reference, std::string orderSysId, QZError& error, long long seq,
                                    ConnectionPtr connection) {
    LOG_AT_LEVEL(utils::kLogInfo, "param = %1%", reference);
    const auto commandId = findCommandToCancel(reference, orderSysId, connection);
    if (!commandId) {
        return refuse(error, ErrorId::Rejected, format(text::kCtpNoOrderToCancel, reference));
    }
    inform(format(text::kCtpCancelling, *commandId));

    const auto answer = [seq, connection](const QZError& outcome, bson::BSONObj result) {
        send_cancelFromDll(outcome, std::move(result), seq, connection, 0);
    };
    const std::string userName = WD::qsToS(host::userConfig().userName);
    host::tradeClient().cancelCommand(*commandId, CTradeClient::kCancelOperation, userName,
                                      format(text::kCtpCancelRemark, userName, *commandId),
                                      host::exchangeClient().getMaxTradingDay(), answer, false);
    return kAnswerLater;
}

// Looks only in the accounts that the connection has logged in to. An exchange order id overrides the reference.
std::optional<int> CQuinbarService::findCommandToCancel(const std::string& reference, const std::string& orderSysId,
                                                        const ConnectionPtr& connection) {
    Records<COrderDetail> orders;
    for (const auto& account : host::userConfig().getAccountDatas()) {
        if (!account || !findSession(account->getKey(), connection)) {
            continue;
        }
        const StorePtr store = host::dataCenter().getAccountDataByKey(account->getKey());
        if (!store) {
            continue;
        }
        store->getDatas(orders);
        for (const auto& order : orders) {
            if (order && order->commandInfo &&
                (orderSysId.empty() ? leadsWith(order->commandInfo->remark, reference)
                                    : order->orderSysId == orderSysId)) {
                return order->commandInfo->commandId;
            }
        }
    }
    return std::nullopt;
}

}  // namespace KD
