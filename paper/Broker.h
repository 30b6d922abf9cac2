#pragma once

#include <vector>

#include "host/client/TradeClient.h"
#include "paper/Book.h"
#include "paper/BriefMutex.h"
#include "paper/HostThread.h"

namespace paper {

// The trade client. Any thread may call it: it books a request before it returns, and reports on the host thread.
class Broker : public KD::CTradeClient {
public:
    Broker(const Config& config, qzservice::CDataCenter& data, const Market& market, HostThread& thread);

    bool placeCommands(const boost::shared_ptr<KD::CPlaceCommandParameter>& batch) override;
    bool placeTasks(boost::shared_ptr<KD::CPlaceTasksParameter> batch, bool) override;
    std::vector<long long> splitEntrusts(KD::CSplitEntrustParameter& split) override;
    std::vector<qzservice::TaskPtr> getTasks() const override;
    void cancelCommand(int commandId, const int& operation, std::string userName, std::string remark,
                       std::string tradingDay, CancelCallback completion, bool) override;
    void sendRawRequest(const qzservice::AccountPtr& account, const bson::BSONObj& request,
                        const RawCallback& completion, bool, int) override;

private:
    class Task;

    bool removePortfolioOf(const qzservice::CCodeOrderParam& order);
    template <class Batch, class Complete>
    void place(const Batch& batch, Complete complete);
    // Call with m_mutex held, so that events are queued in the order in which they happened.
    template <class Complete>
    void report(Complete complete, Changes changes);

    qzservice::CDataCenter& m_data;
    HostThread& m_thread;

    mutable BriefMutex m_mutex;
    // Both guarded by m_mutex.
    Book m_book;
    std::vector<qzservice::TaskPtr> m_tasks;
};

}  // namespace paper
