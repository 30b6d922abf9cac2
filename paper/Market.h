#pragma once

#include <map>
#include <mutex>
#include <string>

#include "host/client/ExchangeClient.h"
#include "host/client/QuoteClient.h"
#include "paper/Config.h"
#include "paper/HostThread.h"

namespace paper {

// The instruments and their fixed prices, by instrument key or bare code. Never changes, so any thread may read it.
class Market : public KD::CExchangeClient {
public:
    explicit Market(const Config& config);

    boost::shared_ptr<qzservice::CInstrumentDetail> getInstrument(const std::string& code) const override;
    std::string getMaxTradingDay() const override { return m_tradingDay; }

    // Empty for an unknown instrument.
    KD::QuotePtr quoteOf(const std::string& code) const;

private:
    struct Listing {
        boost::shared_ptr<qzservice::CInstrumentDetail> instrument;
        KD::QuotePtr quote;
    };

    const std::string m_tradingDay;
    std::map<std::string, Listing> m_listings;
};

// Gives a subscriber its quote at once, and again at every publish(). Any thread may use it.
class QuoteFeed : public KD::CQuoteClient {
public:
    QuoteFeed(const Market& market, HostThread& thread) : m_market(market), m_thread(thread) {}

    KD::QuotePtr getStockPrice(const QString& code, bool) override;
    void request(const boost::shared_ptr<KD::CQuoteRequest>& request) override;
    long long subscribe(const QString& code, KD::QuoteCallback callback, bool) override;
    void unsubscribe(long long subscriptionId, bool) override;

    // On the host thread.
    void publish();

private:
    struct Subscription {
        KD::QuotePtr quote;
        KD::QuoteCallback callback;
    };

    void deliver(long long subscriptionId);

    const Market& m_market;
    HostThread& m_thread;

    std::mutex m_mutex;
    // Both guarded by m_mutex.
    std::map<long long, Subscription> m_subscriptions;
    long long m_lastId = 0;
};

}  // namespace paper
