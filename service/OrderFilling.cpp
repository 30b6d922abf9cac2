// From a request and the instrument's quote to the prices, limits and times of an order.

#include <algorithm>

#include "host/utils/Numbers.h"
#include "host/utils/Time.h"
#include "service/Doubles.h"
#include "service/Host.h"
#include "service/QuinbarService.h"

using namespace qzservice;
using utils::saturateToInt;

namespace KD {
namespace {

constexpr int kOwnPriceOrder = 0;
// From this value on, validUntil is a clock time rather than a number of minutes.
constexpr int kFirstClockTime = 10000;

double basePrice(const CTradeParam& request, const QuotePtr& quote) {
    const bool followsQuote = quote && !isMaxDouble(quote->quotePrice) && request.priceType != kFixedPrice &&
                              !isMarketPrice(request.priceType) && request.orderType != kOwnPriceOrder;
    return followsQuote ? quote->getOriginPrice(request.priceType, request.operationType) : request.price;
}

// The lowest and the highest admissible price.
std::pair<double, double> priceBand(const CTradeParam& request, double price) {
    if (isMaxDouble(price) || isMaxDouble(request.priceBand)) {
        return {kUnsetDouble, kUnsetDouble};
    }
    const double band = request.priceBand;
    const double low = request.priceBandAbsolute ? price - band : (1.0 - band) * price;
    const double high = request.priceBandAbsolute ? price + band : (band + 1.0) * price;
    return {std::max(low, 0.0), std::max(high, 0.0)};
}

double tickOf(const QuotePtr& quote) {
    TickParameter instrument;
    if (quote) {
        instrument.market = quote->market;
        instrument.instrumentCode = quote->instrumentCode;
    }
    return getValueTickByOpt(instrument);
}

double priceOffset(const CTradeParam& request, double price, double tick) {
    if (isMaxDouble(price) || isMaxDouble(request.priceOffset)) {
        return kUnsetDouble;
    }
    return request.priceOffset * (request.priceOffsetInTicks ? tick : price);
}

double roundToTick(double value, double tick) {
    return isPositiveDouble(tick) && !isInvalidDouble(value) ? roundToInt(value / tick) * tick : value;
}

int volumeLimit(const CTradeParam& request) {
    if (isMaxDouble(request.volumeLimit)) {
        return kUnsetInt;
    }
    return saturateToInt(request.volumeLimitAbsolute ? request.volumeLimit
                                                     : request.volume * request.volumeLimit + 0.5);
}

int deadline(int validUntil, int createTime) {
    if (validUntil < kFirstClockTime) {
        return saturateToInt(validUntil * 60LL + createTime);
    }
    return saturateToInt(utils::d8_datetimeToSecond(utils::secondsToDate(host::currentTime()), validUntil));
}

}  // namespace

CCodeOrderParam CQuinbarService::makeTemplateOrder(const CTradeParam& request, const char* source,
                                                   const CStockInfo& instrument, const QuotePtr& quote) {
    CCodeOrderParam order;
    order.operationType = request.operationType;
    order.source = source;
    fillOrderParam(order, request, quote);
    order.hedgeFlag = request.hedgeFlag;
    order.orderOption = request.orderOption;
    order.stockInfo = instrument;
    return order;
}

void CQuinbarService::fillOrderParam(CCodeOrderParam& order, const CTradeParam& request, QuotePtr quote) {
    order.orderType = request.orderType;
    order.priceType = request.priceType;
    order.price = basePrice(request, quote);

    const auto [low, high] = priceBand(request, order.price);
    const double tick = tickOf(quote);
    order.priceOffset = roundToTick(priceOffset(request, order.price, tick), tick);
    order.bandLow = roundToTick(low, tick);
    order.bandHigh = roundToTick(high, tick);
    order.volumeLimit = volumeLimit(request);

    order.passThrough1 = request.passThrough1;
    order.passThrough2 = request.passThrough2;
    order.passThrough3 = request.passThrough3;
    order.passThrough4 = request.passThrough4;
    if (!isMaxDouble(order.price)) {
        order.passThrough5 = request.passThrough5;
    }
    order.passThrough6 = request.passThrough6;
    order.passThrough7 = request.passThrough7;
    order.unsetInt = kUnsetInt;

    order.createTime = saturateToInt(host::currentTime());
    order.deadline = deadline(request.validUntil, order.createTime);
}

std::string CQuinbarService::tradeParamToString(const CTradeParam& request) const {
    bson::BSONObjBuilder document;
    request.appendElements(document);
    return document.done().toString();
}

}  // namespace KD
