#include "host/utils/Time.h"
#include "tests/support/GatewayTest.h"

namespace test {
namespace {

constexpr double kNone = DBL_MAX;

class OrderFilling : public GatewayTest {
protected:
    OrderFilling() { client.call("login", loginAs("1001")); }

    // The order that the host gets for five lots at 10, with `changes`.
    CCodeOrderParam filled(const BSONObj& changes) {
        const BSONObj order = with(ctpOrder("1001", 1, 10)["order"].Obj(), with(BSON("volume" << 5), changes));
        client.call("orderFromDll", BSON("order" << order));
        return host.trading.commandBatches.takeOne()->orders.at(0);
    }
};

TEST_F(OrderFilling, PricesLimitsAndDeadlines) {
    const struct {
        double tick;
        BSONObj request;
        BSONObj expected;
    } cases[] = {
        // The quote's price only for an order type other than 0 and a price type other than 11 and the market.
        {1, BSON("priceType" << 5 << "orderType" << 1), BSON("price" << 3510)},
        {1, BSON("priceType" << 5 << "orderType" << 0), {}},
        {1, BSON("priceType" << 11 << "orderType" << 1), {}},
        {1, BSON("priceType" << 12 << "orderType" << 1), {}},
        {1,
         BSON("priceType" << 5 << "orderType" << 1 << "instrumentCode"
                          << "unquoted"),
         {}},
        {1, BSON("price" << kNone << "priceBand" << 1 << "priceOffset" << 1), BSON("price" << kNone)},

        {1, BSON("priceBand" << 0.12), BSON("bandLow" << 9 << "bandHigh" << 11)},
        {1, BSON("priceBand" << 15 << "priceBandAbsolute" << 1), BSON("bandLow" << 0 << "bandHigh" << 25)},
        {0, BSON("priceBand" << 0.125), BSON("bandLow" << 8.75 << "bandHigh" << 11.25)},
        {0.5, BSON("price" << 4e9 << "priceBand" << 0.25),
         BSON("price" << 4e9 << "bandLow" << 3e9 << "bandHigh" << 5e9)},

        {0.2, BSON("priceOffset" << 2 << "priceOffsetInTicks" << 1), BSON("priceOffset" << 0.4)},
        {0.2, BSON("priceOffset" << 0.01), BSON("priceOffset" << 0.2)},
        {0.2, BSON("priceOffset" << -0.01), BSON("priceOffset" << 0)},
        {0, BSON("priceOffset" << 2 << "priceOffsetInTicks" << 1), BSON("priceOffset" << 0)},

        {1, BSON("volumeLimit" << 0.3), BSON("volumeLimit" << 2)},
        {1, BSON("volumeLimit" << 7.9 << "volumeLimitAbsolute" << 1), BSON("volumeLimit" << 7)},
        {1, BSON("volumeLimit" << 1e12), BSON("volumeLimit" << INT_MAX)},
        {1, BSON("volumeLimit" << -1e12 << "volumeLimitAbsolute" << 1), BSON("volumeLimit" << INT_MIN)},

        {1, BSON("validUntil" << 30), BSON("deadline" << host.clock.now + 1800)},
        {1, BSON("validUntil" << 9999), BSON("deadline" << host.clock.now + 9999 * 60)},
        {1, BSON("validUntil" << 10000), BSON("deadline" << utils::d8_datetimeToSecond(20270104, 10000))},
        {1, BSON("validUntil" << 143000), BSON("deadline" << host.clock.now + (5 * 60 + 24) * 60 + 57)},
        {1, BSON("validUntil" << INT_MAX), BSON("deadline" << INT_MAX)},
        {1, BSON("validUntil" << INT_MIN), BSON("deadline" << INT_MIN)},
    };
    const BSONObj usual = BSON("price" << 10 << "bandLow" << kNone << "bandHigh" << kNone << "priceOffset" << kNone
                                       << "volumeLimit" << INT_MAX << "deadline" << host.clock.now);
    for (const auto& [tick, request, changes] : cases) {
        SCOPED_TRACE(request.toString());
        host.instrument->tick = tick;
        const CCodeOrderParam order = filled(request);
        const BSONObj expected = with(usual, changes);
        EXPECT_DOUBLE_EQ(order.price, expected["price"].Number());
        EXPECT_DOUBLE_EQ(order.bandLow, expected["bandLow"].Number());
        EXPECT_DOUBLE_EQ(order.bandHigh, expected["bandHigh"].Number());
        EXPECT_DOUBLE_EQ(order.priceOffset, expected["priceOffset"].Number());
        EXPECT_EQ(order.volumeLimit, expected["volumeLimit"].Number());
        EXPECT_EQ(order.deadline, expected["deadline"].Number());
    }
}

TEST_F(OrderFilling, CopiesWhatItDoesNotInterpret) {
    bson::BSONObjBuilder builder;
    for (int n = 1; n <= 7; ++n) {
        builder.append("passThrough" + std::to_string(n), n >= 2 && n <= 4 ? (1LL << 60) + n : n);
    }
    const BSONObj request = builder.append("orderType", 8).append("priceType", 9).obj();
    host.quote->quotePrice = kNone;

    const CCodeOrderParam o = filled(request);
    EXPECT_THAT(std::tie(o.passThrough1, o.passThrough2, o.passThrough3, o.passThrough4, o.passThrough5, o.passThrough6,
                         o.passThrough7),
                FieldsAre(1, (1LL << 60) + 2, (1LL << 60) + 3, (1LL << 60) + 4, 5, 6, 7));
    EXPECT_THAT(std::tie(o.orderType, o.priceType, o.price, o.unsetInt, o.createTime),
                FieldsAre(8, 9, 10, INT_MAX, host.clock.now));
    EXPECT_EQ(filled(with(request, BSON("price" << kNone))).passThrough5, 0);
}

}  // namespace
}  // namespace test
