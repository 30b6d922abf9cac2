#pragma once

// The host's records as CTP structures. The functions keep no state and cannot fail: a text that is too long is cut,
// and a member with no source stays zero. Where a record's command carries an interface id, the client's own numbers
// take the place of the host's.

#include "ctp/InterfaceId.h"
#include "ctp/Structures.h"
#include "host/data/Records.h"
#include "host/rpc/Messages.h"
#include "host/utils/Export.h"

QUINBAR_EXPORT CThostFtdcOrderField toCThostFtdcOrderField(const qzservice::CFtOrderDetail& order);
QUINBAR_EXPORT CThostFtdcTradeField toCThostFtdcTradeField(const qzservice::CFtDealDetail& deal);

// The host's entrust status as a CTP OrderStatus character.
QUINBAR_EXPORT int toSfitEntrustStatus(int entrustStatus);

QUINBAR_EXPORT CThostFtdcTradingAccountField toCThostFtdcTradingAccountField(const qzservice::CAccountDetail& detail);
QUINBAR_EXPORT CThostFtdcTradingAccountField toCThostFtdcTradingAccountField(const qzservice::CFtAccountDetail& detail);

QUINBAR_EXPORT CThostFtdcInvestorPositionDetailField
toCThostFtdcInvestorPositionDetailField(const qzservice::CPositionDetail& position);
QUINBAR_EXPORT CThostFtdcInvestorPositionDetailField
toCThostFtdcInvestorPositionDetailField(const qzservice::CFtPositionDetail& position);
QUINBAR_EXPORT CThostFtdcInvestorPositionField
toCThostFtdcInvestorPositionField(const qzservice::CPositionStatics& position);

QUINBAR_EXPORT CThostFtdcRspUserLoginField toCThostFtdcRspUserLoginField(const qzservice::CLoginResponse& response);

// These three write only the members that the record has a value for, and leave the others as the caller set them.
QUINBAR_EXPORT void translate(const qzservice::COrderError& error, CThostFtdcInputOrderField& order,
                              CThostFtdcRspInfoField& info);
QUINBAR_EXPORT void translate(const qzservice::CCancelError& error, CThostFtdcOrderActionField& action,
                              CThostFtdcRspInfoField& info);
QUINBAR_EXPORT void translate(const qzservice::CExchangeStatus& status, CThostFtdcInstrumentStatusField& field);
