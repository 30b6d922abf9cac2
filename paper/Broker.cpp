/*
 * Books trade requests in a Book and tells of their outcome later, on the host thread. A batch is
 * drafted, booked under m_mutex, and its completion and changes are queued through report() before
 * the lock is let go, so callbacks run in the order of booking and no caller waits for one. A
 * batch that is refused up front never reaches the book. Each Task refers back to the Broker to
 * read or cancel its command, so the Broker must outlive the use of any task it has handed out.
 */
#include "paper/Broker.h"

#include <boost/make_shared.hpp>

#include "host/utils/Log.h"
#include "paper/Split.h"

using namespace qzservice;
using utils::QZError;

namespace paper {
namespace {

// The order client's batches have no completion, so this is all that tells of their refusal.
void logRefusal(const char* reason) {
    LOG_AT_LEVEL(utils::kLogInfo, "%1%", reason);
}

}  // namespace

// Stopping a task and cancelling its command come to the same.
class Broker::Task : public TaskImp {
public:
    Task(Broker& broker, int commandId) : m_broker(broker), m_commandId(commandId) {}

    // Takes m_mutex itself, and BriefMutex is not recursive, so this must not be called from code
    // that already holds it.
    boost::shared_ptr<CTaskDetail> getTaskDetail() const override {
        const std::lock_guard lock(m_broker.m_mutex);
        return m_broker.m_book.taskOf(m_commandId);
    }

    // Operations other than a stop are ignored. The empty completion means that a stop that comes
    // too late is not reported to anyone.
    void handleOperation(boost::shared_ptr<CTaskOpRecord> operation) override {
        if (operation->operation == CTaskOpRecord::kStop) {
            m_broker.cancelCommand(m_commandId, kCancelOperation, operation->operatorName, operation->remark, {}, {},
                                   false);
        }
    }

private:
    Broker& m_broker;
    const int m_commandId;
};

Broker::Broker(const Config& config, CDataCenter& data, const Market& market, HostThread& thread)
    : m_data(data), m_thread(thread), m_book(config, data, market) {}

// The completion runs before the notifications, so a caller has its command id before it hears of
// the records. A change without an account is notified but sends no push signal. The event runs
// after m_mutex is released, so a callback may call the Broker again.
template <class Complete>
void Broker::report(Complete complete, Changes changes) {
    m_thread.post([this, complete = std::move(complete), changes = std::move(changes)] {
        complete();
        for (const auto& [account, record] : changes) {
            m_data.notify(account, record);
            if (account) {
                recordPushSignal(account, record);
            }
        }
    });
}

template <class Batch, class Complete>
void Broker::place(const Batch& batch, Complete complete) {
    Book::Command command = m_book.draft(batch.orders, batch.remark);
    Changes changes;
    changes.reserve(batch.orders.size() + 2);
    const std::lock_guard lock(m_mutex);
    const int commandId = m_book.place(std::move(command), changes);
    // The lambda below copies the pointer, not the reference into m_tasks, so it stays good when a
    // later batch makes the vector grow.
    const TaskPtr& task = m_tasks.emplace_back(boost::make_shared<Task>(*this, commandId));
    report([complete = std::move(complete), commandId, task] { complete(commandId, task); }, std::move(changes));
}

// The callback is moved out of the batch, so a batch can be placed only once. A refusal returns
// false and still runs the completion, with command id 0.
bool Broker::placeCommands(const boost::shared_ptr<KD::CPlaceCommandParameter>& batch) {
    auto complete = [completion = std::move(batch->completionCallback)](const QZError& outcome, int commandId) {
        if (completion) {
            completion(outcome, commandId);
        }
    };
    const auto refuse = [&](const char* reason) {
        logRefusal(reason);
        m_thread.post([complete, reason] { complete({kRefused, reason}, 0); });
        return false;
    };
    if (batch->orders.empty()) {
        return refuse("the batch has no orders");
    }
    // Of two removals that race, only the one that takes the portfolio out may sell its positions.
    if (batch->commandType == KD::kPortfolioRemovalBatch && !removePortfolioOf(batch->orders.front())) {
        // Leaving before place() keeps the loser of the race from booking a second sale of the
        // same positions.
        return refuse("the portfolio is gone");
    }
    place(*batch, [complete = std::move(complete)](int commandId, const TaskPtr&) { complete({}, commandId); });
    return true;
}

// Only the first order of a batch is looked at, so all orders of a removal must belong to the same
// portfolio.
bool Broker::removePortfolioOf(const CCodeOrderParam& order) {
    return m_data.getUserData()->remove(CPortfolio::kTypeId,
                                        CPortfolio::genHashKey(order.portfolioKeyNumber, order.portfolioKeyText, 0));
}

bool Broker::placeTasks(boost::shared_ptr<KD::CPlaceTasksParameter> batch, bool) {
    if (batch->orders.empty()) {
        return false;
    }
    // Capturing the batch keeps it, and the callback inside it, alive until the event has run.
    place(*batch, [batch](int, const TaskPtr& task) { batch->completionCallback({task}); });
    return true;
}

std::vector<long long> Broker::splitEntrusts(KD::CSplitEntrustParameter& split) {
    std::vector<long long> volumes = splitByWeight(split.totalVolume, split.weights);
    // An empty result stands for refusal, and the sign of the volume tells which of the two
    // reasons applies.
    if (volumes.empty()) {
        split.error = {kRefused, split.totalVolume < 0 ? "the volume is negative" : "no account has a weight"};
    }
    return volumes;
}

std::vector<TaskPtr> Broker::getTasks() const {
    const std::lock_guard lock(m_mutex);
    return m_tasks;
}

void Broker::cancelCommand(int commandId, const int&, std::string, std::string, std::string, CancelCallback completion,
                           bool) {
    Changes changes;
    const std::lock_guard lock(m_mutex);
    // The outcome is settled under the lock and carried by value, so a later request cannot alter
    // what the completion is told.
    const QZError outcome = m_book.cancel(commandId, changes) ? QZError() : QZError(kRefused, kNothingToCancel);
    const auto complete = [completion = std::move(completion), outcome] {
        if (completion) {
            completion(outcome, {});
        }
    };
    report(complete, std::move(changes));
}

void Broker::sendRawRequest(const AccountPtr& account, const bson::BSONObj& request, const RawCallback& completion,
                            bool, int) {
    // The request may point into the caller's buffer, which can be gone when the event runs, so
    // getOwned() takes a copy. The request itself is handed back as the reply, and the book is not
    // touched.
    m_thread.post([this, account, request = request.getOwned(), completion] {
        completion(true, request);
        rawPushSignal(account, BSON("tag" << request["tag"] << "func" << request["function"] << "requestId"
                                          << request["requestId"]));
    });
}

}  // namespace paper
