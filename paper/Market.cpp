/*
 * Offers the configured instruments at fixed prices and plays those prices to subscribers. Market
 * fills its map in the constructor and only reads it afterwards, so lookups need no lock.
 * QuoteFeed takes its quotes from Market and guards its subscriptions with a mutex. subscribe()
 * queues a first delivery and publish() repeats it for the subscriptions of the moment, both by
 * way of deliver(), which calls back with no lock held.
 */
#include "paper/Market.h"

#include <boost/make_shared.hpp>

using namespace qzservice;

namespace paper {
namespace {

// One price for every price type, and no depth: there is no order book.
struct FixedQuote : KD::CPriceData {
    double getOriginPrice(EPriceType, EOperationType) const override { return quotePrice; }
};

// A listing outlives everything that asks for it, and one shared count would make all workers queue for it.
template <class T>
boost::shared_ptr<T> uncounted(const boost::shared_ptr<T>& object) {
    // Aliasing an empty pointer gives one that refers to the object but owns nothing, so copies
    // touch no count. It does not keep the object alive and must not be used after the Market is
    // gone.
    return {boost::shared_ptr<void>(), object.get()};
}

}  // namespace

Market::Market(const Config& config) : m_tradingDay(config.tradingDay) {
    for (const Instrument& instrument : config.instruments) {
        const Listing listing{boost::make_shared<CInstrumentDetail>(), boost::make_shared<FixedQuote>()};
        listing.instrument->market = listing.quote->market = instrument.market;
        listing.instrument->instrumentCode = listing.quote->instrumentCode = instrument.instrumentCode;
        listing.instrument->tick = instrument.tick;
        listing.quote->quotePrice = listing.quote->referencePrice = instrument.price;
        // Both keys lead to the same listing. emplace keeps an existing entry, so when a code is
        // listed on market A and then on market B, the bare code finds the one on A.
        m_listings.emplace(utils::ybStockKey(instrument.market, instrument.instrumentCode), listing);
        m_listings.emplace(instrument.instrumentCode, listing);
    }
}

boost::shared_ptr<CInstrumentDetail> Market::getInstrument(const std::string& code) const {
    const auto found = m_listings.find(code);
    return found == m_listings.end() ? nullptr : uncounted(found->second.instrument);
}

KD::QuotePtr Market::quoteOf(const std::string& code) const {
    const auto found = m_listings.find(code);
    return found == m_listings.end() ? nullptr : uncounted(found->second.quote);
}

KD::QuotePtr QuoteFeed::getStockPrice(const QString& code, bool) {
    return m_market.quoteOf(code.toStdString());
}

// Every quote is there from the start, so there is nothing to fetch.
void QuoteFeed::request(const boost::shared_ptr<KD::CQuoteRequest>&) {}

// An unknown code still gets an id, but nothing is stored and its callback never runs.
long long QuoteFeed::subscribe(const QString& code, KD::QuoteCallback callback, bool) {
    const KD::QuotePtr quote = getStockPrice(code, false);
    const std::lock_guard lock(m_mutex);
    const long long id = ++m_lastId;
    if (quote) {
        m_subscriptions[id] = {quote, std::move(callback)};
        // Posting lets the caller return with its id without waiting for the callback. The event
        // carries only the id, so unsubscribing before it runs cancels the delivery.
        m_thread.post([this, id] { deliver(id); });
    }
    return id;
}

// A delivery that has already copied its subscription can still call back after this returns, if
// this is called from another thread than the host's.
void QuoteFeed::unsubscribe(long long subscriptionId, bool) {
    const std::lock_guard lock(m_mutex);
    m_subscriptions.erase(subscriptionId);
}

// The ids are gathered first so that a callback may subscribe or unsubscribe without upsetting the
// loop. One removed meanwhile is skipped by deliver().
void QuoteFeed::publish() {
    std::vector<long long> ids;
    {
        const std::lock_guard lock(m_mutex);
        for (const auto& [id, subscription] : m_subscriptions) {
            ids.push_back(id);
        }
    }
    for (const long long id : ids) {
        deliver(id);
    }
}

void QuoteFeed::deliver(long long subscriptionId) {
    std::unique_lock lock(m_mutex);
    if (const auto found = m_subscriptions.find(subscriptionId); found != m_subscriptions.end()) {
        // Copied before unlocking, because the entry may be erased while the callback runs.
        // Holding the lock instead would deadlock a callback that unsubscribes.
        const Subscription subscription = found->second;
        lock.unlock();
        subscription.callback(subscription.quote);
    }
}

}  // namespace paper
