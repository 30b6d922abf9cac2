#include "host/data/DataCenter.h"

#include <boost/make_shared.hpp>

namespace qzservice {
namespace {

std::string keyOf(const AccountPtr& account) {
    return account ? account->getKey() : std::string();
}

}  // namespace

CDataCenter::CDataCenter(std::string tradingDay)
    : m_tradingDay(std::move(tradingDay)), m_userData(boost::make_shared<CAccountData>()) {}

StorePtr CDataCenter::addStore(const AccountPtr& account) {
    const auto store = boost::make_shared<CAccountData>(account);
    m_stores.push_back(store);
    m_storesByKey[keyOf(account)] = store;
    return store;
}

void CDataCenter::notify(const AccountPtr& account, const DataPtr& record) const {
    m_changed(account, record);
}

const StorePtr& CDataCenter::getAccountDataByKey(const std::string& accountKey) const {
    static const StorePtr kNoStore;
    const auto found = m_storesByKey.find(accountKey);
    return found == m_storesByKey.end() ? kNoStore : found->second;
}

IDataCenter::Subscription CDataCenter::subscribeData(const std::string& accountKey, int typeId,
                                                     const std::string& recordKey, Callback callback) {
    return boost::make_shared<boost::signals2::scoped_connection>(m_changed.connect([=](const AccountPtr& account,
                                                                                        const DataPtr& record) {
        if (getRecordTypeId(record->getStructDes()) == typeId && (accountKey.empty() || accountKey == keyOf(account)) &&
            (recordKey.empty() || recordKey == record->getKey())) {
            callback(record);
        }
    }));
}

}  // namespace qzservice
