// The orders and cancels of strategy programs and of trade-API programs.

#include "tests/support/GatewayTest.h"

namespace test {
namespace {

auto IsOrder(const AccountPtr& account, long long volume, int hedgeFlag, const std::string& source) {
    return AllOf(Field(&CCodeOrderParam::account, account), Field(&CCodeOrderParam::volume, volume),
                 Field(&CCodeOrderParam::hedgeFlag, hedgeFlag), Field(&CCodeOrderParam::source, source),
                 Field(&CCodeOrderParam::operationType, 2), Field(&CCodeOrderParam::orderOption, 4),
                 Field(&CCodeOrderParam::price, 3510),
                 Field(&CCodeOrderParam::stockInfo, FieldsAre("SHFE", "one", "rb2705", "two")));
}

class GroupOrders : public GatewayTest {
protected:
    GroupOrders() {
        host.user->groups[{kBrokerFutures, "组"}] = group;
        host.user->groups[{kBrokerFutures, "empty"}] = {};
        host.user->groups[{kBrokerStock, "stocks"}] = {{host.stock}, {}};
        host.trading.volumes = {3, 0, 1, 2};
    }

    static BSONObj order(const BSONObj& changes = {}) {
        bson::BSONObjBuilder usual;
        usual.append("accountName", "组")
            .append("market", "shfe")
            .append("instrumentCode", "rb2705")
            .append("volume", 6);
        usual.append("operationType", 2).append("orderType", 7).append("priceType", 5).append("orderOption", 4);
        return BSON("order" << with(usual.append("hedgeFlag", 51).obj(), changes));
    }

    auto IsSplitAt(double price) const {
        return FieldsAre(5, 2, 4, 7, 6, price, "SHFE", "rb2705", _, group.weights, group.accounts);
    }

    CommandBatchPtr trade(const BSONObj& changes = {}) {
        EXPECT_THAT(client.call("trade", order(changes)), IsDocument(BSON("error" << kSuccess)));
        return host.orders.batches.takeOne();
    }

    CommandBatchPtr placeCommands(const BSONObj& changes = {}) {
        seq = client.send("placeCommands", order(changes));
        EXPECT_THAT(client.drain(), IsEmpty());
        return host.trading.commandBatches.takeOne();
    }

    const KD::CAccountGroup group{{host.first, host.second, nullptr, host.first}, {3, 0.5, 1, 2}};
    long long seq = 0;
};

TEST_F(GroupOrders, TradeSplitsOverTheGroupByInstrumentKey) {
    host.exchange.instruments.erase("rb2705");
    host.quotes.quotes.erase("rb2705");
    const CommandBatchPtr batch = trade();

    EXPECT_THAT(host.quotes.requests.all(), ElementsAre("SHFE.rb2705"));
    EXPECT_THAT(host.trading.splits.takeOne(), IsSplitAt(3510));
    EXPECT_THAT(host.quote->questions.all(), Each(Pair(5, 2)));
    EXPECT_THAT(batch->orders,
                ElementsAre(IsOrder(host.first, 3, 51, "模型指令"), IsOrder(host.first, 2, 51, "模型指令")));
    EXPECT_THAT(std::tie(batch->commandType, batch->commandSubType, batch->accountWeights, batch->remark),
                FieldsAre(2, 0, IsEmpty(), ""));
    EXPECT_FALSE(batch->completionCallback);
    EXPECT_THAT(host.window.messages.all(), ElementsAre("[模型指令] 下单，账号组组创建任务"));
}

TEST_F(GroupOrders, TradeTakesAReferenceThenAGroupThenAnAccount) {
    host.trading.volumes = {0};
    host.user->groups[{kBrokerFutures, "1002"}] = {{host.secondary}, {7}};
    const std::tuple<BSONObj, AccountPtr, double> cases[] = {
        {BSON("accountName"
              << "1002"
              << "interfaceIdRef"
              << "1&9999____1001&1"),
         host.first, 1},
        {BSON("accountName"
              << "1002"),
         host.secondary, 7},
        {BSON("accountName"
              << "1001"),
         host.first, 0.5},
    };
    for (const auto& [changes, account, weight] : cases) {
        EXPECT_THAT(trade(changes)->orders, IsEmpty());
        const auto split = host.trading.splits.takeOne();
        EXPECT_THAT(std::tie(split.accounts, split.weights), FieldsAre(ElementsAre(account), ElementsAre(weight)))
            << changes;
    }
}

TEST_F(GroupOrders, TradeClassifiesByOrderTypeAndMarket) {
    host.quote->originPrice = 1e-5;
    for (const auto& [orderType, category] :
         std::map<int, int>{{-1, 1}, {5, 1}, {6, 2}, {9, 2}, {10, 3}, {15, 3}, {16, 1}}) {
        EXPECT_EQ(trade(BSON("orderType" << orderType))->operationCategory, category) << orderType;
        EXPECT_EQ(host.trading.splits.takeOne().price, DBL_MAX);
    }
    host.trading.volumes = {6};
    const CommandBatchPtr onStocks = trade(BSON("accountName"
                                                << "stocks"
                                                << "market"
                                                << "sh"));
    EXPECT_EQ(onStocks->commandType, 1);
    EXPECT_THAT(onStocks->orders.at(0).stockInfo, FieldsAre("", "", "", ""));
    EXPECT_EQ(host.trading.splits.takeOne().price, DBL_MAX);
}

TEST_F(GroupOrders, PlaceCommandsSplitsByBareCodeAndAnswersLater) {
    host.exchange.instruments.erase("SHFE.rb2705");
    host.quotes.quotes.erase("SHFE.rb2705");
    const CommandBatchPtr batch = placeCommands();

    EXPECT_THAT(host.trading.splits.takeOne(), IsSplitAt(3490));
    EXPECT_THAT(batch->orders,
                ElementsAre(IsOrder(host.first, 3, '1', "交易API"), IsOrder(host.first, 2, '1', "交易API")));
    EXPECT_THAT(std::tie(batch->commandType, batch->commandSubType, batch->operationCategory, batch->remark),
                FieldsAre(2, 0, 0, ""));
    EXPECT_THAT(batch->accountWeights, ElementsAre(Pair(host.first->getKey(), 2), Pair(host.second->getKey(), 0.5)));
    EXPECT_THAT(host.window.messages.all(), ElementsAre("[交易API指令] 下单，账号组组创建任务"));

    batch->completionCallback({}, 42);
    EXPECT_THAT(client.drain(), ElementsAre(IsDocument(placementAnswer(seq, kSuccess, 42))));
}

TEST_F(GroupOrders, PlaceCommandsHandsOverAnEmptyBatchAndAnswersWithTheHostsRefusal) {
    host.trading.volumes = {0, 0, 0, -1};
    const CommandBatchPtr batch = placeCommands();
    EXPECT_THAT(batch->orders, IsEmpty());
    batch->completionCallback({17, "no"}, 0);
    EXPECT_THAT(client.drain(), ElementsAre(IsDocument(placementAnswer(seq, errorOf(17, "no"), 0))));
}

TEST_F(GroupOrders, PlaceCommandsOnStocksForAClientThatLeaves) {
    host.trading.volumes = {6};
    const CommandBatchPtr batch = placeCommands(BSON("accountName"
                                                     << "stocks"
                                                     << "market"
                                                     << "SH"
                                                     << "instrumentCode"
                                                     << "600000"));
    EXPECT_EQ(batch->commandType, 2);
    EXPECT_THAT(batch->accountWeights, IsEmpty());
    EXPECT_EQ(host.trading.splits.takeOne().price, DBL_MAX);

    client.stopSending();
    EXPECT_FALSE(client.receive());
    batch->completionCallback({}, 42);
    connect();
}

TEST_F(GroupOrders, FailuresPlaceNothing) {
    host.trading.volumes = {};
    const std::tuple<const char*, BSONObj, int, const char*> cases[] = {
        {"trade",
         BSON("accountName"
              << "empty"),
         -2, "[模型指令] 下单，账号组empty中没有账号"},
        {"trade",
         BSON("accountName"
              << "%1%%"),
         -2, "[模型指令] 下单，账号%1%%不存在"},
        {"trade",
         BSON("interfaceIdRef"
              << "1&9999____nobody&1"),
         -2, "[模型指令] 下单，账号组不存在"},
        {"trade", {}, -2, "[模型指令]　分单失败：50% off %1%"},
        {"placeCommands",
         BSON("accountName"
              << "1001"),
         -1, "[交易API指令] 账号组1001不存在"},
        {"placeCommands",
         BSON("accountName"
              << "stocks"
              << "market"
              << "sh"),
         -1, "[交易API指令] 账号组stocks不存在"},
        {"placeCommands",
         BSON("accountName"
              << "empty"),
         -2, "[交易API指令] 账号组empty中没有账号"},
        {"placeCommands", {}, -2, "[交易API指令]　分单失败：50% off %1%"},
    };
    for (const auto& [operation, changes, id, text] : cases) {
        expectRefusal(client.call(operation, order(changes)), id, text);
    }
}

TEST_F(GroupOrders, PlaceCommandsTestsTheRightAfterItsMessage) {
    for (const int userType : {200, 400}) {
        host.user->userType = userType;
        seq = client.send("placeCommands", order());
        EXPECT_THAT(client.answerTo(seq),
                    IsDocument(placementAnswer(seq, errorOf(-2, "[交易API指令] 下单，用户无此权限"), 0)));
        EXPECT_THAT(host.window.messages.take(),
                    ElementsAre("[交易API指令] 下单，账号组组创建任务", "![交易API指令] 下单，用户无此权限"));
        expectNothingPlaced();
    }
}

TEST_F(GroupOrders, CancelStopsTheFirstRunningTaskOfTheNumber) {
    const auto stopping = makeTask("12", 7);
    const auto ended = makeTask("12", 8);
    host.trading.tasks = {nullptr, boost::make_shared<FakeTask>(), stopping, ended, makeTask("120")};
    expectRefusal(client.call("cancel", BSON("taskNumber"
                                             << "12")),
                  -2, "[模型指令] 撤销任务, 未找到任务, 任务编号为12");

    const auto running = makeTask("12");
    const auto later = makeTask("12");
    host.trading.tasks.insert(host.trading.tasks.end(), {running, later});
    EXPECT_THAT(client.call("cancel", BSON("taskNumber"
                                           << "12")),
                Succeeded());
    EXPECT_THAT(host.window.messages.all(), ElementsAre("[模型指令] 撤销任务, 任务编号为12"));
    const CTaskOpRecord stop = running->operations.takeOne();
    EXPECT_THAT(std::tie(stop.operation, stop.operateTime, stop.operatorName, stop.remark),
                FieldsAre(3, host.clock.now, "张三", "模型中止任务"));
    for (const auto& untouched : {stopping, ended, later}) {
        EXPECT_THAT(untouched->operations.all(), IsEmpty());
    }
}

TEST_F(GroupOrders, ACommandIsQueriedAndCancelledByItsId) {
    host.store(nullptr, COrderCommand::kTypeId, nullptr);
    host.store(nullptr, makeCommand(41));
    host.store(nullptr, makeCommand(42, kCommandStopped));
    const BSONObj unknown = client.call("queryComands", BSON("commandId" << 7));
    EXPECT_TRUE(unknown["command"].isNull());
    expectRefusal(unknown, -1, "[交易API指令] 指令查询，指令7不存在");
    expectRefusal(client.call("cancleCommands", BSON("commandId" << 7)), -1, "[交易API指令] 撤销指令，指令7不存在");

    EXPECT_THAT(client.call("queryComands", BSON("commandId" << 42)),
                IsDocument(BSON("error" << kSuccess << "command"
                                        << BSON("commandId" << 42 << "status" << 5 << "remark"
                                                            << ""))));
    EXPECT_THAT(client.call("cancleCommands", BSON("commandId" << 42)), Succeeded());
    EXPECT_THAT(host.trading.cancels.takeOne(),
                FieldsAre(42, 5, "", "用户张三交易API撤销指令42", "20270105", IsFalse()));
}

TEST_F(GroupOrders, RemovingAPortfolioMergesItsClosingOrders) {
    const auto position = [](const AccountPtr& account, const char* code, int hedgeFlag, long long volume) {
        const auto record = boost::make_shared<CPositionDetail>();
        static_cast<CPositionIdentity&>(*record) = {account, "SHFE", code, kDirectionLong, hedgeFlag};
        record->extraText2 = "extra";
        record->positionVolume = volume;
        return record;
    };
    const auto portfolio = boost::make_shared<CPortfolio>();
    portfolio->subType = 6;
    portfolio->positions = {{"a", position(host.first, "rb2705", '3', 100)},
                            {"b", position(host.second, "rb2705", '3', 20)},
                            {"c", position(host.first, "rb2705", '1', 30)},
                            {"d", position(host.first, "unquoted", '3', 40)},
                            {"e", position(host.first, "rb2705", '3', 5)},
                            {"f", nullptr},
                            {"g", makeCommand(1)}};
    host.data->getUserData()->put(CPortfolio::kTypeId, CPortfolio::genHashKey(1, "banks", 0), portfolio);
    host.data->getUserData()->put(CPortfolio::kTypeId, CPortfolio::genHashKey(2, "banks", 0), makeCommand(1));
    const auto remove = [&](int keyNumber) {
        EXPECT_THAT(client.call("removePortfolio", BSON("portfolioKeyNumber" << keyNumber << "portfolioKeyText"
                                                                             << "banks")),
                    Succeeded());
    };

    remove(1);
    const CommandBatchPtr batch = host.orders.batches.takeOne();
    EXPECT_THAT(std::tie(batch->commandType, batch->commandSubType), FieldsAre(4, 6));
    std::vector<std::tuple<AccountPtr, int, long long, double>> closed;
    for (const CCodeOrderParam& o : batch->orders) {
        closed.emplace_back(o.account, o.hedgeFlag, o.volume, o.price);
        EXPECT_THAT(std::tie(o.operationType, o.orderType, o.priceType, o.charOption, o.source, o.portfolioKeyNumber,
                             o.portfolioKeyText),
                    FieldsAre(19, 0, 5, '0', "删除投资组合", 1, "banks"));
    }
    EXPECT_THAT(closed, ElementsAre(FieldsAre(host.first, '3', 105, 3500), FieldsAre(host.second, '3', 20, 3500),
                                    FieldsAre(host.first, '1', 30, 3500), FieldsAre(host.first, '3', 40, 0)));
    EXPECT_THAT(batch->orders.at(0).stockInfo, FieldsAre("SHFE", "", "rb2705", "extra"));

    remove(2);
    EXPECT_THAT(host.orders.batches.takeOne()->orders, IsEmpty());
    remove(3);
    expectNothingPlaced();
    EXPECT_THAT(host.window.messages.all(), IsEmpty());
}

}  // namespace
}  // namespace test
