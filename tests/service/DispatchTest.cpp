#include <cmath>

#include "tests/support/GatewayTest.h"

namespace test {
namespace {

class Dispatch : public GatewayTest {
protected:
    void expectFailure(const std::string& function, const BSONObj& param, const std::string& errmsg) {
        const long long seq = client.send(function, param);
        EXPECT_THAT(client.answerTo(seq), IsDocument(answerMessage(seq, BSON("errmsg" << errmsg), 1)));
    }

    BSONObj answerToBody(const BSONObj& body) {
        client.sendBytes(utils::bytesOf(BSON("seq" << -9LL << "entry"
                                                   << "quinbarservice"
                                                   << "body" << body)));
        return client.answerTo(-9);
    }
};

TEST_F(Dispatch, AnswersAnOperationAndLogsTheRequest) {
    EXPECT_THAT(answerToBody(BSON("function"
                                  << "testConnection"
                                  << "param" << BSON_ARRAY(1))),
                IsDocument(answerMessage(-9, BSON("ok" << true))));
    EXPECT_THAT(log.text(), StartsWith(utils::format(
                                "[%1%] [KD::CQuinbarService::init] Init QuinbarService RPC Server\n", &service)));
    EXPECT_THAT(log.text(), EndsWith("] [KD::CQuinbarService::cbQuinbarService] InterfaceService Receive function "
                                     "testConnection, param {} from client " +
                                     client.localAddress() + "\n"));
}

TEST_F(Dispatch, RefusesWhatIsNoOperation) {
    const BSONObj refusal = answerMessage(-9,
                                          BSON("errmsg"
                                               << "webservice has no such function api"),
                                          1);
    for (const BSONObj& body : {BSONObj(), BSON("function" << 5),
                                BSON("function"
                                     << "onError"),
                                BSON("function"
                                     << "do_onConnected")}) {
        EXPECT_THAT(answerToBody(body), IsDocument(refusal)) << body;
    }
}

TEST_F(Dispatch, AnswersAThrownDocumentWithItselfAndAnyOtherExceptionInGeneral) {
    host.clock.onRead = []() -> long long {
        throw BSON("errmsg"
                   << "the host's own");
    };
    expectFailure("login", loginAs("1001"), "the host's own");
    host.clock.onRead = []() -> long long { throw 42; };
    expectFailure("login", loginAs("1001"), "unhandled exception!");
}

TEST_F(Dispatch, AMissingHostServiceEndsOnlyTheRequest) {
    client.call("login", loginAs("1001"));
    KD::CQuoteClient::release();
    expectFailure("subPrice", BSON("codes" << BSON_ARRAY("rb2705")), "unhandled exception!");
    expectFailure("orderFromDll", ctpOrder("1001", 1, 3500), "unhandled exception!");

    KD::CTradeClient::release();
    expectFailure("cancel", {}, "unhandled exception!");
    EXPECT_THAT(client.call("requestRaw"), IsDocument(BSON("ok" << false << "result" << BSONObj())));

    KD::CUserManager::release();
    expectFailure("queryDeal", {}, "unhandled exception!");
    TraderCenter::release();
    expectFailure("ReqUserLogin", {}, "unhandled exception!");
}

TEST_F(Dispatch, NeverGuessesAtAnArgument) {
    const BSONObj badFields[] = {
        BSON("volume" << 1.5),
        BSON("volume"
             << "1"),
        BSON("volume" << true),
        BSON("volume" << (1LL << 31)),
        BSON("volume" << std::nan("")),
        bson::BSONObjBuilder().appendNull("volume").obj(),
        BSON("operationType" << -3e9),
        BSON("passThrough2" << 0x1p63),
        BSON("price" << HUGE_VAL),
        BSON("price"
             << "3500"),
        BSON("market" << 1),
        BSON("interfaceIdRef"
             << "\xff"),
    };
    for (const BSONObj& bad : badFields) {
        expectFailure("trade",
                      BSON("order" << with(BSON("accountName"
                                                << "1001"),
                                           bad)),
                      std::string("bad argument: ") + bad.firstElementFieldName());
    }
    expectFailure("trade", BSON("order" << BSON_ARRAY(1)), "bad argument: order");
    expectFailure("subPrice", BSON("codes" << BSON_ARRAY("rb2705" << 5)), "bad argument: codes");
    expectFailure("subPrice",
                  BSON("codes"
                       << "rb2705"),
                  "bad argument: codes");
    EXPECT_THAT(host.trading.splits.all(), IsEmpty());
    EXPECT_THAT(host.quotes.subscriptions.all(), IsEmpty());

    host.trading.volumes = {3};
    client.call("trade", BSON("order" << BSON("accountName"
                                              << "1001"
                                              << "volume" << 3.0 << "price" << 3500LL << "unknown" << 1)));
    EXPECT_EQ(host.trading.splits.takeOne().totalVolume, 3);
    const CCodeOrderParam order = host.orders.batches.takeOne()->orders.at(0);
    EXPECT_THAT(std::tie(order.price, order.hedgeFlag), FieldsAre(3500, 49));
}

TEST_F(Dispatch, LogsADocumentOfAnyDepth) {
    // The library's own text form has no bound on nested scopes.
    bson::BSONObjBuilder param;
    constexpr int kLevels = 50000;
    for (int level = kLevels; level > 0; --level) {
        param.bb().appendNum(static_cast<char>(bson::BSONType::CodeWScope));
        param.bb().appendStr("");
        const int scopeBytes = 5 + (level - 1) * 16;
        param.bb().appendNum(scopeBytes + 9);
        param.bb().appendNum(1);
        param.bb().appendStr("");
        param.bb().appendNum(scopeBytes);
    }
    param.bb().appendBuf(std::string(kLevels, '\0').data(), kLevels);
    EXPECT_TRUE(client.call("testConnection", param.obj())["ok"].Bool());
}

}  // namespace
}  // namespace test
