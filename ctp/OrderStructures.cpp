// Orders, trades, and the refusals of orders and cancels.

#include <optional>

#include "ctp/Conversion.h"
#include "ctp/SfitTranslator.h"

using namespace qzservice;
using ctp::assign;
using ctp::assignAccount;
using ctp::lowByte;

namespace {

// CTP's characters for the order states that toSfitEntrustStatus() can return.
enum CtpOrderStatus : char {
    kAllTraded = '0',
    kPartTradedQueueing = '1',
    kNoTradeQueueing = '3',
    kNoTradeNotQueueing = '4',
    kCancelled = '5',
    kUnknown = 'a',
};

// What a full interface id tells about the order, apart from the account.
struct ClientNumbers {
    std::string orderRef;
    int requestId = 0;
    int frontId = 0;
    int sessionId = 0;
};

// Empty unless the command is a CTP client's.
std::optional<ClientNumbers> clientNumbersOf(const boost::shared_ptr<CCommandInfo>& command) {
    ClientNumbers numbers;
    std::string scratch;
    // Uses the parser that demands all five fields, so a remark with fewer, such as plain text
    // without '&', gives no numbers.
    if (command && getInterfaceIdRef(command->remark, scratch, numbers.orderRef, numbers.requestId, numbers.frontId,
                                     numbers.sessionId)) {
        return numbers;
    }
    return std::nullopt;
}

// For structures that have all four members. Without a full id it changes nothing, so callers set
// the host's numbers first and call this afterwards.
template <class Field>
void assignClientNumbers(Field& field, const boost::shared_ptr<CCommandInfo>& command) {
    if (const auto numbers = clientNumbersOf(command)) {
        assign(field.OrderRef, numbers->orderRef);
        field.RequestID = numbers->requestId;
        field.FrontID = numbers->frontId;
        field.SessionID = numbers->sessionId;
    }
}

// The members that an order and a trade share.
template <class Field, class Record>
Field withCommonMembers(const Record& record) {
    // Starts from zeros, so the callers need to set only the members they have a source for.
    Field field{};
    // The account's investor id goes into both InvestorID and UserID.
    assignAccount(record.account, field.BrokerID, field.InvestorID, field.UserID);
    assign(field.InstrumentID, record.instrumentId);
    assign(field.ExchangeID, record.exchangeId);
    assign(field.OrderSysID, record.orderSysId);
    field.Direction = lowByte(record.direction);
    assign(field.ParticipantID, record.participantId);
    assign(field.ClientID, record.clientId);
    assign(field.TraderID, record.traderId);
    assign(field.OrderLocalID, record.orderLocalId);
    assign(field.ClearingPartID, record.clearingPartId);
    assign(field.BusinessUnit, record.businessUnit);
    assign(field.TradingDay, record.tradingDay);
    field.SequenceNo = record.sequenceNo;
    field.SettlementID = record.settlementId;
    field.BrokerOrderSeq = record.brokerOrderSeq;
    return field;
}

// Unlike the client's numbers, the account is written in any case: a refusal without one clears
// the three ids that the caller had set.
template <class Field>
void assignRefusal(const CRefusal& refusal, Field& field, CThostFtdcRspInfoField& info) {
    assignAccount(refusal.account, field.BrokerID, field.InvestorID, field.UserID);
    info.ErrorID = refusal.errorId;
    assign(info.ErrorMsg, refusal.errorMsg);
}

}  // namespace

// Several host states share one CTP character, so the result cannot be turned back into the host's
// status.
int toSfitEntrustStatus(int entrustStatus) {
    switch (entrustStatus) {
        case kEntrustQueueing:
            return kNoTradeQueueing;
        case kEntrustCancelling:
            // An order whose cancel is under way is shown as no longer queueing, but not yet as
            // cancelled.
            return kNoTradeNotQueueing;
        case kEntrustPartlyCancelled:
        // A partly filled order that was cancelled looks the same as an unfilled one here; in the
        // order structure VolumeTraded tells them apart.
        case kEntrustCancelled:
            return kCancelled;
        case kEntrustPartlyFilled:
            return kPartTradedQueueing;
        case kEntrustFilled:
            return kAllTraded;
        // Also takes in codes that are not listed above, so an unfamiliar status is reported as
        // unknown and not as a failure.
        default:
            return kUnknown;
    }
}

CThostFtdcOrderField toCThostFtdcOrderField(const CFtOrderDetail& order) {
    auto field = withCommonMembers<CThostFtdcOrderField>(order);
    // The host's own reference, which stands only if the command carries no full id.
    assign(field.OrderRef, order.orderRef);
    field.OrderPriceType = lowByte(order.orderPriceType);
    // CTP keeps one flag per leg in these arrays. Only the first is set, and the zeros after it
    // end the text.
    field.CombOffsetFlag[0] = lowByte(order.offsetFlag);
    field.CombHedgeFlag[0] = lowByte(order.hedgeFlag);
    field.LimitPrice = order.limitPrice;
    field.VolumeTotalOriginal = order.volumeTotalOriginal;
    field.TimeCondition = lowByte(order.timeCondition);
    assign(field.GTDDate, order.gtdDate);
    field.VolumeCondition = lowByte(order.volumeCondition);
    field.MinVolume = order.minVolume;
    field.ContingentCondition = lowByte(order.contingentCondition);
    field.StopPrice = order.stopPrice;
    field.ForceCloseReason = lowByte(order.forceCloseReason);
    field.IsAutoSuspend = order.isAutoSuspend;
    field.RequestID = order.requestId;
    assign(field.ExchangeInstID, order.exchangeInstId);
    field.InstallID = order.installId;
    field.OrderSubmitStatus = lowByte(order.orderSubmitStatus);
    field.NotifySequence = order.notifySequence;
    field.OrderSource = lowByte(order.orderSource);
    // The stored status is cut to its low byte before the lookup, so higher bits cannot turn a
    // listed status into an unknown one.
    field.OrderStatus = lowByte(toSfitEntrustStatus(lowByte(order.orderStatus)));
    field.OrderType = lowByte(order.orderType);
    field.VolumeTraded = order.volumeTraded;
    field.VolumeTotal = order.volumeTotal;
    assign(field.InsertDate, order.insertDate);
    assign(field.InsertTime, order.insertTime);
    assign(field.ActiveTime, order.activeTime);
    assign(field.SuspendTime, order.suspendTime);
    assign(field.UpdateTime, order.updateTime);
    assign(field.CancelTime, order.cancelTime);
    assign(field.ActiveTraderID, order.activeTraderId);
    field.FrontID = order.frontId;
    field.SessionID = order.sessionId;
    assign(field.UserProductInfo, order.userProductInfo);
    assign(field.StatusMsg, order.statusMsg);
    field.UserForceClose = order.userForceClose;
    assign(field.ActiveUserID, order.activeUserId);
    assign(field.RelativeOrderSysID, order.relativeOrderSysId);
    // Must come after OrderRef, RequestID, FrontID and SessionID are set above, or the host's
    // values would replace the client's.
    assignClientNumbers(field, order.commandInfo);
    return field;
}

// Shares the common members with the order, then adds those of the fill.
CThostFtdcTradeField toCThostFtdcTradeField(const CFtDealDetail& deal) {
    auto field = withCommonMembers<CThostFtdcTradeField>(deal);
    assign(field.TradeID, deal.tradeId);
    field.TradingRole = lowByte(deal.tradingRole);
    // The instrument id fills both this member and InstrumentID, where an order has a separate
    // exchange id for the instrument.
    assign(field.ExchangeInstID, deal.instrumentId);
    field.OffsetFlag = lowByte(deal.offsetFlag);
    field.HedgeFlag = lowByte(deal.hedgeFlag);
    field.Price = deal.price;
    field.Volume = deal.volume;
    assign(field.TradeDate, deal.tradeDate);
    assign(field.TradeTime, deal.tradeTime);
    field.TradeType = lowByte(deal.tradeType);
    field.PriceSource = lowByte(deal.priceSource);
    field.TradeSource = lowByte(deal.tradeSource);
    // A CTP trade has no request, front or session number, so assignClientNumbers() does not fit
    // and only the reference is copied. Without a full id it stays empty.
    if (const auto numbers = clientNumbersOf(deal.commandInfo)) {
        assign(field.OrderRef, numbers->orderRef);
    }
    return field;
}

// An input order has no front or session number, so the shorter parser is enough; it also accepts
// a client's reference to which the login's numbers were never added.
void translate(const COrderError& error, CThostFtdcInputOrderField& order, CThostFtdcRspInfoField& info) {
    assignRefusal(error, order, info);
    std::string scratch;
    std::string orderRef;
    // The parser writes the request id straight into the structure. If it returns false, the
    // caller's number is still there.
    if (error.commandInfo && getInterfaceIdRef(error.commandInfo->remark, scratch, orderRef, order.RequestID)) {
        assign(order.OrderRef, orderRef);
    }
}

// An order action does have the front and session numbers, so this needs the full id. With a
// shorter remark all four numbers stay as the caller set them.
void translate(const CCancelError& error, CThostFtdcOrderActionField& action, CThostFtdcRspInfoField& info) {
    assignRefusal(error, action, info);
    assignClientNumbers(action, error.commandInfo);
}
