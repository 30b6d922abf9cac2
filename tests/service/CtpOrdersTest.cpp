#include "tests/support/GatewayTest.h"

namespace test {
namespace {

BSONObj resultAnswer(long long seq, const BSONObj& error, const BSONObj& result = {}) {
    return answerMessage(seq, BSON("error" << error << "result" << result));
}

BSONObj endPush(const BSONObj& request, const std::string& text) {
    return rawPush("OnErrRtnOrderInsert", request, BSON("error" << BSON("ErrorID" << 200 << "ErrorMsg" << text)));
}

// The client is logged in to 1001 with FrontID 1 and SessionID 4.
class CtpOrders : public GatewayTest {
protected:
    CtpOrders() {
        host.persistence.documents["YbTradeData/curSessionID_redis"] = BSON("curTradingDay"
                                                                            << "20270104"
                                                                            << "sessionID" << 3);
        client.call("login", loginAs("1001"));
    }

    BSONObj order(const BSONObj& changes = {}) const {
        return BSON("order" << with(ctpOrder("1001", 5, 3500)["order"].Obj(), changes) << "request" << request);
    }

    void placeAsCommand(int commandId) {
        client.call("orderFromDll", order());
        host.trading.commandBatches.takeOne()->completionCallback({}, commandId);
        client.drain();
    }

    void storeOrder(const AccountPtr& account, int commandId, const std::string& remark) {
        const auto record = makeRecord<CFtOrderDetail>(account, commandId, remark);
        record->orderSysId = "sys" + std::to_string(commandId);
        host.store(account, record);
    }

    const BSONObj request = BSON("OrderRef"
                                 << "5"
                                 << "Password"
                                 << "kept"
                                 << "Nested" << BSON_ARRAY(1LL << 2.5));
};

TEST_F(CtpOrders, TheCommandRouteAnswersTwiceAndPushesTheEnd) {
    const long long seq = client.send(
        "orderFromDll", order(BSON("volume" << 3 << "operationType" << 2 << "hedgeFlag" << 51 << "orderOption" << 6)));
    EXPECT_THAT(client.drain(), ElementsAre(IsDocument(resultAnswer(seq, kSuccess))));
    EXPECT_THAT(host.window.messages.take(), ElementsAre("[外部指令] 下单，账号1001创建任务"));

    const CommandBatchPtr batch = host.trading.commandBatches.takeOne();
    EXPECT_THAT(std::tie(batch->commandType, batch->commandSubType, batch->remark),
                FieldsAre(2, 0, "7&9999____1001&5&1&4"));
    EXPECT_THAT(batch->accountWeights, ElementsAre(Pair(host.first->getKey(), 1.0)));
    ASSERT_THAT(batch->orders, SizeIs(1));
    const CCodeOrderParam& placed = batch->orders[0];
    EXPECT_THAT(std::tie(placed.account, placed.volume, placed.operationType, placed.hedgeFlag, placed.orderOption,
                         placed.source),
                FieldsAre(host.first, 3, 2, 51, 6, "外部指令"));
    EXPECT_THAT(placed.stockInfo, FieldsAre("SHFE", "one", "rb2705", "two"));

    // The bytes of the request are long overwritten by now.
    client.call("testConnection", BSON("text" << std::string(100000, 'x')));
    batch->completionCallback({}, 42);
    host.data->notify(nullptr, makeCommand(42, kCommandRunning));
    host.data->notify(nullptr, makeCommand(43, kCommandDone));
    EXPECT_THAT(client.drain(), ElementsAre(IsDocument(placementAnswer(seq, kSuccess, 42))));
    host.data->notify(nullptr, makeCommand(42, kCommandDone));
    EXPECT_THAT(client.drain(), ElementsAre(IsDocument(endPush(request, "委托已完成"))));
}

TEST_F(CtpOrders, AFailedPlacementIsTheSecondAnswerAndIsNotTracked) {
    const long long seq = client.send("orderFromDll", order(BSON("volume" << 0)));
    client.answerTo(seq);
    const CommandBatchPtr batch = host.trading.commandBatches.takeOne();
    EXPECT_THAT(std::tie(batch->orders, batch->accountWeights), FieldsAre(IsEmpty(), IsEmpty()));

    batch->completionCallback({17, "no"}, 42);
    host.data->notify(nullptr, makeCommand(42, kCommandRefused));
    EXPECT_THAT(client.drain(), ElementsAre(IsDocument(placementAnswer(seq, errorOf(17, "no"), 42))));
}

TEST_F(CtpOrders, AnEndIsPushedOnceWhenNotificationsRace) {
    const std::pair<int, const char*> ends[] = {
        {1, "委托被拒绝"}, {3, "委托被撤销"}, {4, "委托已完成"}, {5, "委托被撤销"}};
    for (int commandId = 0; commandId < 200; ++commandId) {
        const auto [status, text] = ends[commandId % 4];
        placeAsCommand(commandId);
        const auto command = makeCommand(commandId, status);
        std::atomic<int> ready{0};
        inParallel(2, [&](int) {
            for (++ready; ready < 2;) {
                std::this_thread::yield();
            }
            host.data->notify(nullptr, command);
        });
        ASSERT_THAT(client.drain(), ElementsAre(IsDocument(endPush(request, text))));
    }
}

TEST_F(CtpOrders, TheTaskRouteAnswersWhenTheTaskExistsAndPushesItsMessage) {
    host.user->userType = 200;
    const long long seq = client.send("orderFromDll", order(BSON("interfaceIdRef"
                                                                 << "9999____1001&5&7")));
    EXPECT_THAT(client.drain(), IsEmpty());
    const auto batch = host.trading.taskBatches.takeOne();
    EXPECT_THAT(*batch, FieldsAre(2, 0, SizeIs(1), 0, false, "9999____1001&5&7&1&4", _, false));

    batch->completionCallback({makeTask(batch->remark), makeTask("second")});
    host.data->notify(nullptr, makeTask(batch->remark, 7)->detail);
    host.data->notify(nullptr, makeTask("second", 8)->detail);
    EXPECT_THAT(client.drain(), ElementsAre(IsDocument(resultAnswer(seq, kSuccess))));

    // Byte 80 falls inside the last character.
    const std::string fits = std::string(75, '.') + "撤";
    host.data->notify(nullptr, makeTask(batch->remark, 8, fits + "销")->detail);
    host.data->notify(nullptr, makeTask(batch->remark, 9)->detail);
    EXPECT_THAT(client.drain(), ElementsAre(IsDocument(endPush(request, fits))));
}

TEST_F(CtpOrders, TheTaskRouteReportsItsFailures) {
    host.user->userType = 200;
    const auto withoutInfo = makeTask("");
    withoutInfo->detail->taskInfo = nullptr;
    const QVector<TaskPtr> useless[] = {{}, {nullptr}, {boost::make_shared<FakeTask>()}, {withoutInfo}};
    for (const auto& tasks : useless) {
        const long long seq = client.send("orderFromDll", order());
        client.sync();
        host.trading.taskBatches.takeOne()->completionCallback(tasks);
        EXPECT_THAT(client.drain(), ElementsAre(IsDocument(resultAnswer(seq, errorOf(300000, "create task fail")))));
    }
    host.trading.acceptsTasks = false;
    EXPECT_THAT(client.call("orderFromDll", order()), HasError(300000, "委托失败"));
}

TEST_F(CtpOrders, TheUserTypeAndTheOperationClassifyTheCommand) {
    for (const int userType : {90, 91, 101, 100, 400, 80, 301}) {
        host.user->userType = userType;
        client.call("orderFromDll", order());
        EXPECT_THAT(host.trading.commandBatches.take(), SizeIs(1)) << userType;
    }
    for (const auto& [operation, category] :
         std::map<int, int>{{-1, 0}, {0, 1}, {5, 1}, {6, 2}, {9, 2}, {10, 3}, {13, 3}, {14, 0}}) {
        client.call("orderFromDll", order(BSON("operationType" << operation)));
        EXPECT_EQ(host.trading.commandBatches.takeOne()->operationCategory, category) << operation;
    }
}

TEST_F(CtpOrders, NothingIsPlacedWithoutAnAccountALoginAndTheRight) {
    for (const char* reference : {"", "9999____1001", "5&12&3", "7&9999____nobody&5", "7&9999_2____1003&5"}) {
        expectRefusal(client.call("orderFromDll", order(BSON("interfaceIdRef" << reference << "accountName"
                                                                              << "%2%"))),
                      -1, "[外部指令] 下单，账号%2%不存在");
    }
    const BSONObj odd = client.answerTo(client.send("orderFromDll", order(BSON("interfaceIdRef"
                                                                               << "5&ab_"))));
    EXPECT_EQ(odd["body"]["errmsg"].str(), "unhandled exception!");

    EXPECT_THAT(client.call("orderFromDll", ctpOrder("1002", 5, 3500)), HasError(1, "账号未登录"));
    EXPECT_THAT(connect().call("orderFromDll", order()), HasError(1, "账号未登录"));

    host.user->userType = 92;
    expectRefusal(client.call("orderFromDll", order()), -2, "[外部指令] 下单，用户无此权限");
}

TEST_F(CtpOrders, ASecondLoginsNumbersGoIntoLaterOrders) {
    client.call("login", loginAs("1001"));
    client.call("orderFromDll", order());
    EXPECT_EQ(host.trading.commandBatches.takeOne()->remark, "7&9999____1001&5&2&5");
}

TEST_F(CtpOrders, ACancelIsAnsweredWithWhatTheHostReports) {
    storeOrder(host.first, 42, "7&9999____1001&5&1&4");
    const long long seq = client.send("cancelFromDll", BSON("reference"
                                                            << "7&9999____1001&5"));
    EXPECT_THAT(client.drain(), IsEmpty());
    EXPECT_THAT(host.window.messages.take(), ElementsAre("[外部指令] 撤销指令, 指令编号为42"));
    const auto cancel = host.trading.cancels.takeOne();
    EXPECT_THAT(cancel, FieldsAre(42, 5, "张三", "用户张三通过透明代理撤销指令42", "20270105", _));

    cancel.completion({26, "too late"}, BSON("a" << 1));
    EXPECT_THAT(client.drain(), ElementsAre(IsDocument(resultAnswer(seq, errorOf(26, "too late"), BSON("a" << 1)))));
}

TEST_F(CtpOrders, ACancelMatchesWholeFieldsOnTheConnectionsOwnAccounts) {
    host.store(host.first, COrderDetail::kTypeId, nullptr);
    host.store(host.first, boost::make_shared<COrderDetail>());
    storeOrder(host.first, 1, "");
    storeOrder(host.first, 55, "7&9999____1001&55&1&1");
    storeOrder(host.first, 5, "7&9999____1001&5&1&1");
    storeOrder(host.first, 6, "7&9999____1001&5&1&12");
    storeOrder(host.second, 9, "7&9999____1002&9&1&1");
    const struct {
        std::string reference;
        std::string orderSysId;
        int commandId;
    } cases[] = {
        {"7&9999____1001&5", "", 5},
        {"7&9999____1001&5&", "", 5},
        {"7&9999____1001&5&1&12", "", 6},
        {"7&9999____1001&5", "sys55", 55},
        {"7&9999____1001&5", "sys", 0},
        {"7&9999____100", "", 0},
        {"", "", 0},
        {"7&9999____1002&9", "", 0},
        {"", "sys9", 0},
    };
    for (const auto& [reference, orderSysId, commandId] : cases) {
        SCOPED_TRACE(reference + " " + orderSysId);
        const BSONObj param = BSON("reference" << reference << "orderSysId" << orderSysId);
        if (commandId == 0) {
            expectRefusal(client.call("cancelFromDll", param), -2,
                          "[外部指令] 撤销指令, 未找到对应的指令, 任务编号为" + reference);
        } else {
            client.send("cancelFromDll", param);
            client.sync();
            EXPECT_EQ(host.trading.cancels.takeOne().commandId, commandId);
            host.window.messages.take();
        }
    }
}

}  // namespace
}  // namespace test
