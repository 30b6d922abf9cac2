// The slots in which a host registers its services, and the functions that go through them.

#include <boost/make_shared.hpp>

#include "host/client/Environment.h"
#include "host/client/ExchangeClient.h"
#include "host/client/OrderClient.h"
#include "host/client/PersistService.h"
#include "host/client/QuoteClient.h"
#include "host/client/TradeClient.h"
#include "host/client/UserConfig.h"
#include "host/data/TraderCenter.h"
#include "host/utils/Required.h"
#include "host/utils/SingletonDefinition.h"

template class utils::CManualSingletonT<KD::CConfig>;
template class utils::CManualSingletonT<KD::CExchangeClient>;
template class utils::CManualSingletonT<KD::CMsgService>;
template class utils::CManualSingletonT<KD::COrderClient>;
template class utils::CManualSingletonT<KD::CQuoteClient>;
template class utils::CManualSingletonT<KD::CTimeService>;
template class utils::CManualSingletonT<KD::CTradeClient>;
template class utils::CManualSingletonT<KD::CUserManager>;
template class utils::CManualSingletonT<persist::CPersistService>;
template class utils::CManualSingletonT<qzservice::TraderCenter>;

double qzservice::getValueTickByOpt(TickParameter& parameter) {
    const auto instrument = utils::required(KD::CExchangeClient::instance())
                                .getInstrument(utils::ybStockKey(parameter.market, parameter.instrumentCode));
    return instrument ? instrument->tick : 0;
}

boost::shared_ptr<KD::CQuoteRequest> KD::CQuoteRequest::makeRequest(QString key, QuoteCallback callback, bool option,
                                                                    ESubscribeType type) {
    auto request = boost::make_shared<CQuoteRequest>(CQuoteRequest{std::move(key), std::move(callback), option, type});
    utils::required(CQuoteClient::instance()).request(request);
    return request;
}
