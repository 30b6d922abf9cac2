#include <set>

#include "tests/support/GatewayTest.h"

namespace test {
namespace {

constexpr char kFrontKey[] = "YbTradeData/curFrontID_redis";
constexpr char kSessionKey[] = "YbTradeData/curSessionID_redis";

class Login : public GatewayTest {
protected:
    BSONObj logIn(const BSONObj& ids = loginAs("1001")) {
        return client.call("login", ids)["response"].Obj().getOwned();
    }
};

TEST_F(Login, AnswersTheSessionAndStoresItsNumbers) {
    host.persistence.documents[kSessionKey] = BSON("curTradingDay"
                                                   << "20270104"
                                                   << "sessionID" << 6);
    bson::BSONObjBuilder response;
    response.append("tradingDay", "20270104").append("loginTime", "9:5:3").append("brokerId", "9999");
    response.append("userId", "1003").append("systemName", "").append("frontId", 1).append("sessionId", 7);
    response.append("maxOrderRef", "1");
    for (const char* exchangeTime : {"shfeTime", "dceTime", "czceTime", "ffexTime"}) {
        response.append(exchangeTime, "9:5:3");
    }
    response.append("connectionTag", client.localAddress() + "_" + service.listenAddress());

    EXPECT_THAT(client.call("login", loginAs("1003")),
                IsDocument(BSON("error" << kSuccess << "response" << response.obj())));
    EXPECT_THAT(host.persistence.documents[kFrontKey], IsDocument(BSON("curTradingDay"
                                                                       << "20270104"
                                                                       << "FrontID" << 1)));
    EXPECT_THAT(host.persistence.documents[kSessionKey], IsDocument(BSON("curTradingDay"
                                                                         << "20270104"
                                                                         << "sessionID" << 7)));
    EXPECT_THAT(client.call("ReqUserLogin"), IsDocument(BSON("error" << kSuccess << "tradingDay"
                                                                     << "day of CFFEX")));
}

TEST_F(Login, NeedsAnInitialisedAccountOfThoseIds) {
    host.addAccount(kBrokerFutures, "99990", "1004");
    host.addAccount(kBrokerFutures, "9999", "1005", false);
    for (const BSONObj& ids : {loginAs("1000"), loginAs("1004"), loginAs("1005"), loginAs("1001", "999"), BSONObj()}) {
        EXPECT_THAT(client.call("login", ids), HasError(1, "账号未登录")) << ids;
    }
    EXPECT_THAT(host.persistence.documents, IsEmpty());
    EXPECT_THAT(client.call("login", loginAs("1003", "9999_2")), Succeeded());
}

TEST_F(Login, CountsOnFromAUsableNumberOfTheSameDay) {
    const std::pair<BSONObj, int> cases[] = {
        {BSON("FrontID" << 41.9), 42},
        {BSON("FrontID" << 41LL), 42},
        {BSON("FrontID" << 41 << "curTradingDay"
                        << "20270103"),
         1},
        {BSON("FrontID" << 41 << "curTradingDay" << 20270104), 1},
        {BSONObj(), 1},
        {BSON("FrontID"
              << "41"),
         1},
        {BSON("FrontID" << -5), 1},
        {BSON("FrontID" << INT_MAX), 1},
        {BSON("FrontID" << (1LL << 32) + 5), 1},
    };
    for (const auto& [stored, frontId] : cases) {
        host.persistence.documents[kFrontKey] = with(BSON("curTradingDay"
                                                          << "20270104"),
                                                     stored);
        EXPECT_EQ(logIn()["frontId"].Int(), frontId) << stored;
    }
}

TEST_F(Login, ConcurrentLoginsGetDistinctNumbers) {
    Recorded<int> numbers;
    inParallel(8, [&](int) {
        WireClient own = connect();
        for (int i = 0; i < 50; ++i) {
            const BSONObj answer = own.call("login", loginAs("1001"));
            EXPECT_EQ(answer["response"]["frontId"].Int(), answer["response"]["sessionId"].Int());
            numbers.add(answer["response"]["frontId"].Int());
        }
    });
    const std::vector<int> all = numbers.all();
    EXPECT_THAT(std::set<int>(all.begin(), all.end()), SizeIs(400));
}

TEST_F(Login, TheNextOrderRefFollowsTheAccountsTasks) {
    host.trading.tasks = {nullptr,
                          boost::make_shared<FakeTask>(),
                          makeTask("1&9999____1001&7&3&3"),
                          makeTask("9999____1001&12&99&98&97"),
                          makeTask("1&9999____1002&50&3&3"),
                          makeTask("1&9999____nobody&60&3&3"),
                          makeTask("70"),
                          makeTask("5&ab_")};
    EXPECT_EQ(logIn()["maxOrderRef"].str(), "13");

    host.trading.tasks = {makeTask("1&9999____1001&99999999999&3&3")};
    EXPECT_EQ(logIn()["maxOrderRef"].str(), "2147483648");
}

TEST_F(Login, NothingKeepsAFailedConnection) {
    const auto connection = boost::make_shared<net::NetConnection>("peer", "local");
    const auto request = [&](const char* function, const BSONObj& param) {
        service.cbQuinbarService(BSON("function" << function << "param" << param), 1, connection);
    };
    request("login", loginAs("1001"));
    request("subPrice", BSON("codes" << BSON_ARRAY("rb2705")));
    request("orderFromDll", ctpOrder("1001", 1, 3500));
    host.trading.commandBatches.takeOne()->completionCallback({}, 1);
    request("orderFromDll", ctpOrder("1001", 2, 3500));
    host.user->userType = 200;
    request("orderFromDll", ctpOrder("1001", 3, 3500));
    host.trading.taskBatches.takeOne()->completionCallback({makeTask("3")});

    connection->close();
    service.onError(connection);
    // This completion comes after the end.
    host.trading.commandBatches.takeOne()->completionCallback({}, 2);

    EXPECT_THAT(host.quotes.unsubscribed.all(), ElementsAre(host.quotes.subscriptions.takeOne().id));
    EXPECT_EQ(connection.use_count(), 1);
}

}  // namespace
}  // namespace test
