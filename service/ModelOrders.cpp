// Orders and cancels of strategy programs.

#include <boost/algorithm/string/case_conv.hpp>
#include <boost/make_shared.hpp>

#include "host/utils/Numbers.h"
#include "service/Doubles.h"
#include "service/Host.h"
#include "service/MessageWindow.h"
#include "service/OrderBuilding.h"
#include "service/QuinbarService.h"

using namespace qzservice;

namespace KD {
namespace {

OperationCategory categoryOfOrderType(int orderType) {
    if (orderType >= 6 && orderType <= 9) {
        return kSecondCategory;
    }
    return orderType >= 10 && orderType <= 15 ? kThirdCategory : kFirstCategory;
}

double splitPrice(const QuotePtr& quote, const CCodeOrderParam& order) {
    const double price = quote ? quote->getOriginPrice(order.priceType, order.operationType) : kUnsetDouble;
    return isZeroDouble(price) ? kUnsetDouble : price;
}

TaskPtr findRunningTask(const std::string& taskNumber) {
    for (const TaskPtr& task : host::tradeClient().getTasks()) {
        const auto detail = host::detailOf(task);
        if (detail && detail->status < CTaskDetail::kStopping && detail->taskInfo->remark == taskNumber) {
            return task;
        }
    }
    return {};
}

}  // namespace

bool CQuinbarService::trade(const CTradeParam& request, QZError& error, long long, ConnectionPtr) {
    LOG_AT_LEVEL(utils::kLogInfo, "param = %1%", tradeParamToString(request));
    const std::string market = boost::to_upper_copy(request.market);
    const EYBBrokerType brokerType = brokerTypeOf(market);

    // A reference comes first, then a group of that name, then an account of that name.
    Allocation allocation;
    AccountPtr referenced;
    if (int unused = 0; getInterfaceIdRef(request.interfaceIdRef, referenced, unused, unused)) {
        if (!referenced) {
            return refuse(error, ErrorId::Rejected, format(text::kModelNoAccount, request.accountName));
        }
        allocation = {{referenced}, {1.0}};
    } else if (const GroupState group = findGroup(brokerType, request.accountName, allocation);
               group == GroupState::Empty) {
        return refuse(error, ErrorId::Rejected, format(text::kModelEmptyGroup, request.accountName));
    } else if (group == GroupState::Missing) {
        host::userConfig().getAccountsWeights(WD::sToQs(request.accountName), allocation.accounts, allocation.weights);
        if (allocation.accounts.empty()) {
            return refuse(error, ErrorId::Rejected, format(text::kModelNoAccount, request.accountName));
        }
    }

    const std::string instrumentKey = utils::ybStockKey(market, request.instrumentCode);
    const CStockInfo instrument = instrumentIdentity(instrumentKey);
    CQuoteRequest::makeRequest(WD::sToQs(instrumentKey), {}, false, kSubscribeDefault);
    const QuotePtr quote = host::quoteClient().getStockPrice(WD::sToQs(instrumentKey), false);
    const CCodeOrderParam order = makeTemplateOrder(request, text::kModelSource, instrument, quote);

    CSplitEntrustParameter split = makeSplit(request, allocation, instrument, splitPrice(quote, order));
    const std::vector<long long> volumes = host::tradeClient().splitEntrusts(split);
    if (volumes.size() != allocation.accounts.size()) {
        return refuse(error, ErrorId::Rejected, format(text::kModelSplitFailed, split.error.errorMsg()));
    }
    inform(format(text::kModelOrderCreated, request.accountName));

    LOG_AT_LEVEL(utils::kLogInfo, "placeCommands: [model] trade operation.");
    const auto batch = makeCommandBatch(brokerType == kBrokerStock ? kStockModelBatch : kFuturesBatch,
                                        ordersPerAccount(order, allocation.accounts, volumes));
    batch->operationCategory = categoryOfOrderType(request.orderType);
    host::orderClient().orderCommands(batch);
    return kAnswerNow;
}

bool CQuinbarService::cancel(std::string taskNumber, QZError& error, long long, ConnectionPtr) {
    const TaskPtr task = findRunningTask(taskNumber);
    if (!task) {
        return refuse(error, ErrorId::Rejected, format(text::kModelNoTask, taskNumber));
    }
    const auto stop = boost::make_shared<CTaskOpRecord>();
    stop->operation = CTaskOpRecord::kStop;
    stop->operateTime = utils::saturateToInt(host::currentTime());
    stop->operatorName = WD::qsToS(host::userConfig().userName);
    stop->remark = text::kModelStopRemark;
    task->handleOperation(stop);
    inform(format(text::kModelTaskStopped, taskNumber));
    return kAnswerNow;
}

}  // namespace KD
