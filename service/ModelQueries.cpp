// Holdings and funds, for strategy programs.

#include "host/utils/Numbers.h"
#include "service/Host.h"
#include "service/MessageWindow.h"
#include "service/OrderBuilding.h"
#include "service/QuinbarService.h"

using namespace qzservice;

namespace KD {
namespace {

bool isAskedFor(const CPositionDetail& position, const CHoldingParam& query) {
    const bool otherSide = (query.direction == CHoldingParam::kLongOnly && position.direction == kDirectionShort) ||
                           (query.direction == CHoldingParam::kShortOnly && position.direction == kDirectionLong);
    return !otherSide && (query.instrumentCode.empty() || query.instrumentCode == position.instrumentId);
}

}  // namespace

bool CQuinbarService::holding(const CHoldingParam& query, QZError& error, int& total, long long, ConnectionPtr) {
    total = 0;
    const EYBBrokerType brokerType = brokerTypeOf(query.market);
    const AccountPtr account = getAccountInfo(brokerType, query.accountName);
    if (!account) {
        return refuse(error, ErrorId::NotFound, format(text::kNoAccountForHolding, query.accountName));
    }
    const StorePtr store = host::storeOf(account);
    if (!store) {
        return kAnswerNow;
    }

    long long sum = 0;
    for (const DataPtr& record : store->getVector(CPositionDetail::kTypeId)) {
        const auto position = boost::dynamic_pointer_cast<CPositionDetail>(record);
        if (position && isAskedFor(*position, query)) {
            sum += brokerType == kBrokerStock ? position->positionVolume : position->volume;
        }
    }
    total = utils::saturateToInt(sum);
    inform(format(text::kHoldingTotal, query.accountName, query.instrumentCode, query.direction, total));
    return kAnswerNow;
}

bool CQuinbarService::cash(int brokerType, std::string accountName, QZError& error, double& funds, long long,
                           ConnectionPtr) {
    funds = 0;
    const StorePtr store = host::storeOf(getAccountInfo(brokerType, accountName));
    const auto records = store ? store->getVector(CAccountDetail::kTypeId) : std::vector<DataPtr>();
    if (records.size() != 1) {
        return refuse(error, ErrorId::NotFound, format(text::kNoAccountForCash, accountName));
    }
    if (const auto detail = boost::dynamic_pointer_cast<CAccountDetail>(records.front())) {
        funds = detail->available;
    }
    return kAnswerNow;
}

}  // namespace KD
