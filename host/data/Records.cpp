#include "host/data/Records.h"

#include <functional>

#include "host/utils/Fields.h"

namespace qzservice {
namespace {

using utils::Field;

void appendIdentity(bson::BSONObjBuilder& out, const COrderIdentity& order) {
    writeFields(out, Field{"account", order.account}, Field{"commandInfo", order.commandInfo},
                Field{"exchangeId", order.exchangeId}, Field{"instrumentId", order.instrumentId},
                Field{"orderSysId", order.orderSysId}, Field{"direction", order.direction},
                Field{"offsetFlag", order.offsetFlag}, Field{"hedgeFlag", order.hedgeFlag});
}

void appendBooking(bson::BSONObjBuilder& out, const CFtBooking& booking) {
    writeFields(out, Field{"participantId", booking.participantId}, Field{"clientId", booking.clientId},
                Field{"traderId", booking.traderId}, Field{"orderLocalId", booking.orderLocalId},
                Field{"clearingPartId", booking.clearingPartId}, Field{"businessUnit", booking.businessUnit},
                Field{"tradingDay", booking.tradingDay}, Field{"sequenceNo", booking.sequenceNo},
                Field{"settlementId", booking.settlementId}, Field{"brokerOrderSeq", booking.brokerOrderSeq});
}

}  // namespace

std::string CAccountInfo::getKey() const {
    std::string key = std::to_string(brokerType);
    key.append("/").append(brokerId).append("/").append(accountId);
    if (!secondaryAccountTag.empty()) {
        key.append("/").append(secondaryAccountTag).append("/").append(secondaryAccountId);
    }
    return key;
}

bool COrderCommandHelper::isEnd(EOrderCommandStatus status) {
    return status == kCommandRefused || status == kCommandCancelled || status == kCommandDone ||
           status == kCommandStopped;
}

long long CPortfolio::genHashKey(int keyNumber, const std::string& keyText, long long seed) {
    const std::string key = std::to_string(seed) + "/" + std::to_string(keyNumber) + "/" + keyText;
    return static_cast<long long>(std::hash<std::string>()(key));
}

void CAccountInfo::appendElements(bson::BSONObjBuilder& out) const {
    writeFields(out, Field{"brokerType", brokerType}, Field{"brokerId", brokerId}, Field{"accountId", accountId},
                Field{"secondaryAccountId", secondaryAccountId}, Field{"secondaryAccountTag", secondaryAccountTag});
}

void COrderCommand::appendElements(bson::BSONObjBuilder& out) const {
    writeFields(out, Field{"commandId", commandId}, Field{"status", status}, Field{"remark", remark});
}

void CCommandInfo::appendElements(bson::BSONObjBuilder& out) const {
    writeFields(out, Field{"commandId", commandId}, Field{"remark", remark});
}

void COrderDetail::appendElements(bson::BSONObjBuilder& out) const {
    appendIdentity(out, *this);
    writeFields(out, Field{"sessionId", sessionId}, Field{"frontId", frontId}, Field{"orderRef", orderRef},
                Field{"orderPriceType", orderPriceType}, Field{"limitPrice", limitPrice},
                Field{"volumeTotalOriginal", volumeTotalOriginal}, Field{"orderSubmitStatus", orderSubmitStatus},
                Field{"orderStatus", orderStatus}, Field{"volumeTraded", volumeTraded},
                Field{"volumeTotal", volumeTotal}, Field{"insertDate", insertDate}, Field{"insertTime", insertTime});
}

void CFtOrderDetail::appendElements(bson::BSONObjBuilder& out) const {
    COrderDetail::appendElements(out);
    appendBooking(out, *this);
    writeFields(out, Field{"timeCondition", timeCondition}, Field{"volumeCondition", volumeCondition},
                Field{"contingentCondition", contingentCondition}, Field{"forceCloseReason", forceCloseReason},
                Field{"orderSource", orderSource}, Field{"orderType", orderType}, Field{"minVolume", minVolume},
                Field{"isAutoSuspend", isAutoSuspend}, Field{"requestId", requestId}, Field{"installId", installId},
                Field{"notifySequence", notifySequence}, Field{"userForceClose", userForceClose},
                Field{"stopPrice", stopPrice}, Field{"gtdDate", gtdDate}, Field{"exchangeInstId", exchangeInstId},
                Field{"activeTime", activeTime}, Field{"suspendTime", suspendTime}, Field{"updateTime", updateTime},
                Field{"cancelTime", cancelTime}, Field{"activeTraderId", activeTraderId},
                Field{"userProductInfo", userProductInfo}, Field{"statusMsg", statusMsg},
                Field{"activeUserId", activeUserId}, Field{"relativeOrderSysId", relativeOrderSysId});
}

void CDealDetail::appendElements(bson::BSONObjBuilder& out) const {
    appendIdentity(out, *this);
    writeFields(out, Field{"tradeId", tradeId}, Field{"price", price}, Field{"volume", volume},
                Field{"tradeDate", tradeDate}, Field{"tradeTime", tradeTime});
}

void CFtDealDetail::appendElements(bson::BSONObjBuilder& out) const {
    CDealDetail::appendElements(out);
    appendBooking(out, *this);
    writeFields(out, Field{"tradingRole", tradingRole}, Field{"tradeType", tradeType},
                Field{"priceSource", priceSource}, Field{"tradeSource", tradeSource});
}

void CAccountDetail::appendElements(bson::BSONObjBuilder& out) const {
    writeFields(out, Field{"account", account}, Field{"frozenMargin", frozenMargin}, Field{"frozenCash", frozenCash},
                Field{"frozenCommission", frozenCommission}, Field{"preBalance", preBalance}, Field{"balance", balance},
                Field{"available", available}, Field{"commission", commission}, Field{"positionProfit", positionProfit},
                Field{"closeProfit", closeProfit}, Field{"cashIn", cashIn}, Field{"currMargin", currMargin},
                Field{"deposit", deposit}, Field{"withdraw", withdraw}, Field{"preCredit", preCredit},
                Field{"preMortgage", preMortgage}, Field{"mortgage", mortgage}, Field{"credit", credit},
                Field{"tradingDay", tradingDay});
}

void CFtAccountDetail::appendElements(bson::BSONObjBuilder& out) const {
    CAccountDetail::appendElements(out);
    writeFields(out, Field{"preDeposit", preDeposit}, Field{"preMargin", preMargin},
                Field{"interestBase", interestBase}, Field{"interest", interest}, Field{"withdrawQuota", withdrawQuota},
                Field{"reserve", reserve}, Field{"exchangeMargin", exchangeMargin},
                Field{"deliveryMargin", deliveryMargin}, Field{"exchangeDeliveryMargin", exchangeDeliveryMargin},
                Field{"settlementId", settlementId}, Field{"futuresTradingDay", futuresTradingDay});
}

void CPositionStatics::appendElements(bson::BSONObjBuilder& out) const {
    writeFields(out, Field{"account", account}, Field{"exchangeId", exchangeId}, Field{"instrumentId", instrumentId},
                Field{"direction", direction}, Field{"hedgeFlag", hedgeFlag}, Field{"isToday", isToday},
                Field{"position", position}, Field{"openVolume", openVolume}, Field{"openCost", openCost},
                Field{"positionCost", positionCost}, Field{"positionProfit", positionProfit},
                Field{"useMargin", useMargin}, Field{"commission", commission}, Field{"frozenMargin", frozenMargin},
                Field{"frozenCommission", frozenCommission});
}

}  // namespace qzservice
