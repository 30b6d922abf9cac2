#pragma once

#include <string>
#include <utility>
#include <vector>

#include <boost/function.hpp>

#include "host/data/AccountData.h"
#include "host/data/Orders.h"
#include "host/utils/Singleton.h"

namespace qzservice {

// The host's stores. Any thread may use it.
class IDataCenter {
public:
    using Callback = boost::function<void(DataPtr)>;
    // Letting it go ends the subscription, but does not wait for a callback that is running.
    using Subscription = boost::shared_ptr<void>;

    virtual ~IDataCenter() = default;

    // Empty if there is none. The empty key names the store of the records that belong to no account.
    virtual const StorePtr& getAccountDataByKey(const std::string& accountKey) const = 0;
    // Calls back on a host thread for each new or changed record of the type. A key that is not empty narrows that to
    // one account's records, or to those with that getKey().
    virtual Subscription subscribeData(const std::string& accountKey, int typeId, const std::string& recordKey,
                                       Callback callback) = 0;
    virtual const std::string& getTradingDay() const = 0;
    virtual std::string getExchangeTradingDay(const std::string& exchange) const = 0;
    // In the host's order.
    virtual const std::vector<StorePtr>& getAllAccountData() const = 0;
    // The user's own records, such as portfolios. Never empty.
    virtual const StorePtr& getUserData() const = 0;
};

// Any thread may use it.
class ITaskCenter {
public:
    virtual ~ITaskCenter() = default;
    virtual std::vector<TaskPtr> getAllTasks() const = 0;
};

class TraderCenter : public utils::CManualSingletonT<TraderCenter> {
public:
    TraderCenter(boost::shared_ptr<IDataCenter> dataCenter, boost::shared_ptr<ITaskCenter> taskCenter)
        : m_dataCenter(std::move(dataCenter)), m_taskCenter(std::move(taskCenter)) {}

    const boost::shared_ptr<IDataCenter>& getDataCenter() const { return m_dataCenter; }
    const boost::shared_ptr<ITaskCenter>& getTaskCenter() const { return m_taskCenter; }

private:
    const boost::shared_ptr<IDataCenter> m_dataCenter;
    const boost::shared_ptr<ITaskCenter> m_taskCenter;
};

}  // namespace qzservice
