#include <cstring>

#include "ctp/SfitTranslator.h"
#include "service/CtpBsonWriter.h"
#include "tests/support/FakeHost.h"

namespace test {
namespace {

// The ids of account(), cut to their fields.
constexpr char kBroker[] = "broker-123";
constexpr char kInvestor[] = "secondary-12";
constexpr char kUser[] = "secondary-12345";

AccountPtr account() {
    const auto info = boost::make_shared<CAccountInfo>();
    info->brokerId = "broker-1234567890";
    info->accountId = "main";
    info->secondaryAccountId = "secondary-1234567890";
    info->secondaryAccountTag = "tag";
    return info;
}

// Builds the expected document field by field, and gives each record field that it is shown a value of its own.
class Expected {
public:
    // Too long for its array, which shows the width too.
    void text(const char* name, std::string& source, std::size_t width) {
        source = std::to_string(++m_count) + std::string(100, '.');
        m_fields.append(name, source.substr(0, width - 1));
    }
    template <std::size_t Width>
    void text(const char* name, char (&source)[Width]) {
        m_fields.append(name, std::strcpy(source, std::to_string(++m_count).c_str()));
    }
    // Only the low byte counts, with its sign.
    template <class Code>
    void code(const char* name, Code& source) {
        source = static_cast<Code>(0x4500 + 100 + ++m_count);
        m_fields.append(name, 100 + m_count < 128 ? 100 + m_count : 100 + m_count - 256);
    }
    template <class Number>
    void number(const char* name, Number& source) {
        source = static_cast<Number>(1000.25 + ++m_count);
        m_fields.append(name, source);
    }
    void flag(const char* name, int& source) {
        source = m_flags++ == 0 ? -256 : 0;
        m_fields.append(name, source != 0);
    }
    template <class Value>
    void fixed(const char* name, const Value& value) {
        m_fields.append(name, value);
    }

    BSONObj document() { return m_fields.asTempObj().getOwned(); }

    // The same, with some of the values replaced.
    BSONObj documentWith(const BSONObj& changes) {
        bson::BSONObjBuilder changed;
        for (bson::BSONObjIterator fields(m_fields.asTempObj()); fields.more();) {
            const bson::BSONElement field = fields.next();
            changed.append(changes.hasField(field.fieldName()) ? changes[field.fieldName()] : field);
        }
        return changed.obj();
    }

private:
    bson::BSONObjBuilder m_fields;
    int m_count = 0;
    int m_flags = 0;
};

BSONObj zeros(std::initializer_list<const char*> doubles, const BSONObj& others) {
    bson::BSONObjBuilder fields;
    for (const char* name : doubles) {
        fields.append(name, 0.0);
    }
    return fields.appendElements(others).obj();
}

template <class Field>
BSONObj written(const Field& field) {
    return KD::toParamDocument(field)["param"].Obj().getOwned();
}

TEST(CtpStructures, Order) {
    CFtOrderDetail order;
    order.account = account();
    order.offsetFlag = '3';
    order.hedgeFlag = '2';
    order.orderStatus = 0x100 + '7';
    Expected e;
    e.fixed("BrokerID", kBroker);
    e.fixed("InvestorID", kInvestor);
    e.text("InstrumentID", order.instrumentId, 31);
    e.text("OrderRef", order.orderRef, 13);
    e.fixed("UserID", kUser);
    e.code("OrderPriceType", order.orderPriceType);
    e.code("Direction", order.direction);
    e.fixed("CombOffsetFlag", "3");
    e.fixed("CombHedgeFlag", "2");
    e.number("LimitPrice", order.limitPrice);
    e.number("VolumeTotalOriginal", order.volumeTotalOriginal);
    e.code("TimeCondition", order.timeCondition);
    e.text("GTDDate", order.gtdDate, 9);
    e.code("VolumeCondition", order.volumeCondition);
    e.number("MinVolume", order.minVolume);
    e.code("ContingentCondition", order.contingentCondition);
    e.number("StopPrice", order.stopPrice);
    e.code("ForceCloseReason", order.forceCloseReason);
    e.flag("IsAutoSuspend", order.isAutoSuspend);
    e.text("BusinessUnit", order.businessUnit, 21);
    e.number("RequestID", order.requestId);
    e.text("OrderLocalID", order.orderLocalId, 13);
    e.text("ExchangeID", order.exchangeId, 9);
    e.text("ParticipantID", order.participantId, 11);
    e.text("ClientID", order.clientId, 11);
    e.text("ExchangeInstID", order.exchangeInstId, 31);
    e.text("TraderID", order.traderId, 21);
    e.number("InstallID", order.installId);
    e.code("OrderSubmitStatus", order.orderSubmitStatus);
    e.number("NotifySequence", order.notifySequence);
    e.text("TradingDay", order.tradingDay, 9);
    e.number("SettlementID", order.settlementId);
    e.text("OrderSysID", order.orderSysId, 21);
    e.code("OrderSource", order.orderSource);
    e.fixed("OrderStatus", int{'1'});
    e.code("OrderType", order.orderType);
    e.number("VolumeTraded", order.volumeTraded);
    e.number("VolumeTotal", order.volumeTotal);
    e.text("InsertDate", order.insertDate, 9);
    e.text("InsertTime", order.insertTime, 9);
    e.text("ActiveTime", order.activeTime, 9);
    e.text("SuspendTime", order.suspendTime, 9);
    e.text("UpdateTime", order.updateTime, 9);
    e.text("CancelTime", order.cancelTime, 9);
    e.text("ActiveTraderID", order.activeTraderId, 21);
    e.text("ClearingPartID", order.clearingPartId, 11);
    e.number("SequenceNo", order.sequenceNo);
    e.number("FrontID", order.frontId);
    e.number("SessionID", order.sessionId);
    e.text("UserProductInfo", order.userProductInfo, 11);
    e.text("StatusMsg", order.statusMsg, 81);
    e.flag("UserForceClose", order.userForceClose);
    e.text("ActiveUserID", order.activeUserId, 16);
    e.number("BrokerOrderSeq", order.brokerOrderSeq);
    e.text("RelativeOrderSysID", order.relativeOrderSysId, 21);
    e.fixed("ZCETotalTradedVolume", 0);
    e.fixed("IsSwapOrder", false);
    EXPECT_THAT(written(toCThostFtdcOrderField(order)), IsDocument(e.document()));

    order.commandInfo = boost::make_shared<CCommandInfo>(CCommandInfo{1, "12&9999____123&5"});
    EXPECT_THAT(written(toCThostFtdcOrderField(order)), IsDocument(e.document()));

    order.commandInfo->remark += "&3&7";
    order.userForceClose = 2;
    EXPECT_THAT(written(toCThostFtdcOrderField(order)),
                IsDocument(e.documentWith(BSON("OrderRef"
                                               << "5"
                                               << "RequestID" << 12 << "FrontID" << 3 << "SessionID" << 7
                                               << "UserForceClose" << true))));
}

TEST(CtpStructures, OrderStatus) {
    std::string mapped;
    for (const char status : std::string("/0123456789:\xff")) {
        mapped += static_cast<char>(toSfitEntrustStatus(status));
    }
    EXPECT_EQ(mapped, "aaa34a5510aaa");
}

TEST(CtpStructures, Trade) {
    CFtDealDetail deal;
    deal.account = account();
    Expected e;
    e.fixed("BrokerID", kBroker);
    e.fixed("InvestorID", kInvestor);
    e.text("InstrumentID", deal.instrumentId, 31);
    e.fixed("OrderRef", "");
    e.fixed("UserID", kUser);
    e.text("ExchangeID", deal.exchangeId, 9);
    e.text("TradeID", deal.tradeId, 21);
    e.code("Direction", deal.direction);
    e.text("OrderSysID", deal.orderSysId, 21);
    e.text("ParticipantID", deal.participantId, 11);
    e.text("ClientID", deal.clientId, 11);
    e.code("TradingRole", deal.tradingRole);
    e.fixed("ExchangeInstID", deal.instrumentId.substr(0, 30));
    e.code("OffsetFlag", deal.offsetFlag);
    e.code("HedgeFlag", deal.hedgeFlag);
    e.number("Price", deal.price);
    e.number("Volume", deal.volume);
    e.text("TradeDate", deal.tradeDate, 9);
    e.text("TradeTime", deal.tradeTime, 9);
    e.code("TradeType", deal.tradeType);
    e.code("PriceSource", deal.priceSource);
    e.text("TraderID", deal.traderId, 21);
    e.text("OrderLocalID", deal.orderLocalId, 13);
    e.text("ClearingPartID", deal.clearingPartId, 11);
    e.text("BusinessUnit", deal.businessUnit, 21);
    e.number("SequenceNo", deal.sequenceNo);
    e.text("TradingDay", deal.tradingDay, 9);
    e.number("SettlementID", deal.settlementId);
    e.number("BrokerOrderSeq", deal.brokerOrderSeq);
    e.code("TradeSource", deal.tradeSource);
    EXPECT_THAT(written(toCThostFtdcTradeField(deal)), IsDocument(e.document()));

    deal.commandInfo = boost::make_shared<CCommandInfo>(CCommandInfo{1, "9999____123&0123456789abcdef&12&3&7"});
    EXPECT_THAT(written(toCThostFtdcTradeField(deal)), IsDocument(e.documentWith(BSON("OrderRef"
                                                                                      << "0123456789ab"))));
}

TEST(CtpStructures, TradingAccount) {
    CFtAccountDetail detail;
    detail.account = account();
    detail.tradingDay = "20270104";
    Expected e;
    e.fixed("BrokerID", kBroker);
    e.fixed("AccountID", kInvestor);
    e.number("PreMortgage", detail.preMortgage);
    e.number("PreCredit", detail.preCredit);
    e.number("PreDeposit", detail.preDeposit);
    e.number("PreBalance", detail.preBalance);
    e.number("PreMargin", detail.preMargin);
    e.number("InterestBase", detail.interestBase);
    e.number("Interest", detail.interest);
    e.number("Deposit", detail.deposit);
    e.number("Withdraw", detail.withdraw);
    e.number("FrozenMargin", detail.frozenMargin);
    e.number("FrozenCash", detail.frozenCash);
    e.number("FrozenCommission", detail.frozenCommission);
    e.number("CurrMargin", detail.currMargin);
    e.number("CashIn", detail.cashIn);
    e.number("Commission", detail.commission);
    e.number("CloseProfit", detail.closeProfit);
    e.number("PositionProfit", detail.positionProfit);
    e.number("Balance", detail.balance);
    e.number("Available", detail.available);
    e.number("WithdrawQuota", detail.withdrawQuota);
    e.number("Reserve", detail.reserve);
    e.text("TradingDay", detail.futuresTradingDay, 9);
    e.number("SettlementID", detail.settlementId);
    e.number("Credit", detail.credit);
    e.number("Mortgage", detail.mortgage);
    e.number("ExchangeMargin", detail.exchangeMargin);
    e.number("DeliveryMargin", detail.deliveryMargin);
    e.number("ExchangeDeliveryMargin", detail.exchangeDeliveryMargin);
    EXPECT_THAT(written(toCThostFtdcTradingAccountField(detail)), IsDocument(e.document()));

    const BSONObj plain = zeros({"PreDeposit", "PreMargin", "InterestBase", "Interest", "WithdrawQuota", "Reserve",
                                 "ExchangeMargin", "DeliveryMargin", "ExchangeDeliveryMargin"},
                                BSON("TradingDay"
                                     << "20270104"
                                     << "SettlementID" << 0));
    EXPECT_THAT(written(toCThostFtdcTradingAccountField(static_cast<CAccountDetail&>(detail))),
                IsDocument(e.documentWith(plain)));
}

TEST(CtpStructures, PositionDetail) {
    CFtPositionDetail position;
    position.account = account();
    Expected e;
    e.text("InstrumentID", position.instrumentId, 31);
    e.fixed("BrokerID", kBroker);
    e.fixed("InvestorID", kInvestor);
    e.code("HedgeFlag", position.hedgeFlag);
    e.code("Direction", position.direction);
    e.text("OpenDate", position.openDate, 9);
    e.text("TradeID", position.tradeId, 21);
    e.number("Volume", position.volume);
    e.number("OpenPrice", position.openPrice);
    e.text("TradingDay", position.tradingDay, 9);
    e.number("SettlementID", position.settlementId);
    e.code("TradeType", position.tradeType);
    e.text("CombInstrumentID", position.combInstrumentId, 31);
    e.text("ExchangeID", position.exchangeId, 9);
    e.number("CloseProfitByDate", position.closeProfitByDate);
    e.number("CloseProfitByTrade", position.closeProfitByTrade);
    e.number("PositionProfitByDate", position.positionProfitByDate);
    e.number("PositionProfitByTrade", position.positionProfitByTrade);
    e.number("Margin", position.margin);
    e.number("ExchMargin", position.exchMargin);
    e.number("MarginRateByMoney", position.marginRateByMoney);
    e.number("MarginRateByVolume", position.marginRateByVolume);
    e.number("LastSettlementPrice", position.lastSettlementPrice);
    e.number("SettlementPrice", position.settlementPrice);
    e.number("CloseVolume", position.closeVolume);
    e.number("CloseAmount", position.closeAmount);
    EXPECT_THAT(written(toCThostFtdcInvestorPositionDetailField(position)), IsDocument(e.document()));

    position.isToday = true;
    const BSONObj plainOfToday =
        zeros({"CloseProfitByDate", "CloseProfitByTrade", "PositionProfitByDate", "PositionProfitByTrade", "ExchMargin",
               "MarginRateByMoney", "MarginRateByVolume", "CloseAmount"},
              BSON("OpenDate" << position.tradingDay.substr(0, 8) << "SettlementID" << 0 << "TradeType" << int{'0'}
                              << "CombInstrumentID" << position.instrumentId.substr(0, 30)));
    EXPECT_THAT(written(toCThostFtdcInvestorPositionDetailField(static_cast<CPositionDetail&>(position))),
                IsDocument(e.documentWith(plainOfToday)));
}

TEST(CtpStructures, Position) {
    CPositionStatics position;
    position.account = account();
    position.direction = '0';
    position.position = 555;
    Expected e;
    e.text("InstrumentID", position.instrumentId, 31);
    e.fixed("BrokerID", kBroker);
    e.fixed("InvestorID", kInvestor);
    e.fixed("PosiDirection", int{'2'});
    e.code("HedgeFlag", position.hedgeFlag);
    e.fixed("PositionDate", int{'2'});
    e.fixed("YdPosition", 555);
    e.fixed("Position", 555);
    e.fixed("LongFrozen", 0);
    e.fixed("ShortFrozen", 0);
    e.fixed("LongFrozenAmount", 0.0);
    e.fixed("ShortFrozenAmount", 0.0);
    e.number("OpenVolume", position.openVolume);
    e.fixed("CloseVolume", 0);
    e.fixed("OpenAmount", 0.0);
    e.fixed("CloseAmount", 0.0);
    e.number("PositionCost", position.positionCost);
    e.fixed("PreMargin", 0.0);
    e.number("UseMargin", position.useMargin);
    e.number("FrozenMargin", position.frozenMargin);
    e.fixed("FrozenCash", 0.0);
    e.number("FrozenCommission", position.frozenCommission);
    e.fixed("CashIn", 0.0);
    e.number("Commission", position.commission);
    e.fixed("CloseProfit", 0.0);
    e.number("PositionProfit", position.positionProfit);
    e.fixed("PreSettlementPrice", 0.0);
    e.fixed("SettlementPrice", 0.0);
    e.fixed("TradingDay", "");
    e.fixed("SettlementID", 0);
    e.number("OpenCost", position.openCost);
    e.fixed("ExchangeMargin", 0.0);
    e.fixed("CombPosition", 0);
    e.fixed("CombLongFrozen", 0);
    e.fixed("CombShortFrozen", 0);
    e.fixed("CloseProfitByDate", 0.0);
    e.fixed("CloseProfitByTrade", 0.0);
    e.fixed("TodayPosition", 0);
    e.fixed("MarginRateByMoney", 0.0);
    e.fixed("MarginRateByVolume", 0.0);
    EXPECT_THAT(written(toCThostFtdcInvestorPositionField(position)), IsDocument(e.document()));

    position.direction = 'x';
    position.isToday = true;
    position.account = nullptr;
    const BSONObj shortOfToday = BSON("PosiDirection" << int{'3'} << "PositionDate" << int{'1'} << "YdPosition" << 0
                                                      << "TodayPosition" << 555 << "BrokerID"
                                                      << ""
                                                      << "InvestorID"
                                                      << "");
    EXPECT_THAT(written(toCThostFtdcInvestorPositionField(position)), IsDocument(e.documentWith(shortOfToday)));
}

// A refusal changes the members in `numbers` and the account's, and leaves every other as the caller set it.
template <class Error, class Field>
void expectTranslation(Field field, Expected& e, const BSONObj& numbers) {
    const BSONObj ids = BSON("BrokerID" << kBroker << "InvestorID" << kInvestor << "UserID" << kUser);
    const auto error = makeRecord<Error>(account(), 1, "no interface id");
    error->errorId = 31;
    error->errorMsg = std::string(100, 'e');
    CThostFtdcRspInfoField info{};
    translate(*error, field, info);
    EXPECT_THAT(written(field), IsDocument(e.documentWith(ids)));
    EXPECT_THAT(KD::toErrorDocument(info),
                IsDocument(BSON("error" << BSON("ErrorID" << 31 << "ErrorMsg" << std::string(80, 'e')))));

    error->commandInfo->remark = "9999____123&5&12&3&7";
    translate(*error, field, info);
    EXPECT_THAT(written(field), IsDocument(e.documentWith(with(ids, numbers))));
}

TEST(CtpStructures, OrderError) {
    CThostFtdcInputOrderField field{};
    Expected e;
    e.text("BrokerID", field.BrokerID);
    e.text("InvestorID", field.InvestorID);
    e.text("InstrumentID", field.InstrumentID);
    e.text("OrderRef", field.OrderRef);
    e.text("UserID", field.UserID);
    e.code("OrderPriceType", field.OrderPriceType);
    e.code("Direction", field.Direction);
    e.text("CombOffsetFlag", field.CombOffsetFlag);
    e.text("CombHedgeFlag", field.CombHedgeFlag);
    e.number("LimitPrice", field.LimitPrice);
    e.number("VolumeTotalOriginal", field.VolumeTotalOriginal);
    e.code("TimeCondition", field.TimeCondition);
    e.text("GTDDate", field.GTDDate);
    e.code("VolumeCondition", field.VolumeCondition);
    e.number("MinVolume", field.MinVolume);
    e.code("ContingentCondition", field.ContingentCondition);
    e.number("StopPrice", field.StopPrice);
    e.code("ForceCloseReason", field.ForceCloseReason);
    e.flag("IsAutoSuspend", field.IsAutoSuspend);
    e.text("BusinessUnit", field.BusinessUnit);
    e.number("RequestID", field.RequestID);
    e.flag("UserForceClose", field.UserForceClose);
    e.flag("IsSwapOrder", field.IsSwapOrder);
    expectTranslation<COrderError>(field, e,
                                   BSON("OrderRef"
                                        << "5"
                                        << "RequestID" << 12));
}

TEST(CtpStructures, CancelError) {
    CThostFtdcOrderActionField field{};
    Expected e;
    e.text("BrokerID", field.BrokerID);
    e.text("InvestorID", field.InvestorID);
    e.number("OrderActionRef", field.OrderActionRef);
    e.text("OrderRef", field.OrderRef);
    e.number("RequestID", field.RequestID);
    e.number("FrontID", field.FrontID);
    e.number("SessionID", field.SessionID);
    e.text("ExchangeID", field.ExchangeID);
    e.text("OrderSysID", field.OrderSysID);
    e.code("ActionFlag", field.ActionFlag);
    e.number("LimitPrice", field.LimitPrice);
    e.number("VolumeChange", field.VolumeChange);
    e.text("ActionDate", field.ActionDate);
    e.text("ActionTime", field.ActionTime);
    e.text("TraderID", field.TraderID);
    e.number("InstallID", field.InstallID);
    e.text("OrderLocalID", field.OrderLocalID);
    e.text("ActionLocalID", field.ActionLocalID);
    e.text("ParticipantID", field.ParticipantID);
    e.text("ClientID", field.ClientID);
    e.text("BusinessUnit", field.BusinessUnit);
    e.code("OrderActionStatus", field.OrderActionStatus);
    e.text("UserID", field.UserID);
    e.text("StatusMsg", field.StatusMsg);
    e.text("InstrumentID", field.InstrumentID);
    expectTranslation<CCancelError>(field, e,
                                    BSON("OrderRef"
                                         << "5"
                                         << "RequestID" << 12 << "FrontID" << 3 << "SessionID" << 7));
}

TEST(CtpStructures, InstrumentStatus) {
    CExchangeStatus status;
    status.exchangeId = "SHFE";
    status.instrumentStatus = '2';
    status.enterTime = "09:00:00";
    status.instrumentId = "rb2705";
    status.altInstrumentId = "rb";
    CThostFtdcInstrumentStatusField field{};
    translate(status, field);
    EXPECT_THAT(field,
                FieldsAre(StrEq("SHFE"), StrEq("rb2705"), StrEq("1"), StrEq("rb2705"), '2', 4, StrEq("09:00:00"), '1'));

    status.instrumentId = "";
    translate(status, field);
    EXPECT_STREQ(field.ExchangeInstID, "");
    EXPECT_STREQ(field.InstrumentID, "rb");
}

TEST(CtpStructures, LoginAnswer) {
    const CLoginResponse response{"day", "time", "broker", "user", "system", 3,    7,
                                  "13",  "shfe", "dce",    "czce", "ffex",   "tag"};
    EXPECT_THAT(toCThostFtdcRspUserLoginField(response),
                FieldsAre(StrEq("day"), StrEq("time"), StrEq("broker"), StrEq("user"), StrEq("system"), 3, 7,
                          StrEq("13"), StrEq("shfe"), StrEq("dce"), StrEq("czce"), StrEq("ffex")));
}

TEST(CtpStructures, Utf8IsCutBetweenCharactersAndAnyOtherTextAtTheWidth) {
    const std::pair<std::string, std::string> cases[] = {
        {"一二三四", "一二三"},
        {"a一二三", "a一二三"},
        {"ab一二三", "ab一二"},
        {"1234567😀", "1234567"},
        {"a\xce\xaf\xcd\xd0\xb1\xbb\xbe\xdc\xbe\xf8", "a\xce\xaf\xcd\xd0\xb1\xbb\xbe\xdc\xbe"},
        {"一二三四\xff", "一二三\xe5"},
    };
    for (const auto& [text, tenBytesAtMost] : cases) {
        CLoginResponse response;
        response.brokerId = text;
        EXPECT_EQ(toCThostFtdcRspUserLoginField(response).BrokerID, tenBytesAtMost);
    }
}

TEST(CtpStructures, DatasAreNumberedAndAFullArrayStopsAtItsWidth) {
    std::vector<CThostFtdcTradeField> trades(2);
    std::memset(trades[1].InstrumentID, 'i', sizeof trades[1].InstrumentID);
    std::strcpy(trades[1].OrderRef, "neighbour");
    bson::BSONObjBuilder out;
    KD::appendDatas(out, trades);
    EXPECT_THAT(out.obj(), IsDocument(BSON("datas" << BSON_ARRAY(written(trades[0]) << written(trades[1])))));
    EXPECT_EQ(written(trades[1])["InstrumentID"].str(), std::string(31, 'i'));
}

}  // namespace
}  // namespace test
