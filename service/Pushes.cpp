// Relays the host's events: an account's records to its CTP clients, raw documents to every client.

#include <optional>

#include "ctp/SfitTranslator.h"
#include "service/BsonReads.h"
#include "service/CtpBsonWriter.h"
#include "service/Host.h"
#include "service/QuinbarService.h"
#include "service/Texts.h"

using namespace qzservice;

namespace KD {
namespace {

struct CtpPush {
    const char* function;
    bson::BSONObj param;
    bson::BSONObj error;
};

template <class Record, class Field>
std::optional<CtpPush> reportPush(const char* function, const IData& data, Field (*convert)(const Record&)) {
    const auto* record = dynamic_cast<const Record*>(&data);
    if (!record) {
        return std::nullopt;
    }
    return CtpPush{function, toParamDocument(convert(*record)), {}};
}

template <class Record, class Field>
std::optional<CtpPush> errorPush(const char* function, const IData& data) {
    const auto* record = dynamic_cast<const Record*>(&data);
    if (!record) {
        return std::nullopt;
    }
    Field request{};
    CThostFtdcRspInfoField info{};
    translate(*record, request, info);
    return CtpPush{function, toParamDocument(request), toErrorDocument(info)};
}

// Empty for a record that CTP has no callback for.
std::optional<CtpPush> toPush(const IData& record) {
    switch (getRecordTypeId(record.getStructDes())) {
        case COrderDetail::kTypeId:
            return reportPush(text::kOnRtnOrder, record, toCThostFtdcOrderField);
        case CDealDetail::kTypeId:
            return reportPush(text::kOnRtnTrade, record, toCThostFtdcTradeField);
        case COrderError::kTypeId:
            return errorPush<COrderError, CThostFtdcInputOrderField>(text::kOnErrRtnOrderInsert, record);
        case CCancelError::kTypeId:
            return errorPush<CCancelError, CThostFtdcOrderActionField>(text::kOnErrRtnOrderAction, record);
        default:
            return std::nullopt;
    }
}

bool isRelayEnabled() {
    const CUserConfig* config = getUserConfig();
    const auto user = config ? config->getUserInfo() : nullptr;
    return user && user->userInfo && user->userInfo->pushEnabled;
}

}  // namespace

void CQuinbarService::slotInitDataFinish() {
    CTradeClient* tradeClient = CTradeClient::instance();
    if (!isRelayEnabled() || !tradeClient) {
        return;
    }
    // The signal may come again. Slots that are connected stay so: replacing them would lose the events in between.
    const std::lock_guard lock(m_relayMutex);
    if (!m_recordPushSlot.connected()) {
        m_recordPushSlot = tradeClient->recordPushSignal.connect(m_gate.guard(
            [this](AccountPtr account, DataPtr record) { onPushData(std::move(account), std::move(record)); }));
    }
    if (!m_rawPushSlot.connected()) {
        m_rawPushSlot = tradeClient->rawPushSignal.connect(m_gate.guard(
            [this](const AccountPtr& account, const bson::BSONObj& document) { onPushRaw(account, document); }));
    }
}

void CQuinbarService::onPushData(AccountPtr account, DataPtr record) {
    if (!account || account->brokerType != kBrokerFutures || !record) {
        return;
    }
    const boost::shared_lock lock(m_mutex);
    const auto push = toPush(*record);
    const auto receivers = m_accountConnections.find(account->getKey());
    if (!push || receivers == m_accountConnections.end()) {
        return;
    }
    for (const ConnectionPtr& connection : receivers->second) {
        push_pushRaw("", push->function, push->param, push->error, 0, true, connection, 0);
    }
}

void CQuinbarService::onPushRaw(AccountPtr, const bson::BSONObj& document) {
    std::string tag;
    std::string function;
    int requestId = 0;
    bson::BSONObj param;
    bson::BSONObj error;
    bool isLast = true;
    getBsonValue(document, "tag", tag);
    getBsonValue(document, "func", function);
    getBsonValue(document, "requestId", requestId);
    getBsonValue(document, "param", param);
    getBsonValue(document, "error", error);
    getBsonValue(document, "isLast", isLast);
    LOG_AT_LEVEL(utils::kLogDebug, "%1%, %2%, %3%", function, requestId, utils::toLogText(param));
    pushAll_pushRaw(std::move(tag), std::move(function), param, error, requestId, isLast);
}

}  // namespace KD
