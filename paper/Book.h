#pragma once

#include <deque>
#include <string>
#include <vector>

#include "host/data/DataCenter.h"
#include "paper/Config.h"
#include "paper/Market.h"
#include "paper/Positions.h"

namespace paper {

// The error id of everything that the paper host refuses.
constexpr int kRefused = 300000;
constexpr char kNothingToCancel[] = "the command is not running";

// The records that have changed, in order, each with its account if it has one.
struct Change {
    qzservice::AccountPtr account;
    qzservice::DataPtr record;
};
using Changes = std::vector<Change>;

// The paper host's trading rules, and the writer of the stores. Each batch becomes one command and one task. An order
// is refused, fills whole at the instrument's price, or rests until its command is cancelled.
//
// For one thread at a time, except for draft(). Everything is stored when a call returns; telling others of `changes`
// is up to the caller.
class Book {
public:
    struct Order {
        boost::shared_ptr<qzservice::COrderDetail> record;
        std::uint64_t number = 0;
        // Why it cannot trade, if so.
        const char* refusal = nullptr;
        // Unset unless it reaches the instrument's price.
        double fillPrice = qzservice::kUnsetDouble;
    };

    struct Command {
        boost::shared_ptr<qzservice::CCommandInfo> info;
        boost::shared_ptr<qzservice::COrderCommand> record;
        boost::shared_ptr<qzservice::CTaskDetail> task;
        std::vector<Order> orders;
    };

    // Opens the accounts, with their funds and holdings.
    Book(const Config& config, qzservice::CDataCenter& data, const Market& market);

    // All of a placement that does not depend on other orders, so that threads can do it side by side.
    Command draft(const std::vector<qzservice::CCodeOrderParam>& orders, const std::string& remark) const;
    // Gives the command id; they count up from 1.
    int place(Command drafted, Changes& changes);
    // False when the command is unknown or has ended.
    bool cancel(int commandId, Changes& changes);

    const boost::shared_ptr<qzservice::CTaskDetail>& taskOf(int commandId) const {
        return m_commands[commandId - 1].task;
    }

private:
    void openAccount(const Account& account);
    void openPortfolio(const Portfolio& portfolio);

    Order draftOrder(const qzservice::CCodeOrderParam& param) const;
    void enter(Order& order, Changes& changes);
    void fill(Order& order, Changes& changes);
    void settle(Command& command, Changes& changes);
    void store(const qzservice::AccountPtr& account, std::uint64_t key, const qzservice::DataPtr& record);
    void publish(const qzservice::AccountPtr& account, std::uint64_t key, const qzservice::DataPtr& record,
                 Changes& changes);

    qzservice::CDataCenter& m_data;
    const Market& m_market;
    Positions m_positions;
    // By command id less one.
    std::deque<Command> m_commands;
    std::uint64_t m_lastOrderNumber = 0;
};

}  // namespace paper
