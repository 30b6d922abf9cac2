#pragma once

// The BSON form of the CTP structures. Clients parse it: the names, their order and their types are fixed.

#include <cstring>
#include <vector>

#include "ctp/Structures.h"
#include "host/utils/Bson.h"

namespace KD {

// Appends members of a CTP structure, each as the BSON type that follows from its C++ type.
class CtpFieldWriter {
public:
    // A literal with its length, which lets the compiler do the builder's checks of it.
    struct Name : mongo::StringData {
        template <std::size_t Size>
        Name(const char (&literal)[Size]) : StringData(literal, Size - 1) {}
    };

    explicit CtpFieldWriter(bson::BSONObjBuilder& out) : m_out(out) {}

    // An array without a NUL gives all of its bytes and nothing beyond.
    template <std::size_t Width>
    void operator()(Name name, const char (&text)[Width]) const {
        m_out.append(name, mongo::StringData(text, strnlen(text, Width)));
    }
    void operator()(Name name, char code) const { m_out.append(name, int{static_cast<signed char>(code)}); }
    void operator()(Name name, int number) const { m_out.append(name, number); }
    void operator()(Name name, double number) const { m_out.append(name, number); }
    void operator()(Name name, bool flag) const { m_out.append(name, flag); }

private:
    bson::BSONObjBuilder& m_out;
};

// Writes a structure in place at the end of the caller's builder. Keeps no state.
template <class T>
struct CtpBsonWriter {
    // Exists for the eight structures that go to clients.
    static void appendFields(bson::BSONObjBuilder& out, const T& field);

    static void appendArrayElement(bson::BSONArrayBuilder& array, const T& field) {
        bson::BSONObjBuilder element(array.subobjStart());
        appendFields(element, field);
    }

    static void appendParam(bson::BSONObjBuilder& out, const T& field) {
        bson::BSONObjBuilder param(out.subobjStart("param"));
        appendFields(param, field);
    }

    // Only for CThostFtdcRspInfoField.
    static void appendError(bson::BSONObjBuilder& out, const CThostFtdcRspInfoField& field) {
        bson::BSONObjBuilder error(out.subobjStart("error"));
        appendFields(error, field);
    }
};

// Flattened, since the compiler would otherwise leave a call and a check of the name for each field of each push.

template <>
[[gnu::flatten]] inline void CtpBsonWriter<CThostFtdcOrderField>::appendFields(bson::BSONObjBuilder& out,
                                                                               const CThostFtdcOrderField& field) {
    const CtpFieldWriter put(out);
    put("BrokerID", field.BrokerID);
    put("InvestorID", field.InvestorID);
    put("InstrumentID", field.InstrumentID);
    put("OrderRef", field.OrderRef);
    put("UserID", field.UserID);
    put("OrderPriceType", field.OrderPriceType);
    put("Direction", field.Direction);
    put("CombOffsetFlag", field.CombOffsetFlag);
    put("CombHedgeFlag", field.CombHedgeFlag);
    put("LimitPrice", field.LimitPrice);
    put("VolumeTotalOriginal", field.VolumeTotalOriginal);
    put("TimeCondition", field.TimeCondition);
    put("GTDDate", field.GTDDate);
    put("VolumeCondition", field.VolumeCondition);
    put("MinVolume", field.MinVolume);
    put("ContingentCondition", field.ContingentCondition);
    put("StopPrice", field.StopPrice);
    put("ForceCloseReason", field.ForceCloseReason);
    put("IsAutoSuspend", field.IsAutoSuspend != 0);
    put("BusinessUnit", field.BusinessUnit);
    put("RequestID", field.RequestID);
    put("OrderLocalID", field.OrderLocalID);
    put("ExchangeID", field.ExchangeID);
    put("ParticipantID", field.ParticipantID);
    put("ClientID", field.ClientID);
    put("ExchangeInstID", field.ExchangeInstID);
    put("TraderID", field.TraderID);
    put("InstallID", field.InstallID);
    put("OrderSubmitStatus", field.OrderSubmitStatus);
    put("NotifySequence", field.NotifySequence);
    put("TradingDay", field.TradingDay);
    put("SettlementID", field.SettlementID);
    put("OrderSysID", field.OrderSysID);
    put("OrderSource", field.OrderSource);
    put("OrderStatus", field.OrderStatus);
    put("OrderType", field.OrderType);
    put("VolumeTraded", field.VolumeTraded);
    put("VolumeTotal", field.VolumeTotal);
    put("InsertDate", field.InsertDate);
    put("InsertTime", field.InsertTime);
    put("ActiveTime", field.ActiveTime);
    put("SuspendTime", field.SuspendTime);
    put("UpdateTime", field.UpdateTime);
    put("CancelTime", field.CancelTime);
    put("ActiveTraderID", field.ActiveTraderID);
    put("ClearingPartID", field.ClearingPartID);
    put("SequenceNo", field.SequenceNo);
    put("FrontID", field.FrontID);
    put("SessionID", field.SessionID);
    put("UserProductInfo", field.UserProductInfo);
    put("StatusMsg", field.StatusMsg);
    put("UserForceClose", field.UserForceClose != 0);
    put("ActiveUserID", field.ActiveUserID);
    put("BrokerOrderSeq", field.BrokerOrderSeq);
    put("RelativeOrderSysID", field.RelativeOrderSysID);
    put("ZCETotalTradedVolume", field.ZCETotalTradedVolume);
    put("IsSwapOrder", field.IsSwapOrder != 0);
}

template <>
[[gnu::flatten]] inline void CtpBsonWriter<CThostFtdcTradeField>::appendFields(bson::BSONObjBuilder& out,
                                                                               const CThostFtdcTradeField& field) {
    const CtpFieldWriter put(out);
    put("BrokerID", field.BrokerID);
    put("InvestorID", field.InvestorID);
    put("InstrumentID", field.InstrumentID);
    put("OrderRef", field.OrderRef);
    put("UserID", field.UserID);
    put("ExchangeID", field.ExchangeID);
    put("TradeID", field.TradeID);
    put("Direction", field.Direction);
    put("OrderSysID", field.OrderSysID);
    put("ParticipantID", field.ParticipantID);
    put("ClientID", field.ClientID);
    put("TradingRole", field.TradingRole);
    put("ExchangeInstID", field.ExchangeInstID);
    put("OffsetFlag", field.OffsetFlag);
    put("HedgeFlag", field.HedgeFlag);
    put("Price", field.Price);
    put("Volume", field.Volume);
    put("TradeDate", field.TradeDate);
    put("TradeTime", field.TradeTime);
    put("TradeType", field.TradeType);
    put("PriceSource", field.PriceSource);
    put("TraderID", field.TraderID);
    put("OrderLocalID", field.OrderLocalID);
    put("ClearingPartID", field.ClearingPartID);
    put("BusinessUnit", field.BusinessUnit);
    put("SequenceNo", field.SequenceNo);
    put("TradingDay", field.TradingDay);
    put("SettlementID", field.SettlementID);
    put("BrokerOrderSeq", field.BrokerOrderSeq);
    put("TradeSource", field.TradeSource);
}

template <>
[[gnu::flatten]] inline void CtpBsonWriter<CThostFtdcTradingAccountField>::appendFields(
    bson::BSONObjBuilder& out, const CThostFtdcTradingAccountField& field) {
    const CtpFieldWriter put(out);
    put("BrokerID", field.BrokerID);
    put("AccountID", field.AccountID);
    put("PreMortgage", field.PreMortgage);
    put("PreCredit", field.PreCredit);
    put("PreDeposit", field.PreDeposit);
    put("PreBalance", field.PreBalance);
    put("PreMargin", field.PreMargin);
    put("InterestBase", field.InterestBase);
    put("Interest", field.Interest);
    put("Deposit", field.Deposit);
    put("Withdraw", field.Withdraw);
    put("FrozenMargin", field.FrozenMargin);
    put("FrozenCash", field.FrozenCash);
    put("FrozenCommission", field.FrozenCommission);
    put("CurrMargin", field.CurrMargin);
    put("CashIn", field.CashIn);
    put("Commission", field.Commission);
    put("CloseProfit", field.CloseProfit);
    put("PositionProfit", field.PositionProfit);
    put("Balance", field.Balance);
    put("Available", field.Available);
    put("WithdrawQuota", field.WithdrawQuota);
    put("Reserve", field.Reserve);
    put("TradingDay", field.TradingDay);
    put("SettlementID", field.SettlementID);
    put("Credit", field.Credit);
    put("Mortgage", field.Mortgage);
    put("ExchangeMargin", field.ExchangeMargin);
    put("DeliveryMargin", field.DeliveryMargin);
    put("ExchangeDeliveryMargin", field.ExchangeDeliveryMargin);
}

template <>
[[gnu::flatten]] inline void CtpBsonWriter<CThostFtdcInvestorPositionDetailField>::appendFields(
    bson::BSONObjBuilder& out, const CThostFtdcInvestorPositionDetailField& field) {
    const CtpFieldWriter put(out);
    put("InstrumentID", field.InstrumentID);
    put("BrokerID", field.BrokerID);
    put("InvestorID", field.InvestorID);
    put("HedgeFlag", field.HedgeFlag);
    put("Direction", field.Direction);
    put("OpenDate", field.OpenDate);
    put("TradeID", field.TradeID);
    put("Volume", field.Volume);
    put("OpenPrice", field.OpenPrice);
    put("TradingDay", field.TradingDay);
    put("SettlementID", field.SettlementID);
    put("TradeType", field.TradeType);
    put("CombInstrumentID", field.CombInstrumentID);
    put("ExchangeID", field.ExchangeID);
    put("CloseProfitByDate", field.CloseProfitByDate);
    put("CloseProfitByTrade", field.CloseProfitByTrade);
    put("PositionProfitByDate", field.PositionProfitByDate);
    put("PositionProfitByTrade", field.PositionProfitByTrade);
    put("Margin", field.Margin);
    put("ExchMargin", field.ExchMargin);
    put("MarginRateByMoney", field.MarginRateByMoney);
    put("MarginRateByVolume", field.MarginRateByVolume);
    put("LastSettlementPrice", field.LastSettlementPrice);
    put("SettlementPrice", field.SettlementPrice);
    put("CloseVolume", field.CloseVolume);
    put("CloseAmount", field.CloseAmount);
}

template <>
[[gnu::flatten]] inline void CtpBsonWriter<CThostFtdcInvestorPositionField>::appendFields(
    bson::BSONObjBuilder& out, const CThostFtdcInvestorPositionField& field) {
    const CtpFieldWriter put(out);
    put("InstrumentID", field.InstrumentID);
    put("BrokerID", field.BrokerID);
    put("InvestorID", field.InvestorID);
    put("PosiDirection", field.PosiDirection);
    put("HedgeFlag", field.HedgeFlag);
    put("PositionDate", field.PositionDate);
    put("YdPosition", field.YdPosition);
    put("Position", field.Position);
    put("LongFrozen", field.LongFrozen);
    put("ShortFrozen", field.ShortFrozen);
    put("LongFrozenAmount", field.LongFrozenAmount);
    put("ShortFrozenAmount", field.ShortFrozenAmount);
    put("OpenVolume", field.OpenVolume);
    put("CloseVolume", field.CloseVolume);
    put("OpenAmount", field.OpenAmount);
    put("CloseAmount", field.CloseAmount);
    put("PositionCost", field.PositionCost);
    put("PreMargin", field.PreMargin);
    put("UseMargin", field.UseMargin);
    put("FrozenMargin", field.FrozenMargin);
    put("FrozenCash", field.FrozenCash);
    put("FrozenCommission", field.FrozenCommission);
    put("CashIn", field.CashIn);
    put("Commission", field.Commission);
    put("CloseProfit", field.CloseProfit);
    put("PositionProfit", field.PositionProfit);
    put("PreSettlementPrice", field.PreSettlementPrice);
    put("SettlementPrice", field.SettlementPrice);
    put("TradingDay", field.TradingDay);
    put("SettlementID", field.SettlementID);
    put("OpenCost", field.OpenCost);
    put("ExchangeMargin", field.ExchangeMargin);
    put("CombPosition", field.CombPosition);
    put("CombLongFrozen", field.CombLongFrozen);
    put("CombShortFrozen", field.CombShortFrozen);
    put("CloseProfitByDate", field.CloseProfitByDate);
    put("CloseProfitByTrade", field.CloseProfitByTrade);
    put("TodayPosition", field.TodayPosition);
    put("MarginRateByMoney", field.MarginRateByMoney);
    put("MarginRateByVolume", field.MarginRateByVolume);
}

template <>
[[gnu::flatten]] inline void CtpBsonWriter<CThostFtdcInputOrderField>::appendFields(
    bson::BSONObjBuilder& out, const CThostFtdcInputOrderField& field) {
    const CtpFieldWriter put(out);
    put("BrokerID", field.BrokerID);
    put("InvestorID", field.InvestorID);
    put("InstrumentID", field.InstrumentID);
    put("OrderRef", field.OrderRef);
    put("UserID", field.UserID);
    put("OrderPriceType", field.OrderPriceType);
    put("Direction", field.Direction);
    put("CombOffsetFlag", field.CombOffsetFlag);
    put("CombHedgeFlag", field.CombHedgeFlag);
    put("LimitPrice", field.LimitPrice);
    put("VolumeTotalOriginal", field.VolumeTotalOriginal);
    put("TimeCondition", field.TimeCondition);
    put("GTDDate", field.GTDDate);
    put("VolumeCondition", field.VolumeCondition);
    put("MinVolume", field.MinVolume);
    put("ContingentCondition", field.ContingentCondition);
    put("StopPrice", field.StopPrice);
    put("ForceCloseReason", field.ForceCloseReason);
    put("IsAutoSuspend", field.IsAutoSuspend != 0);
    put("BusinessUnit", field.BusinessUnit);
    put("RequestID", field.RequestID);
    put("UserForceClose", field.UserForceClose != 0);
    put("IsSwapOrder", field.IsSwapOrder != 0);
}

template <>
[[gnu::flatten]] inline void CtpBsonWriter<CThostFtdcOrderActionField>::appendFields(
    bson::BSONObjBuilder& out, const CThostFtdcOrderActionField& field) {
    const CtpFieldWriter put(out);
    put("BrokerID", field.BrokerID);
    put("InvestorID", field.InvestorID);
    put("OrderActionRef", field.OrderActionRef);
    put("OrderRef", field.OrderRef);
    put("RequestID", field.RequestID);
    put("FrontID", field.FrontID);
    put("SessionID", field.SessionID);
    put("ExchangeID", field.ExchangeID);
    put("OrderSysID", field.OrderSysID);
    put("ActionFlag", field.ActionFlag);
    put("LimitPrice", field.LimitPrice);
    put("VolumeChange", field.VolumeChange);
    put("ActionDate", field.ActionDate);
    put("ActionTime", field.ActionTime);
    put("TraderID", field.TraderID);
    put("InstallID", field.InstallID);
    put("OrderLocalID", field.OrderLocalID);
    put("ActionLocalID", field.ActionLocalID);
    put("ParticipantID", field.ParticipantID);
    put("ClientID", field.ClientID);
    put("BusinessUnit", field.BusinessUnit);
    put("OrderActionStatus", field.OrderActionStatus);
    put("UserID", field.UserID);
    put("StatusMsg", field.StatusMsg);
    put("InstrumentID", field.InstrumentID);
}

template <>
[[gnu::flatten]] inline void CtpBsonWriter<CThostFtdcRspInfoField>::appendFields(bson::BSONObjBuilder& out,
                                                                                 const CThostFtdcRspInfoField& field) {
    const CtpFieldWriter put(out);
    put("ErrorID", field.ErrorID);
    put("ErrorMsg", field.ErrorMsg);
}

// Appends the array "datas", which is there also when it is empty.
template <class T>
void appendDatas(bson::BSONObjBuilder& out, const std::vector<T>& fields) {
    bson::BSONArrayBuilder array(out.subarrayStart("datas"));
    for (const T& field : fields) {
        CtpBsonWriter<T>::appendArrayElement(array, field);
    }
}

// {"param": {...}}, the data of a push.
template <class T>
bson::BSONObj toParamDocument(const T& field) {
    bson::BSONObjBuilder out;
    CtpBsonWriter<T>::appendParam(out, field);
    return out.obj();
}

// {"error": {...}}, the error of a push.
inline bson::BSONObj toErrorDocument(const CThostFtdcRspInfoField& field) {
    bson::BSONObjBuilder out;
    CtpBsonWriter<CThostFtdcRspInfoField>::appendError(out, field);
    return out.obj();
}

}  // namespace KD
