// The removal of a portfolio: one batch that closes all of its positions.

#include "service/Host.h"
#include "service/MessageWindow.h"
#include "service/OrderBuilding.h"
#include "service/QuinbarService.h"

using namespace qzservice;

namespace KD {
namespace {

constexpr int kClosingOption = '0';

// The user's order settings may change what is set before them, but not what is set after.
CCodeOrderParam closingOrder(const CPositionDetail& position, int keyNumber, const std::string& keyText) {
    const std::string instrumentKey = utils::ybStockKey(position.exchangeId, position.instrumentId);
    const QuotePtr quote = host::quoteClient().getStockPrice(WD::sToQs(instrumentKey), false);

    CCodeOrderParam order;
    order.orderType = 0;
    order.stockInfo.market = position.exchangeId;
    order.stockInfo.instrumentCode = position.instrumentId;
    order.stockInfo.extraText2 = position.extraText2;
    order.priceType = kLatestPrice;
    order.portfolioKeyNumber = keyNumber;
    order.portfolioKeyText = keyText;
    order.volume = position.positionVolume;
    order.hedgeFlag = position.hedgeFlag;
    orderSettingToParam(host::userConfig().orderSetting, order, kSellStock, position.positionVolume, 0.0, quote);
    order.account = position.account;
    order.charOption = kClosingOption;
    order.operationType = kSellStock;
    order.source = text::kPortfolioSource;
    return order;
}

// One order for each account, hedge flag and instrument, in the order of their first positions.
std::vector<CCodeOrderParam> closingOrders(const CPortfolio& portfolio, int keyNumber, const std::string& keyText) {
    std::vector<CCodeOrderParam> orders;
    std::map<std::string, std::size_t> indexByKey;
    for (const auto& [positionKey, record] : portfolio.positions) {
        const auto position = boost::dynamic_pointer_cast<CPositionDetail>(record);
        if (!position) {
            continue;
        }
        CCodeOrderParam order = closingOrder(*position, keyNumber, keyText);
        const auto [entry, isNew] = indexByKey.try_emplace(
            CCodeOrderParam::genKey(order.account, order.hedgeFlag, order.operationType, order.stockInfo),
            orders.size());
        if (isNew) {
            orders.push_back(std::move(order));
        } else {
            orders[entry->second].volume += order.volume;
        }
    }
    return orders;
}

}  // namespace

bool CQuinbarService::removePortfolio(int portfolioKeyNumber, std::string portfolioKeyText, QZError&, long long,
                                      ConnectionPtr) {
    const auto portfolios = utils::required(host::dataCenter().getUserData().get()).getMapData(CPortfolio::kTypeId);
    const auto found = portfolios.find(CPortfolio::genHashKey(portfolioKeyNumber, portfolioKeyText, 0));
    if (found == portfolios.end()) {
        return kAnswerNow;
    }
    const CPortfolio withoutPositions;
    const auto record = boost::dynamic_pointer_cast<CPortfolio>(found->second);
    const CPortfolio& portfolio = record ? *record : withoutPositions;
    auto orders = closingOrders(portfolio, portfolioKeyNumber, portfolioKeyText);

    LOG_AT_LEVEL(utils::kLogInfo, "placeCommands: [model] remove portfolio.");
    const auto batch = makeCommandBatch(kPortfolioRemovalBatch, std::move(orders));
    batch->commandSubType = portfolio.subType;
    host::orderClient().orderCommands(batch);
    return kAnswerNow;
}

}  // namespace KD
