// The commands of trade-API programs: placing one on an account group, cancelling it and looking it up.

#include "service/Host.h"
#include "service/MessageWindow.h"
#include "service/OrderBuilding.h"
#include "service/QuinbarService.h"

using namespace qzservice;

namespace KD {
namespace {

// Empty when the two lists do not pair up. An account that comes again takes its later weight.
std::map<std::string, double> weightsByAccountKey(const Allocation& allocation) {
    std::map<std::string, double> weights;
    if (allocation.accounts.size() == allocation.weights.size()) {
        for (std::size_t i = 0; i < allocation.accounts.size(); ++i) {
            if (allocation.accounts[i]) {
                weights[allocation.accounts[i]->getKey()] = allocation.weights[i];
            }
        }
    }
    return weights;
}

// Fetches the whole list of commands and scans it for the first with this id. A missing store
// gives null, just like an unknown id.
boost::shared_ptr<COrderCommand> findCommand(int commandId) {
    std::vector<boost::shared_ptr<COrderCommand>> commands;
    if (const StorePtr store = host::dataCenter().getAccountDataByKey("")) {
        store->getDatas(commands);
    }
    for (const auto& command : commands) {
        if (command && command->commandId == commandId) {
            return command;
        }
    }
    return {};
}

}  // namespace

// Resolves the group, builds one template order, splits the volume over the accounts and hands the
// orders on as one batch. Refusals are returned at once through the error; the outcome of a placed
// batch is sent later by its callback.
bool CQuinbarService::placeCommands(const CTradeParam& request, QZError& error, int&, long long seq,
                                    ConnectionPtr connection) {
    Allocation allocation;
    const GroupState group = findGroup(brokerTypeOf(request.market), request.accountName, allocation);
    if (group == GroupState::Missing) {
        return refuse(error, ErrorId::NotFound, format(text::kApiNoGroup, request.accountName));
    }
    if (group == GroupState::Empty) {
        return refuse(error, ErrorId::Rejected, format(text::kApiEmptyGroup, request.accountName));
    }

    const CStockInfo instrument = instrumentIdentity(request.instrumentCode);
    // There may be no quote; the split then gets the unset price as its reference.
    const QuotePtr quote = host::quoteClient().getStockPrice(WD::sToQs(request.instrumentCode), false);
    CCodeOrderParam order = makeTemplateOrder(request, text::kApiSource, instrument, quote);
    // Set after the template is made, so it holds whatever the template put there.
    order.hedgeFlag = kHedgeSpeculation;

    CSplitEntrustParameter split =
        makeSplit(request, allocation, instrument, quote ? quote->referencePrice : kUnsetDouble);
    const std::vector<long long> volumes = host::tradeClient().splitEntrusts(split);
    // Volumes and accounts are paired by position, so any other count is taken as a failed split,
    // with the reason read from the split parameter.
    if (volumes.size() != allocation.accounts.size()) {
        return refuse(error, ErrorId::Rejected, format(text::kApiSplitFailed, split.error.errorMsg()));
    }
    inform(format(text::kApiOrderCreated, request.accountName));
    // Checked after the split and the notice, so a group or split error takes precedence, and a
    // user without permission has still been sent the notice.
    if (!mayPlaceCommands(host::userConfig().userType)) {
        return refuse(error, ErrorId::Rejected, text::kApiNotPermitted);
    }

    LOG_AT_LEVEL(utils::kLogInfo, "placeCommands: [api] future speculation.");
    // A futures batch also on a stock market.
    const auto batch = makeCommandBatch(kFuturesBatch, ordersPerAccount(order, allocation.accounts, volumes));
    batch->accountWeights = weightsByAccountKey(allocation);
    // The sequence number and connection are captured by value because the callback can run after
    // this method has returned, when references to its parameters would dangle.
    batch->completionCallback = [seq, connection](const QZError& outcome, int commandId) {
        send_placeCommands(outcome, commandId, {}, seq, connection, 0);
    };
    // Handed over only once weights and callback are set, or an early outcome would find nobody to
    // report to.
    host::tradeClient().placeCommands(batch);
    return kAnswerLater;
}

// Checks only that the command exists, not its state, so a finished one is passed on too.
bool CQuinbarService::cancleCommands(int commandId, QZError& error, long long, ConnectionPtr) {
    if (!findCommand(commandId)) {
        return refuse(error, ErrorId::NotFound, format(text::kApiNoCommandToCancel, commandId));
    }
    // The user's name travels only inside the remark, and the outcome does not reach the client.
    const std::string remark = format(text::kApiCancelRemark, WD::qsToS(host::userConfig().userName), commandId);
    host::tradeClient().cancelCommand(commandId, CTradeClient::kCancelOperation, "", remark,
                                      host::exchangeClient().getMaxTradingDay(), {}, false);
    // Success tells the client that the command was found and the cancellation handed on, not that
    // it took effect.
    return kAnswerNow;
}

bool CQuinbarService::queryComands(int commandId, QZError& error, boost::shared_ptr<COrderCommand>& command, long long,
                                   ConnectionPtr) {
    // On refusal the output is null, whatever the caller had in it.
    command = findCommand(commandId);
    return command ? kAnswerNow : refuse(error, ErrorId::NotFound, format(text::kApiNoCommandToQuery, commandId));
}

}  // namespace KD
