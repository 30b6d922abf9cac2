// Order entry for CTP clients: as a command or as a task, by the type of the host's user.

#include <boost/make_shared.hpp>

#include "service/Host.h"
#include "service/MessageWindow.h"
#include "service/OrderBuilding.h"
#include "service/QuinbarService.h"

using namespace qzservice;

namespace KD {
namespace {

// Places commands for CTP clients, but not for trade-API programs.
constexpr int kCtpOnlyCommandUser = 400;
constexpr int kTaskUser = 200;

OperationCategory categoryOfOperation(int operationType) {
    if (operationType < 0 || operationType > 13) {
        return kNoCategory;
    }
    return operationType <= 5 ? kFirstCategory : operationType <= 9 ? kSecondCategory : kThirdCategory;
}

boost::shared_ptr<CPlaceCommandParameter> commandBatch(std::vector<CCodeOrderParam> orders, int operationType,
                                                       std::string interfaceId) {
    auto batch = makeCommandBatch(kFuturesBatch, std::move(orders));
    batch->operationCategory = categoryOfOperation(operationType);
    for (const CCodeOrderParam& order : batch->orders) {
        batch->accountWeights[order.account->getKey()] = 1.0;
    }
    batch->remark = std::move(interfaceId);
    return batch;
}

boost::shared_ptr<CPlaceTasksParameter> taskBatch(std::vector<CCodeOrderParam> orders, std::string interfaceId) {
    auto batch = boost::make_shared<CPlaceTasksParameter>();
    batch->taskType = kFuturesBatch;
    batch->orders = std::move(orders);
    batch->remark = std::move(interfaceId);
    return batch;
}

}  // namespace

bool CQuinbarService::orderFromDll(const CTradeParam& request, const bson::BSONObj& document, QZError& error,
                                   long long seq, ConnectionPtr connection) {
    LOG_AT_LEVEL(utils::kLogInfo, "param = %1%", request.interfaceIdRef);
    AccountPtr account;
    if (int unused = 0; !getInterfaceIdRef(request.interfaceIdRef, account, unused, unused) || !account) {
        return refuse(error, ErrorId::NotFound, format(text::kCtpNoAccount, request.accountName));
    }
    const auto session = findSession(account->getKey(), connection);
    if (!session) {
        return fail(error, ErrorId::NotLoggedIn, text::kNotLoggedIn);
    }
    const int userType = host::userConfig().userType;
    const bool asCommand = mayPlaceCommands(userType) || userType == kCtpOnlyCommandUser;
    if (!asCommand && userType != kTaskUser) {
        return refuse(error, ErrorId::Rejected, text::kCtpNotPermitted);
    }

    const CStockInfo instrument = instrumentIdentity(request.instrumentCode);
    const QuotePtr quote = host::quoteClient().getStockPrice(WD::sToQs(request.instrumentCode), false);
    auto orders =
        ordersPerAccount(makeTemplateOrder(request, text::kCtpSource, instrument, quote), {account}, {request.volume});
    inform(format(text::kCtpOrderCreated, request.accountName));
    std::string interfaceId =
        request.interfaceIdRef + "&" + std::to_string(session->frontId) + "&" + std::to_string(session->sessionId);
    const bson::BSONObj kept = document.getOwned();

    if (asCommand) {
        LOG_AT_LEVEL(utils::kLogInfo, "placeCommands: [agent] future speculation: %1%.", request.hedgeFlag);
        const auto batch = commandBatch(std::move(orders), request.operationType, std::move(interfaceId));
        batch->completionCallback = m_gate.guard([this, kept, seq, connection](const QZError& outcome, int commandId) {
            onPlaceCommands(kept, outcome, commandId, seq, connection);
        });
        host::tradeClient().placeCommands(batch);
        // And a second time, when the completion comes.
        return kAnswerNow;
    }
    const auto batch = taskBatch(std::move(orders), std::move(interfaceId));
    batch->completionCallback = m_gate.guard(
        [this, kept, seq, connection](const QVector<TaskPtr>& tasks) { onPlaceTasks(kept, tasks, seq, connection); });
    return host::tradeClient().placeTasks(batch, true) ? kAnswerLater
                                                       : fail(error, ErrorId::OrderFailed, text::kTasksRefused);
}

template <class Key>
void CQuinbarService::trackOrder(std::map<Key, OrderInfoPtr>& orders, const Key& key, TOrderInfo order) {
    auto tracked = boost::make_shared<TOrderInfo>(std::move(order));
    const boost::unique_lock lock(m_mutex);
    // A completion may come after onError, and then nothing would let go of the connection again.
    if (tracked->connection->isOpen()) {
        orders.insert_or_assign(orders.end(), key, std::move(tracked));
    }
}

void CQuinbarService::onPlaceCommands(bson::BSONObj request, QZError outcome, int commandId, long long seq,
                                      ConnectionPtr connection) {
    if (outcome.errorId() == 0) {
        trackOrder(m_commandOrders, commandId, {connection, std::move(request)});
    }
    send_placeCommands(outcome, commandId, {}, seq, std::move(connection), 0);
}

void CQuinbarService::onPlaceTasks(bson::BSONObj request, const QVector<TaskPtr>& tasks, long long seq,
                                   ConnectionPtr connection) {
    QZError outcome;
    if (const auto detail = host::detailOf(tasks.value(0))) {
        trackOrder(m_taskOrders, detail->taskInfo->remark, {connection, std::move(request)});
    } else {
        outcome = QZError(ErrorId::OrderFailed, text::kNoTaskCreated);
    }
    send_orderFromDll(outcome, {}, seq, std::move(connection), 0);
}

}  // namespace KD
