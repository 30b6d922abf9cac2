// The coming and going of clients.

#include "service/Containers.h"
#include "service/MessageWindow.h"
#include "service/QuinbarService.h"

namespace KD {

void CQuinbarService::onConnected(const ConnectionPtr&) {}

// Drops what is kept for the connection. Orders are only forgotten here, not cancelled.
void CQuinbarService::onError(const ConnectionPtr& connection) {
    PriceSubscriptions subscriptions;
    {
        const boost::unique_lock lock(m_mutex);
        for (auto& [accountKey, receivers] : m_accountConnections) {
            // The account's entry stays, even with no receivers left.
            eraseValue(receivers, connection);
        }
        eraseKey(m_connectionAccounts, connection);
        // Moves the subscriptions out under the lock, so that they can be cancelled after it is
        // released.
        if (auto entry = m_priceSubscriptions.extract(connection)) {
            subscriptions = std::move(entry.mapped());
        }
        const auto placedByIt = [&](const auto& entry) { return entry.second->connection == connection; };
        eraseIf(m_taskOrders, placedByIt);
        eraseIf(m_commandOrders, placedByIt);
    }
    {
        // Taken after the other mutex is released, so the two are never nested here.
        const boost::unique_lock lock(m_loginMutex);
        eraseIf(m_loginSessions, [&](const auto& entry) { return entry.first.second == connection; });
    }
    // Runs with neither mutex held, so a slow cancellation does not block other clients.
    cancelSubscriptions(subscriptions);
}

bool CQuinbarService::testConnection(std::string, bson::BSONObj, long long, ConnectionPtr) {
    return kAnswerNow;
}

}  // namespace KD
