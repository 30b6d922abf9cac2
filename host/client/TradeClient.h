#pragma once

#include <string>
#include <vector>

#include <boost/signals2/signal.hpp>

#include "host/client/Batches.h"
#include "host/utils/Singleton.h"

namespace KD {

// The host's trading core. Any thread may call it. A completion is called exactly once, on any thread, and before any
// notification of what it reports. The unnamed arguments are options of the host's own.
class CTradeClient : public utils::CManualSingletonT<CTradeClient> {
public:
    using CancelCallback = boost::function<void(const utils::QZError& outcome, bson::BSONObj result)>;
    using RawCallback = boost::function<void(bool ok, bson::BSONObj result)>;

    // The operation code of cancelCommand.
    static constexpr int kCancelOperation = 5;

    virtual ~CTradeClient() = default;

    // The completion is called whether the batch is placed or refused.
    virtual bool placeCommands(const boost::shared_ptr<CPlaceCommandParameter>& batch) = 0;
    // False when the batch is refused at once; the completion is then never called.
    virtual bool placeTasks(boost::shared_ptr<CPlaceTasksParameter> batch, bool) = 0;
    // One volume for each account, or a list of another length and the reason in `split.error`.
    virtual std::vector<long long> splitEntrusts(CSplitEntrustParameter& split) = 0;
    virtual std::vector<qzservice::TaskPtr> getTasks() const = 0;
    // The completion may be empty.
    virtual void cancelCommand(int commandId, const int& operation, std::string userName, std::string remark,
                               std::string tradingDay, CancelCallback completion, bool) = 0;
    virtual void sendRawRequest(const qzservice::AccountPtr& account, const bson::BSONObj& request,
                                const RawCallback& completion, bool, int) = 0;

    // The stores hold their initial data.
    boost::signals2::signal<void()> initDataFinishSignal;
    // An account has a new or changed record.
    boost::signals2::signal<void(qzservice::AccountPtr, qzservice::DataPtr)> recordPushSignal;
    // A document for the gateway's clients: {tag, func, requestId, param, error, isLast}, each optional.
    boost::signals2::signal<void(const qzservice::AccountPtr&, const bson::BSONObj&)> rawPushSignal;
};

}  // namespace KD
