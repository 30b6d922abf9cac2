#pragma once

// What the host's trading core is asked to do.

#include <string>

#include "host/data/Market.h"
#include "host/data/Records.h"

namespace qzservice {

// One order of a batch. The meaning of orderOption, charOption and the pass-through fields is up to the host.
struct CCodeOrderParam : Record<530> {
    AccountPtr account;
    int hedgeFlag = kHedgeSpeculation;
    EOperationType operationType = kBuyToOpen;
    int orderType = 0;
    int orderOption = 0;
    CStockInfo stockInfo;
    EPriceType priceType{};
    double price = kUnsetDouble;
    long long passThrough3 = 0;
    long long passThrough4 = 0;
    int passThrough7 = 0;
    int unsetInt = 0;
    long long volume = 0;
    // The admissible prices.
    double bandLow = kUnsetDouble;
    double bandHigh = kUnsetDouble;
    // A price amount.
    double priceOffset = kUnsetDouble;
    int passThrough1 = 0;
    long long passThrough2 = 0;
    int passThrough6 = 0;
    // Both in the seconds of the host clock.
    int createTime = 0;
    int deadline = 0;
    int passThrough5 = 0;
    // The largest volume of one exchange order.
    int volumeLimit = kUnsetInt;
    std::string source;
    int charOption = 0;
    // The portfolio that the order closes.
    int portfolioKeyNumber = 0;
    std::string portfolioKeyText;

    // Equal for orders that may be merged into one.
    static std::string genKey(const AccountPtr& account, int hedgeFlag, const EOperationType& operationType,
                              const CStockInfo& stockInfo);
};

// The user's standing order settings.
struct COrderSetting {
    bool followsQuote = true;
};

struct CTaskOpRecord : Record<540> {
    static constexpr int kStop = 3;

    int operation = 0;
    int operateTime = 0;
    std::string operatorName;
    std::string remark;
};

// Tasks may be used from any thread.
class BaseTask {
public:
    virtual ~BaseTask() = default;
    // May be empty.
    virtual boost::shared_ptr<CTaskDetail> getTaskDetail() const = 0;
};

class TaskImp : public BaseTask {
public:
    virtual void handleOperation(boost::shared_ptr<CTaskOpRecord> operation) = 0;
};

using TaskPtr = boost::shared_ptr<TaskImp>;

}  // namespace qzservice

namespace KD {

// Fills an order by the user's settings. `price` serves where they take none from the quote, which may be empty.
void orderSettingToParam(const qzservice::COrderSetting& setting, qzservice::CCodeOrderParam& order,
                         qzservice::EOperationType operationType, long long volume, double price,
                         const boost::shared_ptr<qzservice::CPriceData>& quote);

}  // namespace KD
