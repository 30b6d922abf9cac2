#pragma once

#include <QString>

#include <boost/function.hpp>

#include "host/data/Market.h"
#include "host/utils/Singleton.h"

namespace KD {

class CPriceData : public qzservice::CPriceData {
public:
    virtual ~CPriceData() = default;
    virtual double getOriginPrice(qzservice::EPriceType priceType, qzservice::EOperationType operationType) const = 0;
};

using QuotePtr = boost::shared_ptr<CPriceData>;
using QuoteCallback = boost::function<void(QuotePtr)>;

enum ESubscribeType : int { kSubscribeDefault = 0 };

// A wish for an instrument's quote, which lets a host that loads quotes on demand fetch it.
struct CQuoteRequest {
    QString key;
    // May be empty.
    QuoteCallback callback;
    bool option = false;
    ESubscribeType type = kSubscribeDefault;

    // Makes the request and hands it to the quote client.
    static boost::shared_ptr<CQuoteRequest> makeRequest(QString key, QuoteCallback callback, bool option,
                                                        ESubscribeType type);
};

// The host's market data, by instrument key or bare code. Any thread may call it, also under a lock that the
// callbacks take: no call may wait for a callback. The unnamed arguments are options of the host's own.
class CQuoteClient : public utils::CManualSingletonT<CQuoteClient> {
public:
    virtual ~CQuoteClient() = default;

    // Empty when there is no quote.
    virtual QuotePtr getStockPrice(const QString& code, bool) = 0;
    virtual void request(const boost::shared_ptr<CQuoteRequest>& request) = 0;
    // Calls back with each new snapshot until the returned id is unsubscribed, and then lets the callback go.
    virtual long long subscribe(const QString& code, QuoteCallback callback, bool) = 0;
    virtual void unsubscribe(long long subscriptionId, bool) = 0;
};

}  // namespace KD
