#pragma once

// What the order roads of the three kinds of client have in common.

#include <string>
#include <vector>

#include "host/client/Batches.h"
#include "host/rpc/Messages.h"

namespace KD {

// The `operationCategory` of a batch. Each road has its own ranges for them.
enum OperationCategory : int { kNoCategory = 0, kFirstCategory = 1, kSecondCategory = 2, kThirdCategory = 3 };

// Accounts and their weights, as the user configuration gives them: parallel lists that may hold empty pointers.
struct Allocation {
    std::vector<qzservice::AccountPtr> accounts;
    std::vector<double> weights;
};

qzservice::EYBBrokerType brokerTypeOf(const std::string& market);

enum class GroupState { Missing, Empty, Usable };

// Fills `allocation` when the group is usable.
GroupState findGroup(qzservice::EYBBrokerType brokerType, const std::string& name, Allocation& allocation);

// By instrument key or bare code. The texts stay empty for an instrument that the host does not know.
qzservice::CStockInfo instrumentIdentity(const std::string& code);

// Asks how to split the request's volume over the allocation at `price`.
CSplitEntrustParameter makeSplit(const qzservice::CTradeParam& request, const Allocation& allocation,
                                 const qzservice::CStockInfo& instrument, double price);

// A copy of the template for each account that exists and has a volume above 0. The lists are parallel.
std::vector<qzservice::CCodeOrderParam> ordersPerAccount(const qzservice::CCodeOrderParam& templateOrder,
                                                         const std::vector<qzservice::AccountPtr>& accounts,
                                                         const std::vector<long long>& volumes);

boost::shared_ptr<CPlaceCommandParameter> makeCommandBatch(EBatchType commandType,
                                                           std::vector<qzservice::CCodeOrderParam> orders);

// The user types whose orders go to the host as commands, whichever kind of client sends them.
bool mayPlaceCommands(int userType);

}  // namespace KD
