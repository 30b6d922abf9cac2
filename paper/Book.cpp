/*
 * Turns batches of orders into commands, decides at once whether each order is refused, fills or
 * rests, and writes the resulting records to the stores. Work comes in two steps: draft() builds
 * the records and looks up prices without changing the book, then place() numbers them, checks
 * closing orders against the positions held, and fills what can trade. After the orders have been
 * entered or cancelled, settle() derives the state of the command and its task from them. Records
 * that were published are replaced by changed copies, and `changes` collects the news in the order
 * in which it happened.
 */
#include "paper/Book.h"

#include <algorithm>
#include <ctime>
#include <optional>

#include <boost/make_shared.hpp>

#include "host/utils/Numbers.h"
#include "host/utils/Time.h"

using namespace qzservice;

namespace paper {
namespace {

// These are character codes, not small numbers: kOffsetOpen is 48. kOffsetClose and kAnyPrice are
// equal but belong to different fields of an order.
constexpr int kOffsetOpen = '0';
constexpr int kOffsetClose = '1';
constexpr int kAnyPrice = '1';
constexpr int kLimitPrice = '2';
constexpr double kPriceTolerance = 1e-5;

struct Operation {
    bool buys = false;
    bool opens = false;
};

// Stock trades count as opening and closing, just like futures. Any other type gives no operation,
// which draftOrder() turns into a refusal.
std::optional<Operation> operationOf(EOperationType type) {
    switch (type) {
        case kBuyToOpen:
        case kBuyStock:
            return Operation{true, true};
        case kSellToOpen:
            return Operation{false, true};
        case kBuyToClose:
            return Operation{true, false};
        case kSellToClose:
        case kSellStock:
            return Operation{false, false};
        default:
            return std::nullopt;
    }
}

// A buy needs a limit at or above the price, a sell one at or below it. The tolerance keeps
// rounding from deciding: a buy at 10.00 still reaches 10.000005.
bool reaches(double limit, Operation operation, double price) {
    return operation.buys ? limit >= price - kPriceTolerance : limit <= price + kPriceTolerance;
}

// The position that an order opens or closes.
CPositionIdentity positionOf(const COrderDetail& order) {
    // Opening goes with the direction of the order and closing against it. A sell that closes has
    // direction short and offset close, so both comparisons are false, they agree, and the
    // position is the long one.
    const bool isLong = (order.direction == kDirectionLong) == (order.offsetFlag == kOffsetOpen);
    return {order.account,      order.exchangeId,
            order.instrumentId, isLong ? kDirectionLong : kDirectionShort,
            order.hedgeFlag,    true};
}

// A futures account has the futures form of a record.
template <class Plain, class Futures>
boost::shared_ptr<Plain> makeRecordFor(const AccountPtr& account, const std::string& tradingDay) {
    if (account->brokerType != kBrokerFutures) {
        return boost::make_shared<Plain>();
    }
    auto record = boost::make_shared<Futures>();
    record->tradingDay = tradingDay;
    return record;
}

// A published record never changes, so a new status is a new record.
boost::shared_ptr<COrderDetail> withStatus(const COrderDetail& order, EEntrustStatus status) {
    // The copy must keep the dynamic type: copying a futures order as a plain COrderDetail would
    // cut off its futures fields.
    const auto* futures = dynamic_cast<const CFtOrderDetail*>(&order);
    const boost::shared_ptr<COrderDetail> copy =
        futures ? boost::make_shared<CFtOrderDetail>(*futures) : boost::make_shared<COrderDetail>(order);
    copy->orderStatus = status;
    return copy;
}

// Formatted once a second: the C library takes a process-wide lock for it.
const std::string& clockText() {
    thread_local std::time_t second = 0;
    thread_local std::string text;
    // The exchange stores the new second and compares the old one in a single step. Both variables
    // belong to the thread, because draft() may run on several at once; the returned reference is
    // good until the same thread calls again.
    if (const std::time_t now = std::time(nullptr); std::exchange(second, now) != now) {
        text = utils::secondsToClockText(now);
    }
    return text;
}

template <class Error>
Change refusalOf(const COrderDetail& order, const char* reason) {
    const auto error = boost::make_shared<Error>();
    // The cast assigns just the CRefusal part, which the different error types have in common.
    static_cast<CRefusal&>(*error) = {order.account, order.commandInfo, kRefused, reason};
    return {order.account, error};
}

}  // namespace

Book::Book(const Config& config, CDataCenter& data, const Market& market)
    : m_data(data), m_market(market), m_positions(data) {
    // Stores are added before anything is written to them. This one is for records without an
    // account; openAccount() adds the others, and portfolios come last because their holdings name
    // accounts.
    m_data.addStore(nullptr)->markInitialized();
    for (const Account& account : config.accounts) {
        openAccount(account);
    }
    for (const Portfolio& portfolio : config.portfolios) {
        openPortfolio(portfolio);
    }
}

void Book::openAccount(const Account& account) {
    m_data.addStore(account.info)->markInitialized();
    const auto funds = boost::make_shared<CAccountDetail>();
    funds->account = account.info;
    funds->preBalance = funds->balance = funds->available = account.available;
    funds->tradingDay = m_data.getTradingDay();
    store(account.info, 0, funds);
}

void Book::openPortfolio(const Portfolio& portfolio) {
    const auto record = boost::make_shared<CPortfolio>();
    for (const auto& [account, instrument, volume] : portfolio.positions) {
        const auto position = boost::make_shared<CPositionDetail>();
        static_cast<CPositionIdentity&>(*position) = {account,        instrument.market, instrument.instrumentCode,
                                                      kDirectionLong, kHedgeSpeculation, false};
        position->positionVolume = position->volume = volume;
        // The key is the holding's index as text, "0" for the first, since the size is read before
        // the insertion.
        record->positions.emplace(std::to_string(record->positions.size()), position);
        m_positions.change(*position, volume, instrument.price);
    }
    m_data.getUserData()->put(CPortfolio::kTypeId, CPortfolio::genHashKey(portfolio.keyNumber, portfolio.keyText, 0),
                              record);
}

Book::Command Book::draft(const std::vector<CCodeOrderParam>& orders, const std::string& remark) const {
    Command command{
        boost::make_shared<CCommandInfo>(), boost::make_shared<COrderCommand>(), boost::make_shared<CTaskDetail>(), {}};
    command.task->taskInfo = boost::make_shared<CTaskInfo>();
    command.info->remark = command.record->remark = command.task->taskInfo->remark = remark;
    for (const CCodeOrderParam& param : orders) {
        // The orders of a command share one CCommandInfo, so the id that place() writes there
        // later shows in all of them.
        command.orders.emplace_back(draftOrder(param)).record->commandInfo = command.info;
    }
    return command;
}

Book::Order Book::draftOrder(const CCodeOrderParam& param) const {
    const auto operation = operationOf(param.operationType);
    const bool atMarket = isMarketPrice(param.priceType);

    Order order{makeRecordFor<COrderDetail, CFtOrderDetail>(param.account, m_data.getTradingDay())};
    COrderDetail& record = *order.record;
    record.account = param.account;
    record.exchangeId = param.stockInfo.market;
    record.instrumentId = param.stockInfo.instrumentCode;
    // An unknown operation is recorded as a long opening order merely to fill the fields; the
    // refusal below keeps it from trading.
    record.direction = operation && !operation->buys ? kDirectionShort : kDirectionLong;
    record.offsetFlag = operation && !operation->opens ? kOffsetClose : kOffsetOpen;
    record.hedgeFlag = param.hedgeFlag;
    record.orderPriceType = atMarket ? kAnyPrice : kLimitPrice;
    record.limitPrice = param.price == kUnsetDouble ? 0 : param.price;
    record.volumeTotalOriginal = record.volumeTotal = utils::saturateToInt(param.volume);
    record.insertDate = m_data.getTradingDay();
    record.insertTime = clockText();

    const KD::QuotePtr quote = m_market.quoteOf(utils::ybStockKey(record.exchangeId, record.instrumentId));
    // The first reason that applies wins. With a quote of 10.2, a buy limited to 10.5 gets the
    // fill price 10.2, while one limited to 10.0 gets neither a refusal nor a fill price and will
    // rest. The price is fixed here: place() does not ask the market again.
    if (!quote) {
        order.refusal = "unknown instrument";
    } else if (!operation) {
        order.refusal = "unknown operation type";
    } else if (!atMarket && param.price == kUnsetDouble) {
        order.refusal = "the order has no price";
    } else if (atMarket || reaches(param.price, *operation, quote->quotePrice)) {
        order.fillPrice = quote->quotePrice;
    }
    return order;
}

int Book::place(Command drafted, Changes& changes) {
    Command& command = m_commands.emplace_back(std::move(drafted));
    // The size after the insertion is the id, so the command sits at index id - 1, where cancel()
    // and taskOf() look. Commands must therefore never be removed or reordered.
    const int commandId = static_cast<int>(m_commands.size());
    command.info->commandId = command.record->commandId = commandId;
    // Only the task falls back to the id as its remark; the command's own records keep the empty
    // one.
    if (command.info->remark.empty()) {
        command.task->taskInfo->remark = std::to_string(commandId);
    }
    for (Order& order : command.orders) {
        enter(order, changes);
    }
    // Has to follow the loop, as it counts the statuses that enter() leaves behind.
    settle(command, changes);
    return commandId;
}

bool Book::cancel(int commandId, Changes& changes) {
    if (commandId < 1 || commandId > static_cast<int>(m_commands.size())) {
        return false;
    }
    Command& command = m_commands[commandId - 1];
    if (COrderCommandHelper::isEnd(command.record->status)) {
        changes.push_back(refusalOf<CCancelError>(*command.orders.front().record, kNothingToCancel));
        return false;
    }
    for (Order& order : command.orders) {
        // Orders that have filled or been refused keep their status; only resting ones are
        // cancelled.
        if (order.record->orderStatus == kEntrustQueueing) {
            order.record = withStatus(*order.record, kEntrustCancelled);
            publish(order.record->account, order.number, order.record, changes);
        }
    }
    // The present records are already published, so settle() must be given fresh copies to change.
    command.record = boost::make_shared<COrderCommand>(*command.record);
    command.task = boost::make_shared<CTaskDetail>(*command.task);
    settle(command, changes);
    return true;
}

void Book::enter(Order& order, Changes& changes) {
    COrderDetail& record = *order.record;
    order.number = ++m_lastOrderNumber;
    record.orderSysId = std::to_string(order.number);
    // Checked here and not in draft(), because fills of earlier orders, even in the same command,
    // change what is held.
    if (!order.refusal && record.offsetFlag == kOffsetClose &&
        record.volumeTotal > m_positions.held(positionOf(record))) {
        order.refusal = "closing more than is held";
    }
    if (order.refusal) {
        record.orderStatus = kEntrustRefused;
        // The refused order is stored, but `changes` gets the COrderError in its place.
        store(record.account, order.number, order.record);
        changes.push_back(refusalOf<COrderError>(record, order.refusal));
        return;
    }
    record.orderStatus = kEntrustQueueing;
    // Published as queueing even if it fills at once, so `changes` shows the order queueing, then
    // the deal, then the order filled.
    publish(record.account, order.number, order.record, changes);
    if (order.fillPrice != kUnsetDouble) {
        fill(order, changes);
    }
}

void Book::fill(Order& order, Changes& changes) {
    const AccountPtr account = order.record->account;
    const auto deal = makeRecordFor<CDealDetail, CFtDealDetail>(account, m_data.getTradingDay());
    static_cast<COrderIdentity&>(*deal) = *order.record;
    // An order fills whole and thus has at most one deal, so its own id can serve as the trade id.
    deal->tradeId = order.record->orderSysId;
    deal->price = order.fillPrice;
    deal->volume = order.record->volumeTotal;
    deal->tradeDate = order.record->insertDate;
    deal->tradeTime = order.record->insertTime;
    publish(account, order.number, deal, changes);

    order.record = withStatus(*order.record, kEntrustFilled);
    // The copy is not yet published and may still be edited. The traded volume comes from the
    // deal, which took it before the remainder is set to zero.
    order.record->volumeTraded = deal->volume;
    order.record->volumeTotal = 0;
    publish(account, order.number, order.record, changes);

    // Closing passes a negative volume: a sell that closes 30 changes the long position by -30.
    const auto [detail, statistics] = m_positions.change(
        positionOf(*order.record), deal->offsetFlag == kOffsetOpen ? deal->volume : -deal->volume, deal->price);
    changes.push_back({account, detail});
    changes.push_back({account, statistics});
}

// Publishes the command and its task, both not yet published, as their orders now stand.
void Book::settle(Command& command, Changes& changes) {
    const auto countOf = [&](EEntrustStatus status) -> std::size_t {
        return std::count_if(command.orders.begin(), command.orders.end(),
                             [&](const Order& order) { return order.record->orderStatus == status; });
    };
    // While an order still rests, the status stays as it is. Otherwise one cancelled order makes
    // the whole command cancelled, even beside filled ones; it is refused only if all its orders
    // were, so one fill and one refusal give done.
    if (countOf(kEntrustQueueing) == 0) {
        command.task->status = CTaskDetail::kEnded;
        if (countOf(kEntrustCancelled) > 0) {
            command.record->status = kCommandCancelled;
            command.task->message = "cancelled";
        } else if (countOf(kEntrustRefused) == command.orders.size()) {
            command.record->status = kCommandRefused;
            command.task->message = "refused";
        } else {
            command.record->status = kCommandDone;
            command.task->message = "done";
        }
    }
    publish(nullptr, command.record->commandId, command.record, changes);
    // A task is found through the trade client, not in a store.
    changes.push_back({nullptr, command.task});
}

void Book::store(const AccountPtr& account, std::uint64_t key, const DataPtr& record) {
    // The type id comes from the record itself and goes along with the key, so an order and its
    // deal can both use the order number.
    m_data.getAccountDataByKey(account ? account->getKey() : "")
        ->put(getRecordTypeId(record->getStructDes()), key, record);
}

void Book::publish(const AccountPtr& account, std::uint64_t key, const DataPtr& record, Changes& changes) {
    // Stored before it is reported, so whoever acts on `changes` finds the record in place.
    store(account, key, record);
    changes.push_back({account, record});
}

}  // namespace paper
