#pragma once

#include <map>
#include <string>
#include <vector>

#include <boost/signals2/signal.hpp>

#include "host/data/TraderCenter.h"

namespace qzservice {

// A data centre in memory, for one trading day on every exchange.
// Add the stores before other threads look; after that any thread may use it.
class CDataCenter : public IDataCenter {
public:
    explicit CDataCenter(std::string tradingDay);

    // The account may be empty, for the store of the records that belong to none.
    StorePtr addStore(const AccountPtr& account);
    // Tells the subscribers of a new or changed record, on the calling thread.
    void notify(const AccountPtr& account, const DataPtr& record) const;

    const StorePtr& getAccountDataByKey(const std::string& accountKey) const override;
    Subscription subscribeData(const std::string& accountKey, int typeId, const std::string& recordKey,
                               Callback callback) override;
    const std::string& getTradingDay() const override { return m_tradingDay; }
    std::string getExchangeTradingDay(const std::string&) const override { return m_tradingDay; }
    const std::vector<StorePtr>& getAllAccountData() const override { return m_stores; }
    const StorePtr& getUserData() const override { return m_userData; }

private:
    const std::string m_tradingDay;
    const StorePtr m_userData;
    std::vector<StorePtr> m_stores;
    std::map<std::string, StorePtr> m_storesByKey;
    boost::signals2::signal<void(const AccountPtr&, const DataPtr&)> m_changed;
};

}  // namespace qzservice
