// The records of an account group, for trade-API programs.

#include "service/Host.h"
#include "service/MessageWindow.h"
#include "service/OrderBuilding.h"
#include "service/QuinbarService.h"

using namespace qzservice;

namespace KD {
namespace {

// The accounts are read one after another: the result is no snapshot across them.
template <class T>
bool queryGroup(int brokerType, const std::string& groupName, utils::QZError& error,
                std::vector<boost::shared_ptr<T>>& records) {
    Allocation allocation;
    const GroupState group = findGroup(static_cast<EYBBrokerType>(brokerType), groupName, allocation);
    // A missing group and an empty one are refused under different error ids, so a client can tell
    // them apart. Either way the records stay untouched.
    if (group == GroupState::Missing) {
        return refuse(error, ErrorId::NotFound, format(text::kApiNoGroupToQuery, groupName));
    }
    if (group == GroupState::Empty) {
        return refuse(error, ErrorId::Rejected, format(text::kApiEmptyGroupToQuery, groupName));
    }
    // Used again for each account, so getDatas has to replace the contents; if it appended, the
    // records of earlier accounts would be repeated.
    std::vector<boost::shared_ptr<T>> ofAccount;
    for (const AccountPtr& account : allocation.accounts) {
        // An account without a store is skipped in silence, and the query still succeeds.
        if (const StorePtr store = host::storeOf(account)) {
            store->getDatas(ofAccount);
            // Appends in the group's account order and keeps what the caller already had in the
            // list.
            records.insert(records.end(), ofAccount.begin(), ofAccount.end());
        }
    }
    return kAnswerNow;
}

}  // namespace

// The record type of the output list selects the instance of queryGroup. The sequence number and
// connection go unused, as the result returns through the references.
bool CQuinbarService::queryDeal(int brokerType, std::string groupName, QZError& error, Records<CDealDetail>& records,
                                long long, ConnectionPtr) {
    return queryGroup(brokerType, groupName, error, records);
}

bool CQuinbarService::queryOrder(int brokerType, std::string groupName, QZError& error, Records<COrderDetail>& records,
                                 long long, ConnectionPtr) {
    return queryGroup(brokerType, groupName, error, records);
}

bool CQuinbarService::queryPositionStatic(int brokerType, std::string groupName, QZError& error,
                                          Records<CPositionStatics>& records, long long, ConnectionPtr) {
    return queryGroup(brokerType, groupName, error, records);
}

// An empty list is a valid answer here as in the other queries: only the group itself can cause a
// refusal.
bool CQuinbarService::queryAccountDetail(int brokerType, std::string groupName, QZError& error,
                                         Records<CAccountDetail>& records, long long, ConnectionPtr) {
    return queryGroup(brokerType, groupName, error, records);
}

}  // namespace KD
