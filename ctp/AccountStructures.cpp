// Funds and positions.

#include "ctp/Conversion.h"
#include "ctp/SfitTranslator.h"

using namespace qzservice;
using ctp::assign;
using ctp::assignAccount;
using ctp::lowByte;

namespace {

// Used where a record has no trade type of its own.
constexpr char kCommonTrade = '0';
// CTP numbers the direction of a position differently from that of an order, where '0' is buy and
// '1' is sell, so the record's direction cannot be copied into it.
constexpr char kLongPosition = '2';
constexpr char kShortPosition = '3';
constexpr char kTodayPosition = '1';
constexpr char kHistoryPosition = '2';

}  // namespace

// Fills the funds that every account record has. The futures overload below starts from this
// result, so a member added here reaches both.
CThostFtdcTradingAccountField toCThostFtdcTradingAccountField(const CAccountDetail& detail) {
    // The braces zero the whole structure, so the members that are not set below hold zeros and
    // not leftover memory.
    CThostFtdcTradingAccountField field{};
    assignAccount(detail.account, field.BrokerID, field.AccountID);
    field.PreMortgage = detail.preMortgage;
    field.PreCredit = detail.preCredit;
    field.PreBalance = detail.preBalance;
    field.Deposit = detail.deposit;
    field.Withdraw = detail.withdraw;
    field.FrozenMargin = detail.frozenMargin;
    field.FrozenCash = detail.frozenCash;
    field.FrozenCommission = detail.frozenCommission;
    field.CurrMargin = detail.currMargin;
    field.CashIn = detail.cashIn;
    field.Commission = detail.commission;
    field.CloseProfit = detail.closeProfit;
    field.PositionProfit = detail.positionProfit;
    field.Balance = detail.balance;
    field.Available = detail.available;
    assign(field.TradingDay, detail.tradingDay);
    field.Credit = detail.credit;
    field.Mortgage = detail.mortgage;
    return field;
}

CThostFtdcTradingAccountField toCThostFtdcTradingAccountField(const CFtAccountDetail& detail) {
    // The cast selects the overload for the base record. Without it the call would pick this same
    // function and never end.
    auto field = toCThostFtdcTradingAccountField(static_cast<const CAccountDetail&>(detail));
    field.PreDeposit = detail.preDeposit;
    field.PreMargin = detail.preMargin;
    field.InterestBase = detail.interestBase;
    field.Interest = detail.interest;
    field.WithdrawQuota = detail.withdrawQuota;
    field.Reserve = detail.reserve;
    // Replaces the day that the base overload wrote. The assignment also clears the rest of the
    // array, so nothing of a longer earlier text remains, and an empty futures day leaves the
    // member empty.
    assign(field.TradingDay, detail.futuresTradingDay);
    field.SettlementID = detail.settlementId;
    field.ExchangeMargin = detail.exchangeMargin;
    field.DeliveryMargin = detail.deliveryMargin;
    field.ExchangeDeliveryMargin = detail.exchangeDeliveryMargin;
    return field;
}

CThostFtdcInvestorPositionDetailField toCThostFtdcInvestorPositionDetailField(const CPositionDetail& position) {
    CThostFtdcInvestorPositionDetailField field{};
    assign(field.InstrumentID, position.instrumentId);
    assignAccount(position.account, field.BrokerID, field.InvestorID);
    // The host's int holds a character code, so 48 becomes '0'; bits above the low byte are
    // dropped.
    field.HedgeFlag = lowByte(position.hedgeFlag);
    field.Direction = lowByte(position.direction);
    // A position opened today takes the trading day as its open date, whatever `openDate` holds;
    // an older one keeps its own.
    assign(field.OpenDate, position.isToday ? position.tradingDay : position.openDate);
    assign(field.TradeID, position.tradeId);
    field.Volume = position.volume;
    field.OpenPrice = position.openPrice;
    assign(field.TradingDay, position.tradingDay);
    // The base record has neither a trade type nor a combination, so it is shown as a common trade
    // whose combination id is the instrument itself. The futures overload replaces both.
    field.TradeType = kCommonTrade;
    assign(field.CombInstrumentID, position.instrumentId);
    assign(field.ExchangeID, position.exchangeId);
    field.Margin = position.margin;
    field.LastSettlementPrice = position.lastSettlementPrice;
    field.SettlementPrice = position.settlementPrice;
    field.CloseVolume = position.closeVolume;
    return field;
}

CThostFtdcInvestorPositionDetailField toCThostFtdcInvestorPositionDetailField(const CFtPositionDetail& position) {
    // As with the funds, the cast is what keeps this from calling itself.
    auto field = toCThostFtdcInvestorPositionDetailField(static_cast<const CPositionDetail&>(position));
    field.SettlementID = position.settlementId;
    field.TradeType = lowByte(position.tradeType);
    assign(field.CombInstrumentID, position.combInstrumentId);
    field.CloseProfitByDate = position.closeProfitByDate;
    field.CloseProfitByTrade = position.closeProfitByTrade;
    field.PositionProfitByDate = position.positionProfitByDate;
    field.PositionProfitByTrade = position.positionProfitByTrade;
    field.ExchMargin = position.exchMargin;
    field.MarginRateByMoney = position.marginRateByMoney;
    field.MarginRateByVolume = position.marginRateByVolume;
    field.CloseAmount = position.closeAmount;
    return field;
}

// One record is either wholly of today or wholly older, and `isToday` decides three members below,
// which must agree.
CThostFtdcInvestorPositionField toCThostFtdcInvestorPositionField(const CPositionStatics& position) {
    CThostFtdcInvestorPositionField field{};
    assign(field.InstrumentID, position.instrumentId);
    assignAccount(position.account, field.BrokerID, field.InvestorID);
    // Every direction other than long comes out as short, including a value that is neither.
    field.PosiDirection = position.direction == kDirectionLong ? kLongPosition : kShortPosition;
    field.HedgeFlag = lowByte(position.hedgeFlag);
    field.PositionDate = position.isToday ? kTodayPosition : kHistoryPosition;
    field.Position = position.position;
    // A record of 5 lots gives Position 5 in both cases; the split is 5 today and 0 yesterday when
    // `isToday` is set, and 0 and 5 when it is not.
    field.TodayPosition = position.isToday ? position.position : 0;
    field.YdPosition = position.isToday ? 0 : position.position;
    field.OpenVolume = position.openVolume;
    field.PositionCost = position.positionCost;
    field.UseMargin = position.useMargin;
    field.FrozenMargin = position.frozenMargin;
    field.FrozenCommission = position.frozenCommission;
    field.Commission = position.commission;
    field.PositionProfit = position.positionProfit;
    field.OpenCost = position.openCost;
    return field;
}
