#include "ctp/SfitTranslator.h"
#include "service/CtpBsonWriter.h"
#include "tests/support/GatewayTest.h"

namespace test {
namespace {

class Queries : public GatewayTest {
protected:
    template <class Record>
    Record& add(const AccountPtr& account) {
        const auto record = boost::make_shared<Record>();
        record->account = account;
        host.store(account, record);
        return *record;
    }

    void addPosition(const AccountPtr& account, const char* code, int direction, int volume, long long stockVolume) {
        auto& position = add<CPositionDetail>(account);
        position.instrumentId = code;
        position.direction = direction;
        position.volume = volume;
        position.positionVolume = stockVolume;
    }

    BSONObj holding(const char* account, const char* market, const char* code, int direction) {
        return client.call("holding", BSON("accountName" << account << "market" << market << "instrumentCode" << code
                                                         << "direction" << direction));
    }

    BSONObj ctpQuery(const std::string& userId, int queryType) {
        return client.call("queryFromDll", with(loginAs(userId), BSON("queryType" << queryType)));
    }

    template <class Field>
    void expectDatas(int queryType, const std::vector<Field>& fields) {
        bson::BSONObjBuilder result;
        KD::appendDatas(result, fields);
        EXPECT_THAT(ctpQuery("1003", queryType), IsDocument(BSON("error" << kSuccess << "result" << result.obj())))
            << queryType;
    }
};

TEST_F(Queries, HoldingSumsByInstrumentAndSide) {
    host.store(host.first, CPositionDetail::kTypeId, nullptr);
    addPosition(host.first, "rb2705", '0', 3, 300);
    addPosition(host.first, "rb2705", '1', 2, 200);
    addPosition(host.first, "IF2703", '0', 10, 1000);
    addPosition(host.second, "rb2705", '0', INT_MAX, 0);
    addPosition(host.second, "rb2705", '0', 2, 0);
    addPosition(host.stock, "600000", '0', 1, 700);
    addPosition(host.stock, "600000", '1', 1, 50);
    addPosition(host.stock, "600001", '0', 1, 1LL << 32);
    const std::tuple<const char*, const char*, const char*, int, int> cases[] = {
        {"1001", "SHFE", "rb2705", 0, 5}, {"1001", "SHFE", "rb2705", 1, 3}, {"1001", "SHFE", "rb2705", 2, 2},
        {"1001", "SHFE", "rb2705", 5, 5}, {"1001", "", "", 0, 15},          {"1002", "SHFE", "", 0, INT_MAX},
        {"2001", "SH", "600000", 1, 700}, {"2001", "SZ", "600000", 2, 50},  {"2001", "SH", "", 0, INT_MAX},
    };
    for (const auto& [account, market, code, direction, total] : cases) {
        EXPECT_THAT(holding(account, market, code, direction),
                    IsDocument(BSON("error" << kSuccess << "total" << total)));
    }
    EXPECT_EQ(host.window.messages.take().at(1), "[模型指令] 取持仓, 账号组1001, 合约代码rb2705，方向1，持仓合计为3");
    expectRefusal(holding("2001", "sh", "", 0), -1, "[模型指令] 取持仓, 账号2001不存在");
}

TEST_F(Queries, CashNeedsExactlyOneAccountDetail) {
    const auto cash = [&](int brokerType, const char* account) {
        return client.call("cash", BSON("brokerType" << brokerType << "accountName" << account));
    };
    expectRefusal(cash(1, "1001"), -1, "[模型指令] 取权益, 账号1001不存在");
    add<CAccountDetail>(host.first).available = 1234.5;
    EXPECT_THAT(cash(1, "1001"), IsDocument(BSON("error" << kSuccess << "funds" << 1234.5)));
    expectRefusal(cash(2, "1001"), -1, "[模型指令] 取权益, 账号1001不存在");
    add<CAccountDetail>(host.first);
    expectRefusal(cash(1, "1001"), -1, "[模型指令] 取权益, 账号1001不存在");

    host.store(host.second, CAccountDetail::kTypeId, nullptr);
    EXPECT_THAT(cash(1, "1002"), IsDocument(BSON("error" << kSuccess << "funds" << 0.0)));
}

TEST_F(Queries, WithoutAStore) {
    client.call("login", loginAs("1001"));
    host.data->hidesStores = true;
    EXPECT_THAT(holding("1001", "SHFE", "", 0), IsDocument(BSON("error" << kSuccess << "total" << 0)));
    EXPECT_THAT(ctpQuery("1001", 0), HasError(-2, "未找到账号"));
    EXPECT_THAT(client.call("login", loginAs("1001")), HasError(1, "账号未登录"));
    expectRefusal(client.call("cash", BSON("brokerType" << 1 << "accountName"
                                                        << "1001")),
                  -1, "[模型指令] 取权益, 账号1001不存在");
    expectRefusal(client.call("queryComands"), -1, "[交易API指令] 指令查询，指令0不存在");
    expectRefusal(client.call("cancleCommands"), -1, "[交易API指令] 撤销指令，指令0不存在");
    expectRefusal(client.call("cancelFromDll", BSON("reference"
                                                    << "r")),
                  -2, "[外部指令] 撤销指令, 未找到对应的指令, 任务编号为r");
}

TEST_F(Queries, GroupQueriesListEveryAccountsRecords) {
    const auto withoutStore = boost::make_shared<CAccountInfo>();
    host.user->groups[{kBrokerFutures, "group"}] = {{host.second, nullptr, withoutStore, host.first}, {}};
    host.user->groups[{kBrokerFutures, "empty"}] = {};
    for (const AccountPtr& account : {host.first, host.second}) {
        add<CFtDealDetail>(account).tradeSource = 1;
        add<CFtOrderDetail>(account).minVolume = 1;
        add<CPositionStatics>(account).position = 1;
        add<CFtAccountDetail>(account).settlementId = 1;
    }
    const std::tuple<const char*, int, const char*> queries[] = {
        {"queryDeal", 544, "tradeSource"},
        {"queryOrder", 542, "minVolume"},
        {"queryPositionStatic", 547, "position"},
        {"queryAccountDetail", 543, "settlementId"},
    };
    for (const auto& [operation, typeId, ownField] : queries) {
        SCOPED_TRACE(operation);
        host.store(host.first, typeId, makeCommand(1));
        const BSONObj answer = client.call(operation, BSON("brokerType" << 1 << "groupName"
                                                                        << "group"));
        EXPECT_THAT(answer, Succeeded());
        const auto records = answer["records"].Array();
        ASSERT_THAT(records, SizeIs(3));
        EXPECT_EQ(records[0]["account"]["accountId"].str(), "1002");
        EXPECT_EQ(records[1]["account"]["accountId"].str(), "1001");
        EXPECT_EQ(records[1][ownField].Int(), 1);
        EXPECT_TRUE(records[2].isNull());

        expectRefusal(client.call(operation, BSON("brokerType" << 2 << "groupName"
                                                               << "group")),
                      -1, "[交易API指令] 查询，账号组group不存在");
        expectRefusal(client.call(operation, BSON("brokerType" << 1 << "groupName"
                                                               << "empty")),
                      -2, "[交易API指令] 查询，账号组empty中没有账号");
    }
}

TEST_F(Queries, CtpQueriesGiveOneStructureForEachRecord) {
    client.call("login", loginAs("1003"));
    expectDatas<CThostFtdcOrderField>(0, {});

    add<COrderDetail>(host.secondary);
    const auto& order = add<CFtOrderDetail>(host.secondary);
    host.store(host.secondary, COrderDetail::kTypeId, nullptr);
    expectDatas<CThostFtdcOrderField>(0, {{}, toCThostFtdcOrderField(order), {}});
    expectDatas(1, std::vector{toCThostFtdcTradeField(add<CFtDealDetail>(host.secondary))});
    expectDatas(6, std::vector{toCThostFtdcInvestorPositionField(add<CPositionStatics>(host.secondary))});

    // The futures forms are converted as plain ones.
    auto& position = add<CFtPositionDetail>(host.secondary);
    position.exchMargin = 5;
    expectDatas(4, std::vector{toCThostFtdcInvestorPositionDetailField(static_cast<CPositionDetail&>(position))});
    auto& funds = add<CFtAccountDetail>(host.secondary);
    funds.balance = funds.reserve = 5;
    expectDatas(5, std::vector{toCThostFtdcTradingAccountField(static_cast<CAccountDetail&>(funds))});

    for (const int unknown : {-1, 2, 3, 7}) {
        EXPECT_THAT(ctpQuery("1003", unknown), IsDocument(BSON("error" << kSuccess << "result" << BSONObj())));
    }
}

TEST_F(Queries, CtpQueriesNeedALoginToTheAccountOrFallBackToTheFirst) {
    host.addAccount(kBrokerFutures, "9999", "1005", false);
    add<CAccountDetail>(host.second);
    EXPECT_THAT(ctpQuery("nobody", 5), HasError(-2, "未找到账号"));
    EXPECT_THAT(ctpQuery("1005", 7), HasError(-2, "账号未初始化"));

    client.call("login", loginAs("1002"));
    client.call("login", loginAs("1003"));
    EXPECT_THAT(ctpQuery("1001", 5), IsDocument(BSON("error" << errorOf(1, "账号未登录") << "result" << BSONObj())));
    EXPECT_EQ(ctpQuery("nobody", 5).getFieldDotted("result.datas.0.AccountID").str(), "1002");
    EXPECT_THAT(host.window.messages.all(), IsEmpty());
}

}  // namespace
}  // namespace test
