#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <vector>

#include <boost/thread/lock_types.hpp>
#include <boost/thread/recursive_mutex.hpp>

#include "host/data/Records.h"

namespace qzservice {

// The records of one account, by type id and then by hash key. Any thread may use it. Reads come in key order and
// share the store's records.
class CAccountData {
public:
    using RecordMap = std::map<std::uint64_t, DataPtr>;
    using RecordsByType = std::map<int, RecordMap>;

    explicit CAccountData(AccountPtr account = {}) : m_account(std::move(account)) {}

    // Empty for a store of records that belong to no account.
    const AccountPtr& getAccountInfo() const { return m_account; }

    // True once the initial data are in.
    bool initialized() const { return m_initialized; }
    void markInitialized() { m_initialized = true; }

    std::vector<DataPtr> getVector(int typeId) const;
    RecordMap getMapData(int typeId) const;

    // Every record of T's type id; one of another class gives an empty pointer.
    template <class T>
    void getDatas(std::vector<boost::shared_ptr<T>>& result) const {
        const boost::unique_lock lock(m_mutex);
        const RecordMap& records = getTypeMap(m_records, T::kTypeId);
        result.clear();
        result.reserve(records.size());
        for (const auto& [key, record] : records) {
            result.push_back(boost::dynamic_pointer_cast<T>(record));
        }
    }

    // Adds the record, or replaces the one under its key.
    void put(int typeId, std::uint64_t key, DataPtr record);
    // True when the record was there.
    bool remove(int typeId, std::uint64_t key);

private:
    static const RecordMap& getTypeMap(const RecordsByType& records, const int& typeId);

    const AccountPtr m_account;
    std::atomic<bool> m_initialized{false};

    mutable boost::recursive_mutex m_mutex;
    // Guarded by m_mutex.
    RecordsByType m_records;
};

using StorePtr = boost::shared_ptr<CAccountData>;

}  // namespace qzservice
