#pragma once

// What the host knows of accounts and of what they trade and hold. Directions, flags, statuses and types are characters
// held in ints. appendElements writes a record as clients see it, keyed by the field names.

#include <map>
#include <string>
#include <vector>

#include "host/data/Data.h"
#include "host/utils/Bson.h"

namespace qzservice {

enum EYBBrokerType : int { kBrokerFutures = 1, kBrokerStock = 2 };

// The `direction` of an order or a deal, and of the position that it opens.
constexpr int kDirectionLong = '0';
constexpr int kDirectionShort = '1';

constexpr int kHedgeSpeculation = '1';

// The `orderStatus` of an order.
enum EEntrustStatus : int {
    kEntrustQueueing = '2',
    kEntrustCancelling = '3',
    kEntrustPartlyCancelled = '5',
    kEntrustCancelled = '6',
    kEntrustPartlyFilled = '7',
    kEntrustFilled = '8',
    kEntrustRefused = '9',
};

struct CAccountInfo : Record<501> {
    EYBBrokerType brokerType = kBrokerFutures;
    std::string brokerId;
    std::string accountId;
    std::string secondaryAccountId;
    std::string secondaryAccountTag;

    // The id by which CTP clients know the account.
    const std::string& investorId() const { return secondaryAccountTag.empty() ? accountId : secondaryAccountId; }

    std::string getKey() const override;
    void appendElements(bson::BSONObjBuilder& out) const;
};

using AccountPtr = boost::shared_ptr<CAccountInfo>;

// The name by which strategy programs know the account.
inline std::string accountDisplayID(const AccountPtr& account) {
    return account->investorId();
}

enum EOrderCommandStatus : int {
    kCommandRefused = 1,
    kCommandRunning = 2,
    kCommandCancelled = 3,
    kCommandDone = 4,
    kCommandStopped = 5,
};

struct COrderCommandHelper {
    static bool isEnd(EOrderCommandStatus status);
};

struct COrderCommand : Record<535> {
    int commandId = 0;
    EOrderCommandStatus status = kCommandRunning;
    std::string remark;

    void appendElements(bson::BSONObjBuilder& out) const;
};

// The command behind an order, a deal or an error. For a CTP client's order the remark is the interface id.
struct CCommandInfo {
    int commandId = 0;
    std::string remark;

    void appendElements(bson::BSONObjBuilder& out) const;
};

struct CTaskInfo {
    // The task's number; for a CTP client's order, the interface id.
    std::string remark;
};

struct CTaskDetail : Record<541> {
    static constexpr int kRunning = 3;
    static constexpr int kStopping = 7;
    // This status and every higher one.
    static constexpr int kEnded = 8;

    int status = kRunning;
    std::string message;
    boost::shared_ptr<CTaskInfo> taskInfo;
};

// What an order and its deals have in common.
struct COrderIdentity {
    AccountPtr account;
    boost::shared_ptr<CCommandInfo> commandInfo;
    std::string exchangeId;
    std::string instrumentId;
    std::string orderSysId;
    int direction = 0;
    int offsetFlag = 0;
    int hedgeFlag = 0;
};

// How the exchange of a futures order or deal has booked it.
struct CFtBooking {
    std::string participantId;
    std::string clientId;
    std::string traderId;
    std::string orderLocalId;
    std::string clearingPartId;
    std::string businessUnit;
    std::string tradingDay;
    int sequenceNo = 0;
    int settlementId = 0;
    int brokerOrderSeq = 0;
};

struct COrderDetail : Record<542>, COrderIdentity {
    int sessionId = 0;
    int frontId = 0;
    std::string orderRef;
    int orderPriceType = 0;
    double limitPrice = 0;
    int volumeTotalOriginal = 0;
    int orderSubmitStatus = 0;
    int orderStatus = 0;
    int volumeTraded = 0;
    int volumeTotal = 0;
    std::string insertDate;
    std::string insertTime;

    virtual void appendElements(bson::BSONObjBuilder& out) const;
};

struct CFtOrderDetail : COrderDetail, CFtBooking {
    int timeCondition = 0;
    int volumeCondition = 0;
    int contingentCondition = 0;
    int forceCloseReason = 0;
    int orderSource = 0;
    int orderType = 0;
    int minVolume = 0;
    int isAutoSuspend = 0;
    int requestId = 0;
    int installId = 0;
    int notifySequence = 0;
    int userForceClose = 0;
    double stopPrice = 0;
    std::string gtdDate;
    std::string exchangeInstId;
    std::string activeTime;
    std::string suspendTime;
    std::string updateTime;
    std::string cancelTime;
    std::string activeTraderId;
    std::string userProductInfo;
    std::string statusMsg;
    std::string activeUserId;
    std::string relativeOrderSysId;

    void appendElements(bson::BSONObjBuilder& out) const override;
};

struct CDealDetail : Record<544>, COrderIdentity {
    std::string tradeId;
    double price = 0;
    int volume = 0;
    std::string tradeDate;
    std::string tradeTime;

    virtual void appendElements(bson::BSONObjBuilder& out) const;
};

struct CFtDealDetail : CDealDetail, CFtBooking {
    int tradingRole = 0;
    int tradeType = 0;
    int priceSource = 0;
    int tradeSource = 0;

    void appendElements(bson::BSONObjBuilder& out) const override;
};

struct CAccountDetail : Record<543> {
    AccountPtr account;
    double frozenMargin = 0;
    double frozenCash = 0;
    double frozenCommission = 0;
    double preBalance = 0;
    double balance = 0;
    double available = 0;
    double commission = 0;
    double positionProfit = 0;
    double closeProfit = 0;
    double cashIn = 0;
    double currMargin = 0;
    double deposit = 0;
    double withdraw = 0;
    double preCredit = 0;
    double preMortgage = 0;
    double mortgage = 0;
    double credit = 0;
    std::string tradingDay;

    virtual void appendElements(bson::BSONObjBuilder& out) const;
};

struct CFtAccountDetail : CAccountDetail {
    double preDeposit = 0;
    double preMargin = 0;
    double interestBase = 0;
    double interest = 0;
    double withdrawQuota = 0;
    double reserve = 0;
    double exchangeMargin = 0;
    double deliveryMargin = 0;
    double exchangeDeliveryMargin = 0;
    int settlementId = 0;
    std::string futuresTradingDay;

    void appendElements(bson::BSONObjBuilder& out) const override;
};

// What tells one position from another.
struct CPositionIdentity {
    AccountPtr account;
    std::string exchangeId;
    std::string instrumentId;
    int direction = 0;
    int hedgeFlag = 0;
    // Opened on the current trading day.
    bool isToday = false;
};

struct CPositionDetail : Record<545>, CPositionIdentity {
    std::string extraText2;
    std::string openDate;
    std::string tradeId;
    std::string tradingDay;
    // The size of a futures position, and of a stock position.
    int volume = 0;
    long long positionVolume = 0;
    int closeVolume = 0;
    double openPrice = 0;
    double margin = 0;
    double settlementPrice = 0;
    double lastSettlementPrice = 0;
    double closeAmount = 0;
};

struct CFtPositionDetail : CPositionDetail {
    int settlementId = 0;
    int tradeType = 0;
    std::string combInstrumentId;
    double closeProfitByDate = 0;
    double closeProfitByTrade = 0;
    double positionProfitByDate = 0;
    double positionProfitByTrade = 0;
    double exchMargin = 0;
    double marginRateByMoney = 0;
    double marginRateByVolume = 0;
};

struct CPositionStatics : Record<547>, CPositionIdentity {
    int position = 0;
    int openVolume = 0;
    double openCost = 0;
    double positionCost = 0;
    double positionProfit = 0;
    double useMargin = 0;
    double commission = 0;
    double frozenMargin = 0;
    double frozenCommission = 0;

    void appendElements(bson::BSONObjBuilder& out) const;
};

// Why an order or a cancel was refused.
struct CRefusal {
    AccountPtr account;
    boost::shared_ptr<CCommandInfo> commandInfo;
    int errorId = 0;
    std::string errorMsg;
};

struct COrderError : Record<556>, CRefusal {};
struct CCancelError : Record<557>, CRefusal {};

struct CExchangeStatus : Record<560> {
    std::string exchangeId;
    int instrumentStatus = 0;
    std::string enterTime;
    std::string instrumentId;
    // Stands in for an empty instrumentId.
    std::string altInstrumentId;
};

struct CPortfolio : Record<594> {
    std::map<std::string, DataPtr> positions;
    int subType = 0;

    // The key of a portfolio in the user's store.
    static long long genHashKey(int keyNumber, const std::string& keyText, long long seed);
};

}  // namespace qzservice
