// Queries of CTP clients, answered as arrays of CTP structures.

#include "ctp/SfitTranslator.h"
#include "service/CtpBsonWriter.h"
#include "service/Host.h"
#include "service/MessageWindow.h"
#include "service/QuinbarService.h"

using namespace qzservice;

namespace KD {
namespace {

enum QueryType : int { kOrders = 0, kTrades = 1, kPositionDetails = 4, kTradingAccount = 5, kPositions = 6 };

// One structure for each record of the type; a record of another class gives a zero-filled one.
template <class Record, class Field>
std::vector<Field> convertAll(const CAccountData& store, Field (*convert)(const Record&)) {
    const std::vector<DataPtr> records = store.getVector(Record::kTypeId);
    std::vector<Field> fields(records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (const auto* record = dynamic_cast<const Record*>(records[i].get())) {
            fields[i] = convert(*record);
        }
    }
    return fields;
}

std::vector<CThostFtdcTradingAccountField> tradingAccounts(const CAccountData& store, const CAccountInfo& account) {
    auto fields = convertAll<CAccountDetail>(store, toCThostFtdcTradingAccountField);
    if (!account.secondaryAccountTag.empty()) {
        // These belong to the main account, and a secondary one does not get to see them.
        for (CThostFtdcTradingAccountField& field : fields) {
            field.PreDeposit = field.PreMargin = field.InterestBase = field.Interest = field.WithdrawQuota = 0;
            field.Reserve = field.ExchangeMargin = field.DeliveryMargin = field.ExchangeDeliveryMargin = 0;
        }
    }
    return fields;
}

template <class Field>
bson::BSONObj toDatasDocument(const std::vector<Field>& fields) {
    bson::BSONObjBuilder out;
    appendDatas(out, fields);
    return out.obj();
}

}  // namespace

bool CQuinbarService::queryFromDll(std::string brokerId, std::string userId, int queryType, QZError& error,
                                   bson::BSONObj& result, long long, ConnectionPtr connection) {
    LOG_AT_LEVEL(utils::kLogInfo, "%1%, %2%, %3%, %4%", brokerId, userId, queryType, connection.get());
    const AccountPtr account = getAccountInfo(brokerId, userId, connection);
    const StorePtr store = host::storeOf(account);
    if (!store) {
        return fail(error, ErrorId::Rejected, text::kAccountNotFound);
    }
    if (!store->initialized()) {
        return fail(error, ErrorId::Rejected, text::kAccountNotInitialized);
    }
    if (!findSession(account->getKey(), connection)) {
        return fail(error, ErrorId::NotLoggedIn, text::kNotLoggedIn);
    }

    switch (queryType) {
        case kOrders:
            result = toDatasDocument(convertAll(*store, toCThostFtdcOrderField));
            break;
        case kTrades:
            result = toDatasDocument(convertAll(*store, toCThostFtdcTradeField));
            break;
        case kPositionDetails:
            result = toDatasDocument(convertAll<CPositionDetail>(*store, toCThostFtdcInvestorPositionDetailField));
            break;
        case kTradingAccount:
            result = toDatasDocument(tradingAccounts(*store, *account));
            break;
        case kPositions:
            result = toDatasDocument(convertAll(*store, toCThostFtdcInvestorPositionField));
            break;
        default:
            // Clients ask for types that the host has no records of, and expect no error.
            break;
    }
    return kAnswerNow;
}

}  // namespace KD
