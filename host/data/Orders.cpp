#include "host/data/Orders.h"

#include "host/utils/Text.h"

std::string qzservice::CCodeOrderParam::genKey(const AccountPtr& account, int hedgeFlag,
                                               const EOperationType& operationType, const CStockInfo& stockInfo) {
    return utils::format("%1%|%2%|%3%|%4%", account ? account->getKey() : "", hedgeFlag, operationType,
                         utils::ybStockKey(stockInfo.market, stockInfo.instrumentCode));
}

void KD::orderSettingToParam(const qzservice::COrderSetting& setting, qzservice::CCodeOrderParam& order,
                             qzservice::EOperationType operationType, long long volume, double price,
                             const boost::shared_ptr<qzservice::CPriceData>& quote) {
    order.operationType = operationType;
    order.volume = volume;
    order.price = setting.followsQuote && quote ? quote->quotePrice : price;
}
