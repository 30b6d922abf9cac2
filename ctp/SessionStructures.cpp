// The login answer and the status of an instrument.

#include "ctp/Conversion.h"
#include "ctp/SfitTranslator.h"

using ctp::assign;

namespace {

// The host keeps no source for these; clients always get the same values.
constexpr std::string_view kSettlementGroup = "1";
constexpr int kTradingSegment = 4;
constexpr char kEnteredAutomatically = '1';

}  // namespace

// Copies the host's login answer member by member. The front and session numbers matter beyond the
// login, since a full interface id ends with the same pair.
CThostFtdcRspUserLoginField toCThostFtdcRspUserLoginField(const qzservice::CLoginResponse& response) {
    CThostFtdcRspUserLoginField field{};
    assign(field.TradingDay, response.tradingDay);
    assign(field.LoginTime, response.loginTime);
    assign(field.BrokerID, response.brokerId);
    assign(field.UserID, response.userId);
    assign(field.SystemName, response.systemName);
    field.FrontID = response.frontId;
    field.SessionID = response.sessionId;
    // The highest order reference is text in CTP, so it is copied as text and not converted to a
    // number.
    assign(field.MaxOrderRef, response.maxOrderRef);
    assign(field.SHFETime, response.shfeTime);
    assign(field.DCETime, response.dceTime);
    assign(field.CZCETime, response.czceTime);
    assign(field.FFEXTime, response.ffexTime);
    return field;
}

// Does not clear the structure first, so a caller who wants zeros in the members not named here
// must pass a zeroed one.
void translate(const qzservice::CExchangeStatus& status, CThostFtdcInstrumentStatusField& field) {
    assign(field.ExchangeID, status.exchangeId);
    assign(field.ExchangeInstID, status.instrumentId);
    assign(field.SettlementGroupID, kSettlementGroup);
    // Falls back to the other id when the first is empty, while ExchangeInstID above does not:
    // with "" and "X1", InstrumentID is "X1" and ExchangeInstID is empty.
    assign(field.InstrumentID, status.instrumentId.empty() ? status.altInstrumentId : status.instrumentId);
    // The status code is passed on as it is, with no table between the host's values and CTP's.
    field.InstrumentStatus = ctp::lowByte(status.instrumentStatus);
    field.TradingSegmentSN = kTradingSegment;
    assign(field.EnterTime, status.enterTime);
    field.EnterReason = kEnteredAutomatically;
}
