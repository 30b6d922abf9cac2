#include "ctp/SfitTranslator.h"
#include "service/CtpBsonWriter.h"
#include "tests/support/GatewayTest.h"

namespace test {
namespace {

constexpr char kInterfaceId[] = "7&9999____1001&5&3&3";

using Pushes = GatewayTest;

TEST_F(Pushes, RecordsReachEachConnectionOfTheirAccountOnce) {
    struct Variant : CFtDealDetail {
        StructDes getStructDes() const override { return {9544, 544}; }
    };
    WireClient once = loggedInClient("1001");
    WireClient twice = loggedInClient("1001");
    twice.call("login", loginAs("1001"));
    WireClient other = loggedInClient("1002");
    host.trading.initDataFinishSignal();

    const auto order = makeRecord<CFtOrderDetail>(host.first, 1, kInterfaceId);
    const auto deal = makeRecord<Variant>(host.first, 1, kInterfaceId);
    host.trading.recordPushSignal(host.first, order);
    host.trading.recordPushSignal(host.first, deal);

    const auto both =
        ElementsAre(IsDocument(rawPush("OnRtnOrder", KD::toParamDocument(toCThostFtdcOrderField(*order)), {})),
                    IsDocument(rawPush("OnRtnTrade", KD::toParamDocument(toCThostFtdcTradeField(*deal)), {})));
    EXPECT_THAT(once.drain(), both);
    EXPECT_THAT(twice.drain(), both);
    EXPECT_THAT(other.drain(), IsEmpty());
    EXPECT_THAT(client.drain(), IsEmpty());
}

TEST_F(Pushes, RefusalsCarryTheClientsNumbersAndTheError) {
    client.call("login", loginAs("1001"));
    const auto expectPush = [&](auto refusal, const char* function) {
        refusal->errorId = 31;
        refusal->errorMsg = "资金不足";
        host.trading.recordPushSignal(host.first, refusal);
        const BSONObj push = client.receive().value();
        EXPECT_EQ(push["body"]["func"].str(), function);
        EXPECT_EQ(push["body"]["param"]["param"]["OrderRef"].str(), "5");
        EXPECT_EQ(push["body"]["param"]["param"]["RequestID"].Int(), 7);
        EXPECT_THAT(push["body"]["error"].Obj(), IsDocument(BSON("error" << BSON("ErrorID" << 31 << "ErrorMsg"
                                                                                           << "资金不足"))));
    };
    expectPush(makeRecord<COrderError>(host.first, 1, kInterfaceId), "OnErrRtnOrderInsert");
    expectPush(makeRecord<CCancelError>(host.first, 1, kInterfaceId), "OnErrRtnOrderAction");
}

TEST_F(Pushes, WhatCtpHasNoCallbackForIsDropped) {
    client.call("login", loginAs("1001"));
    client.call("login", loginAs("2001", "8888"));
    host.trading.recordPushSignal(host.stock, makeRecord<CFtOrderDetail>(host.stock));
    host.trading.recordPushSignal(host.first, makeRecord<COrderDetail>(host.first));
    host.trading.recordPushSignal(host.first, boost::make_shared<CAccountDetail>());
    host.trading.recordPushSignal(host.first, nullptr);
    host.trading.recordPushSignal(nullptr, makeRecord<CFtOrderDetail>(host.first));
    EXPECT_THAT(client.drain(), IsEmpty());
}

TEST_F(Pushes, RawDocumentsReachEveryClient) {
    WireClient other = connect();
    const BSONObj secret = BSON("Password"
                                << "hunter2");
    const std::pair<BSONObj, BSONObj> cases[] = {
        {{}, rawPush("", {}, {})},
        {BSON("tag"
              << "t"
              << "func"
              << "f"
              << "requestId" << 3.7 << "param" << secret << "error" << BSON_ARRAY(1) << "isLast" << 1),
         rawPush("f", secret, BSON("0" << 1), "t", 3, false)},
    };
    for (const auto& [document, push] : cases) {
        host.trading.rawPushSignal(host.first, document);
        EXPECT_THAT(client.drain(), ElementsAre(IsDocument(push)));
        EXPECT_THAT(other.drain(), ElementsAre(IsDocument(push)));
    }
    EXPECT_THAT(log.text(), AllOf(HasSubstr(R"(onPushRaw] f, 3, { Password: "***" })"), Not(HasSubstr("hunter2"))));
}

TEST(Relay, StartsWithTheFirstEndOfInitialDataThatFindsItEnabled) {
    FakeHost host;
    KD::CQuinbarService service;
    const auto slotsAfterSignal = [&](boost::shared_ptr<CUserInfo> userInfo) {
        host.user->info->userInfo = userInfo;
        host.trading.initDataFinishSignal();
        return host.trading.recordPushSignal.num_slots() + host.trading.rawPushSignal.num_slots();
    };
    EXPECT_EQ(slotsAfterSignal(nullptr), 0);
    EXPECT_EQ(slotsAfterSignal(boost::make_shared<CUserInfo>(CUserInfo{false})), 0);
    EXPECT_EQ(slotsAfterSignal(boost::make_shared<CUserInfo>(CUserInfo{true})), 2);
    EXPECT_EQ(slotsAfterSignal(nullptr), 2);
    // There is no server yet.
    host.trading.rawPushSignal(nullptr, {});
}

using MarketData = GatewayTest;

TEST_F(MarketData, OneSubscriptionForEachConnectionAndCode) {
    host.quote->bidPrices = {3499, 3498};
    host.quote->bidVolumes = {1, 2};
    host.quote->askPrices = {3501};
    host.quote->askVolumes = {3};
    bson::BSONObjBuilder body;
    body.append("market", "SHFE")
        .append("instrumentCode", "rb2705")
        .append("quotePrice", 3500.0)
        .append("referencePrice", 3490.0);
    body.append("bidPrices", BSON_ARRAY(3499.0 << 3498.0)).append("bidVolumes", BSON_ARRAY(1 << 2));
    body.append("askPrices", BSON_ARRAY(3501.0)).append("askVolumes", BSON_ARRAY(3));
    const auto oneQuote = ElementsAre(IsDocument(BSON("push"
                                                      << "pushDepthMarketData"
                                                      << "body" << body.obj())));

    EXPECT_THAT(client.call("subPrice", BSON("codes" << BSON_ARRAY("rb2705"
                                                                   << "B"
                                                                   << "rb2705"))),
                IsDocument(BSON("errors" << BSON_ARRAY(kSuccess << kSuccess << kSuccess))));
    client.call("subPrice", BSON("codes" << BSON_ARRAY("B")));
    EXPECT_THAT(client.drain(), oneQuote);
    WireClient other = connect();
    other.call("subPrice", BSON("codes" << BSON_ARRAY("B")));
    const auto subscriptions = host.quotes.subscriptions.all();
    ASSERT_THAT(subscriptions, ElementsAre(FieldsAre(_, "rb2705", _), FieldsAre(_, "B", _), FieldsAre(_, "B", _)));

    subscriptions[2].callback(host.quote);
    EXPECT_THAT(other.drain(), oneQuote);
    EXPECT_THAT(client.drain(), IsEmpty());

    const BSONObj notSubscribed = errorOf(-1, "no subbed");
    EXPECT_THAT(client.call("unsubPrice", BSON("codes" << BSON_ARRAY("B"
                                                                     << "C"
                                                                     << "B"))),
                IsDocument(BSON("errors" << BSON_ARRAY(kSuccess << notSubscribed << notSubscribed))));
    EXPECT_THAT(connect().call("unsubPrice", BSON("codes" << BSON_ARRAY("rb2705"))),
                IsDocument(BSON("errors" << BSON_ARRAY(notSubscribed))));
    EXPECT_THAT(host.quotes.unsubscribed.take(), ElementsAre(subscriptions[1].id));

    other.close();
    EXPECT_TRUE(eventually([&] { return host.quotes.unsubscribed.all() == std::vector{subscriptions[2].id}; }));
}

class RawRequests : public GatewayTest {
protected:
    FakeTradeClient::RawRequest forward(const BSONObj& param) {
        seq = client.send("requestRaw", BSON("function"
                                             << "ReqX"
                                             << "param" << param << "requestId" << 9LL));
        EXPECT_THAT(client.drain(), IsEmpty());
        return host.trading.rawRequests.takeOne();
    }

    long long seq = 0;
};

TEST_F(RawRequests, SpeakForTheMainAccountAndKeepTheirSecretsOutOfTheLog) {
    const auto raw = forward(BSON("BrokerID"
                                  << "9999"
                                  << "UserID"
                                  << "1003"
                                  << "InvestorID" << 0 << "Password"
                                  << "hunter2"));
    const BSONObj rewritten = BSON("InvestorID"
                                   << "1000"
                                   << "UserID"
                                   << "1000"
                                   << "BrokerID"
                                   << "9999"
                                   << "Password"
                                   << "hunter2");
    EXPECT_EQ(raw.account, host.secondary);
    EXPECT_THAT(raw.request, IsDocument(BSON("function"
                                             << "ReqX"
                                             << "param" << rewritten << "requestId" << 9 << "tag"
                                             << client.localAddress() + "_" + service.listenAddress())));
    EXPECT_THAT(log.text(), AllOf(HasSubstr("requestRaw] ReqX, 9, { BrokerID"), Not(HasSubstr("hunter2"))));

    raw.completion(true, BSON("a" << 1));
    EXPECT_THAT(client.drain(),
                ElementsAre(IsDocument(answerMessage(seq, BSON("ok" << true << "result" << BSON("a" << 1))))));
}

TEST_F(RawRequests, FallBackToTheFirstLogin) {
    const BSONObj param = BSON("UserID"
                               << "nobody");
    EXPECT_FALSE(client.call("requestRaw", BSON("param" << param))["ok"].Bool());

    client.call("login", loginAs("1002"));
    client.call("login", loginAs("1001"));
    const auto raw = forward(param);
    EXPECT_EQ(raw.account, host.second);
    EXPECT_THAT(raw.request["param"].Obj(), IsDocument(param));
}

}  // namespace
}  // namespace test
