#pragma once

#include <map>
#include <string>
#include <tuple>

#include "host/data/DataCenter.h"

namespace paper {

// What the accounts hold: one position for each account, instrument and side, kept in the account's store as a detail
// and as statistics. For one thread at a time.
class Positions {
public:
    explicit Positions(const qzservice::CDataCenter& data) : m_data(data) {}

    long long held(const qzservice::CPositionIdentity& identity) const;

    // Opens `volume` lots at `price`, or closes them if it is negative. Gives the two new records.
    std::pair<qzservice::DataPtr, qzservice::DataPtr> change(const qzservice::CPositionIdentity& identity,
                                                             long long volume, double price);

private:
    using Key = std::tuple<const qzservice::CAccountInfo*, std::string, std::string, int>;

    struct Position {
        std::uint64_t storeKey = 0;
        // As first opened.
        qzservice::CPositionIdentity identity;
        long long opened = 0;
        long long closed = 0;
    };

    static Key keyOf(const qzservice::CPositionIdentity& identity);

    const qzservice::CDataCenter& m_data;
    std::map<Key, Position> m_positions;
};

}  // namespace paper
