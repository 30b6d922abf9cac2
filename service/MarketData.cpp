// Quote subscriptions: one with the quote client for each connection and code.

#include <boost/exception/diagnostic_information.hpp>

#include "service/Host.h"
#include "service/MessageWindow.h"
#include "service/QuinbarService.h"

namespace KD {

bool CQuinbarService::subPrice(const std::vector<std::string>& codes, std::vector<QZError>& errors, long long,
                               ConnectionPtr connection) {
    errors.assign(codes.size(), QZError());
    const auto push = m_gate.guard([this, connection](QuotePtr quote) { onPriceData(std::move(quote), connection); });

    const boost::unique_lock lock(m_mutex);
    PriceSubscriptions& subscriptions = m_priceSubscriptions[connection];
    for (const std::string& code : codes) {
        if (subscriptions.count(code) == 0) {
            subscriptions.emplace(code, host::quoteClient().subscribe(WD::sToQs(code), push, false));
        }
    }
    return kAnswerNow;
}

bool CQuinbarService::unsubPrice(const std::vector<std::string>& codes, std::vector<QZError>& errors, long long,
                                 ConnectionPtr connection) {
    errors.assign(codes.size(), QZError(ErrorId::NotFound, text::kNotSubscribed));

    const boost::unique_lock lock(m_mutex);
    const auto entry = m_priceSubscriptions.find(connection);
    if (entry == m_priceSubscriptions.end()) {
        return kAnswerNow;
    }
    PriceSubscriptions& subscriptions = entry->second;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        if (const auto subscription = subscriptions.find(codes[i]); subscription != subscriptions.end()) {
            host::quoteClient().unsubscribe(subscription->second, false);
            subscriptions.erase(subscription);
            errors[i] = QZError();
        }
    }
    return kAnswerNow;
}

// Takes no lock: the quote client may call it from inside subscribe().
void CQuinbarService::onPriceData(QuotePtr quote, ConnectionPtr connection) {
    if (quote) {
        push_pushDepthMarketData(*quote, connection, 0);
    }
}

void CQuinbarService::cancelSubscriptions(const PriceSubscriptions& subscriptions) noexcept {
    for (const auto& [code, subscriptionId] : subscriptions) {
        try {
            host::quoteClient().unsubscribe(subscriptionId, false);
        } catch (...) {
            LOG_AT_LEVEL(utils::kLogWarn, "cannot unsubscribe %1%: %2%", code,
                         boost::current_exception_diagnostic_information());
        }
    }
}

}  // namespace KD
