// From the ways in which a request names an account to the host's account record.

#include <string_view>

#include "ctp/InterfaceId.h"
#include "service/Host.h"
#include "service/QuinbarService.h"

using namespace qzservice;

namespace KD {
namespace {

constexpr auto npos = std::string_view::npos;

// Gives the first match in the data center's order, or null. Stores without account info are
// passed over, so a predicate may dereference its argument.
template <class Predicate>
AccountPtr findAccount(Predicate matches) {
    for (const StorePtr& store : host::dataCenter().getAllAccountData()) {
        if (store && store->getAccountInfo() && matches(store->getAccountInfo())) {
            return store->getAccountInfo();
        }
    }
    return {};
}

// Without the end character the whole text comes back, since substr accepts npos as a length. The
// result is a view and must not outlive the text.
std::string_view upTo(char end, std::string_view text) {
    return text.substr(0, text.find(end));
}

}  // namespace

// The broker id may be given in full or only up to its first underscore: an account of broker
// "10_2" answers to "10_2" and to "10".
AccountPtr CQuinbarService::getAccountInfo(const std::string& brokerId, const std::string& userId) {
    return findAccount([&](const AccountPtr& account) {
        return userId == account->investorId() &&
               (brokerId == account->brokerId || brokerId == upTo('_', account->brokerId));
    });
}

AccountPtr CQuinbarService::getAccountInfo(const std::string& brokerId, const std::string& userId,
                                           ConnectionPtr connection) {
    // The ids come first; only when they match no account does the first login of the connection
    // stand in. The lock covers just the login map, so the search runs without it.
    if (AccountPtr account = getAccountInfo(brokerId, userId)) {
        return account;
    }
    const boost::shared_lock lock(m_mutex);
    const auto logins = m_connectionAccounts.find(connection);
    return logins == m_connectionAccounts.end() || logins->second.empty() ? nullptr : logins->second.front();
}

AccountPtr CQuinbarService::getAccountInfo(int brokerType, const std::string& displayId) {
    return findAccount([&](const AccountPtr& account) {
        return account->brokerType == brokerType && accountDisplayID(account) == displayId;
    });
}

// Takes two layouts, "7&account&12" and "account&12&7", both giving order reference 12 and request
// id 7. An underscore after the first '&' marks the former, as it shows that the account stands
// there.
bool CQuinbarService::getInterfaceIdRef(const std::string& reference, AccountPtr& account, int& orderRef,
                                        int& requestId) {
    const std::size_t firstEnd = reference.find('&');
    if (firstEnd == npos) {
        return false;
    }
    const std::string_view head = std::string_view(reference).substr(0, firstEnd);
    const std::string_view tail = std::string_view(reference).substr(firstEnd + 1);

    const bool requestIdFirst = tail.find('_') != npos;
    const std::string_view accountText = requestIdFirst ? tail : head;
    const std::size_t separator = accountText.find('_');
    if (separator == npos) {
        return false;
    }
    // In the layout with the request id first, the account text still has "&12" behind it, which
    // is cut off here.
    const std::string_view userId = upTo('&', accountText.substr(separator + ctp::kAccountKeySeparator.size()));
    account = getAccountInfo(std::string(accountText.substr(0, separator)), std::string(userId));

    if (requestIdFirst) {
        // Without a second '&' the order reference keeps the caller's value.
        if (const std::size_t secondEnd = tail.find('&'); secondEnd != npos) {
            orderRef = ctp::leadingNumber(tail.substr(secondEnd + 1));
        }
        requestId = ctp::leadingNumber(head);
    } else {
        orderRef = ctp::leadingNumber(tail);
        // With a single '&' both numbers are read from the same text.
        requestId = ctp::leadingNumber(reference.substr(reference.rfind('&') + 1));
    }
    // True only means that the text could be taken apart; the account is null when none matches.
    return true;
}

}  // namespace KD
