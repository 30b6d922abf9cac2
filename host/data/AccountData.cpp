#include "host/data/AccountData.h"

namespace qzservice {

std::vector<DataPtr> CAccountData::getVector(int typeId) const {
    const boost::unique_lock lock(m_mutex);
    const RecordMap& records = getTypeMap(m_records, typeId);
    std::vector<DataPtr> result;
    result.reserve(records.size());
    for (const auto& [key, record] : records) {
        result.push_back(record);
    }
    return result;
}

CAccountData::RecordMap CAccountData::getMapData(int typeId) const {
    const boost::unique_lock lock(m_mutex);
    return getTypeMap(m_records, typeId);
}

void CAccountData::put(int typeId, std::uint64_t key, DataPtr record) {
    const boost::unique_lock lock(m_mutex);
    RecordMap& records = m_records[typeId];
    // Keys mostly ascend, and then the hint saves the search.
    records.insert_or_assign(records.end(), key, std::move(record));
}

bool CAccountData::remove(int typeId, std::uint64_t key) {
    const boost::unique_lock lock(m_mutex);
    return m_records[typeId].erase(key) != 0;
}

const CAccountData::RecordMap& CAccountData::getTypeMap(const RecordsByType& records, const int& typeId) {
    static const RecordMap kNoRecords;
    const auto found = records.find(typeId);
    return found == records.end() ? kNoRecords : found->second;
}

}  // namespace qzservice
