#include "host/utils/Log.h"
#include "paper/FileStore.h"
#include "paper/PaperHost.h"
#include "paper/Split.h"
#include "tests/support/Checks.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PaperConfig.h"
#include "tests/support/WireClient.h"

namespace test {
namespace {

TEST(PaperSplit, ByWeightInWholeLotsWithTheLargestRemainderFirst) {
    const std::tuple<long long, std::vector<double>, std::vector<long long>> cases[] = {
        {8, {3, 1}, {6, 2}},
        {5, {3, 1}, {4, 1}},
        {7, {3, 1}, {5, 2}},
        {2, {1, 1, 1}, {1, 1, 0}},
        {10, {0.1, 0, 0.2, 0.7}, {1, 0, 2, 7}},
        {INT_MAX, {1e308, 1e308}, {1 << 30, (1 << 30) - 1}},
        {0, {1}, {0}},
        {-1, {1}, {}},
        {1, {0, 0}, {}},
    };
    for (const auto& [total, weights, volumes] : cases) {
        EXPECT_EQ(paper::splitByWeight(total, weights), volumes) << total;
    }
}

TEST(PaperState, ADocumentThatCannotBeWrittenIsLoggedAndStillHolds) {
    const LogCapture log(utils::kLogWarn);
    QTemporaryDir folder;
    paper::FileStore store(folder.path().toStdString());
    folder.remove();
    EXPECT_FALSE(store.writeData("section", "key", BSON("n" << 1), false));
    EXPECT_THAT(store.readData("section", "key"), IsDocument(BSON("n" << 1)));
    EXPECT_THAT(log.text(), HasSubstr("cannot write"));
}

TEST(PaperOrders, FillRestOrAreRefused) {
    const PaperConfig config(1);
    const paper::PaperHost host(config);
    WireClient client(host.listenAddress());
    client.call("login", loginAs("1001"));

    // One after the other, on the same account. "3" is queueing and "0" filled; the last word tells how the command
    // ended.
    const std::pair<BSONObj, const char*> cases[] = {
        {BSON("price" << 3499), "3"},
        {BSON("price" << 3600 << "volume" << 2), "3 trade@3500 0 委托已完成"},
        {BSON("operationType" << 1 << "price" << 3501), "3"},
        {BSON("operationType" << 2), "closing more than is held 委托被拒绝"},
        {BSON("operationType" << 1 << "priceType" << 12 << "price" << DBL_MAX), "3 trade@3500 0 委托已完成"},
        {BSON("operationType" << 2), "3 trade@3500 0 委托已完成"},
        {BSON("operationType" << 3 << "volume" << 3), "closing more than is held 委托被拒绝"},
        {BSON("operationType" << 3 << "volume" << 2), "3 trade@3500 0 委托已完成"},
        {BSON("operationType" << 4), "unknown operation type 委托被拒绝"},
        {BSON("instrumentCode"
              << "nothing"),
         "unknown instrument 委托被拒绝"},
        {BSON("price" << DBL_MAX), "the order has no price 委托被拒绝"},
        {BSON("volume" << 0), "the batch has no orders"},
    };
    for (const auto& [changes, expected] : cases) {
        client.send("orderFromDll", BSON("order" << with(ctpOrder("1001", 1, 3500)["order"].Obj(), changes)));
        // The host works in order, so its answer to this follows all that it has to say of the order.
        client.call("requestRaw");
        std::string story;
        for (const BSONObj& message : client.drain()) {
            const auto field = [&](const char* path) { return message.getFieldDotted(path); };
            if (field("body.func").str() == "OnRtnOrder") {
                story += {' ', static_cast<char>(field("body.param.param.OrderStatus").Int())};
            } else if (field("body.func").str() == "OnRtnTrade") {
                story += utils::format(" trade@%1%", field("body.param.param.Price").Double());
            } else if (const auto error = field("body.error.error.ErrorMsg").str() + field("body.error.message").str();
                       !error.empty()) {
                story += " " + error;
            }
        }
        EXPECT_EQ(story, std::string(" ") + expected) << changes;
    }
    EXPECT_EQ(client
                  .call("holding", BSON("accountName"
                                        << "1001"))["total"]
                  .Int(),
              0);
}

TEST(PaperOrders, APortfolioIsSoldOnceWhenItsRemovalsRace) {
    PaperConfig config(1);
    constexpr int kPortfolios = 200;
    for (int key = 0; key <= kPortfolios; ++key) {
        config.portfolios.push_back({key, "", {{config.accounts[0].info, config.instruments[0], 1}}});
    }
    const paper::PaperHost host(config);
    std::atomic<int> arrived{0};
    inParallel(4, [&](int) {
        WireClient client(host.listenAddress());
        for (int key = 0; key < kPortfolios; ++key) {
            for (++arrived; arrived < 4 * (key + 1);) {
                std::this_thread::yield();
            }
            client.call("removePortfolio", BSON("portfolioKeyNumber" << key));
        }
    });
    EXPECT_EQ(WireClient(host.listenAddress())
                  .call("holding", BSON("accountName"
                                        << "1001"))["total"]
                  .Int(),
              1);
}

}  // namespace
}  // namespace test
