#include "service/OrderBuilding.h"

#include <boost/make_shared.hpp>

#include "host/utils/Text.h"
#include "service/Containers.h"
#include "service/Host.h"

using namespace qzservice;

namespace KD {

EYBBrokerType brokerTypeOf(const std::string& market) {
    return isStockMarket(market) ? kBrokerStock : kBrokerFutures;
}

GroupState findGroup(EYBBrokerType brokerType, const std::string& name, Allocation& allocation) {
    const QString groupName = WD::sToQs(name);
    const CAccountGroup* group = host::userConfig().getAccountGroup(brokerType, groupName);
    if (!group) {
        return GroupState::Missing;
    }
    if (group->accounts.empty()) {
        return GroupState::Empty;
    }
    host::userConfig().getAccountsWeights(brokerType, kAllAccounts, groupName, allocation.accounts, allocation.weights);
    return GroupState::Usable;
}

CStockInfo instrumentIdentity(const std::string& code) {
    CStockInfo identity;
    if (const auto instrument = host::exchangeClient().getInstrument(code)) {
        identity.market = instrument->market;
        identity.extraText1 = instrument->extraText1;
        identity.instrumentCode = instrument->instrumentCode;
        identity.extraText2 = instrument->extraText2;
    }
    return identity;
}

CSplitEntrustParameter makeSplit(const CTradeParam& request, const Allocation& allocation, const CStockInfo& instrument,
                                 double price) {
    CSplitEntrustParameter split;
    split.priceType = request.priceType;
    split.operationType = request.operationType;
    split.orderOption = request.orderOption;
    split.orderType = request.orderType;
    split.totalVolume = request.volume;
    split.price = price;
    split.market = instrument.market;
    split.instrumentCode = instrument.instrumentCode;
    split.weights = allocation.weights;
    split.accounts = allocation.accounts;
    return split;
}

std::vector<CCodeOrderParam> ordersPerAccount(const CCodeOrderParam& templateOrder,
                                              const std::vector<AccountPtr>& accounts,
                                              const std::vector<long long>& volumes) {
    std::vector<CCodeOrderParam> orders;
    for (std::size_t i = 0; i < accounts.size(); ++i) {
        if (volumes[i] > 0 && accounts[i]) {
            CCodeOrderParam& order = orders.emplace_back(templateOrder);
            order.account = accounts[i];
            order.volume = volumes[i];
        }
    }
    return orders;
}

boost::shared_ptr<CPlaceCommandParameter> makeCommandBatch(EBatchType commandType,
                                                           std::vector<CCodeOrderParam> orders) {
    auto batch = boost::make_shared<CPlaceCommandParameter>();
    batch->commandType = commandType;
    batch->commandSubType = 0;
    batch->orders = std::move(orders);
    return batch;
}

bool mayPlaceCommands(int userType) {
    return isOneOf(userType, 90, 91, 101, 100, 80, 301);
}

}  // namespace KD
