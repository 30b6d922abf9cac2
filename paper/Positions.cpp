/*
 * Keeps running totals of opened and closed lots for each position and turns every change into two
 * fresh records. A change updates the totals first, then builds both records from them and puts
 * them into the account's store under the position's own key. An entry stays after its last lot is
 * closed, so its key is not given out again.
 */
#include "paper/Positions.h"

#include <boost/make_shared.hpp>

#include "host/utils/Numbers.h"

using namespace qzservice;
using utils::saturateToInt;

namespace paper {

long long Positions::held(const CPositionIdentity& identity) const {
    const auto found = m_positions.find(keyOf(identity));
    return found == m_positions.end() ? 0 : found->second.opened - found->second.closed;
}

std::pair<DataPtr, DataPtr> Positions::change(const CPositionIdentity& identity, long long volume, double price) {
    // The size is read before the insertion, so the first position gets store key 0 and the next
    // 1. For a known position the new value is dropped and its key and first identity stay.
    Position& position = m_positions.try_emplace(keyOf(identity), Position{m_positions.size(), identity}).first->second;
    (volume < 0 ? position.closed : position.opened) += std::abs(volume);
    // Opening 5 lots and then closing 2 leaves opened 5, closed 2 and size 3.
    const long long size = position.opened - position.closed;

    const auto detail = boost::make_shared<CPositionDetail>();
    static_cast<CPositionIdentity&>(*detail) = position.identity;
    detail->tradingDay = m_data.getTradingDay();
    detail->volume = saturateToInt(size);
    detail->positionVolume = size;
    detail->closeVolume = saturateToInt(position.closed);
    detail->openPrice = price;

    const auto statistics = boost::make_shared<CPositionStatics>();
    static_cast<CPositionIdentity&>(*statistics) = position.identity;
    statistics->position = saturateToInt(size);
    statistics->openVolume = saturateToInt(position.opened);
    statistics->openCost = statistics->positionCost = static_cast<double>(size) * price;

    CAccountData& store = *m_data.getAccountDataByKey(identity.account->getKey());
    store.put(CPositionDetail::kTypeId, position.storeKey, detail);
    store.put(CPositionStatics::kTypeId, position.storeKey, statistics);
    return {detail, statistics};
}

Positions::Key Positions::keyOf(const CPositionIdentity& identity) {
    // The account counts by address, so two info objects for the same account would be two
    // positions.
    return {identity.account.get(), identity.exchangeId, identity.instrumentId, identity.direction};
}

}  // namespace paper
