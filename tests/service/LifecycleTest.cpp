#include <filesystem>
#include <future>

#include "tests/support/GatewayTest.h"

namespace test {
namespace {

using KD::CQuinbarService;

std::ptrdiff_t threadCount() {
    return std::distance(std::filesystem::directory_iterator("/proc/self/task"), {});
}

TEST(Lifecycle, TheFirstRegistrationStaysUntilRelease) {
    CQuinbarService::release();
    auto* first = new CQuinbarService;
    CQuinbarService second;
    CQuinbarService::initInstance(first);
    CQuinbarService::initInstance(&second);
    EXPECT_EQ(CQuinbarService::instance(), first);
    EXPECT_FALSE(first->getServerStand());
    CQuinbarService::release();
    EXPECT_EQ(CQuinbarService::instance(), nullptr);
}

TEST(Lifecycle, AFailedInitReachesItsCallerAndLeavesAServiceThatCanBeDestroyed) {
    FakeHost host;
    CQuinbarService running;
    running.init();
    const std::string address = running.listenAddress();
    EXPECT_THROW(running.init(), std::logic_error);
    EXPECT_EQ(running.listenAddress(), address);

    host.config.listenAddress = address;
    EXPECT_THAT([] { CQuinbarService().init(); },
                ThrowsMessage<std::runtime_error>(HasSubstr("Address already in use")));
    host.config.listenAddress = "127.0.0.1;50000";
    EXPECT_THROW(CQuinbarService().init(), std::invalid_argument);

    // This one fails last, with its threads running.
    host.config.listenAddress = "127.0.0.1:0";
    TraderCenter::release();
    EXPECT_THROW(CQuinbarService().init(), std::runtime_error);
    WireClient(address).sync();
}

TEST(Lifecycle, TheDefaultEndpointIsEveryAddressOnPort50000) {
    FakeHost host;
    host.config.listenAddress = "";
    CQuinbarService service;
    try {
        service.init();
        EXPECT_EQ(service.listenAddress(), "0.0.0.0:50000");
    } catch (const boost::system::system_error& inUse) {
        EXPECT_THAT(inUse.what(), HasSubstr("0.0.0.0:50000"));
    }
}

using Shutdown = GatewayTest;

TEST_F(Shutdown, AnExceptionEndsNoWorker) {
    EXPECT_EQ(service.getServerStand(), service.getServerStand());
    std::promise<void> survived;
    for (int i = 0; i < 8; ++i) {
        service.getServerStand()->post([] { throw 42; });
    }
    service.getServerStand()->post([&] { survived.set_value(); });
    survived.get_future().wait();
    client.sync();
    CQuinbarService::release();
}

TEST_F(Shutdown, InTheMiddleOfTrafficFreesThePortAndEndsTheThreads) {
    const std::string address = service.listenAddress();
    const std::ptrdiff_t threadsWhileRunning = threadCount();
    std::atomic<int> answers{0};
    inParallel(5, [&](int index) {
        if (index == 0) {
            EXPECT_TRUE(eventually([&] { return answers > 200; }));
            CQuinbarService::release();
            return;
        }
        const auto talk = [&] {
            for (WireClient busy(address); true; ++answers) {
                busy.call("login", loginAs("1001"));
            }
        };
        EXPECT_THROW(talk(), std::runtime_error);
    });

    EXPECT_FALSE(client.receive());
    // The kernel lists a joined thread for a moment longer.
    EXPECT_TRUE(eventually([&] { return threadCount() == threadsWhileRunning - 5; }));
    host.config.listenAddress = address;
    EXPECT_EQ(start().listenAddress(), address);
}

TEST_F(Shutdown, WhatTheHostStillHoldsDoesNothing) {
    client.call("login", loginAs("1001"));
    client.call("subPrice", BSON("codes" << BSON_ARRAY("rb2705")));
    client.call("orderFromDll", ctpOrder("1001", 1, 3500));
    client.send("requestRaw");
    host.user->userType = 200;
    client.send("orderFromDll", ctpOrder("1001", 2, 3500));
    client.sync();
    CQuinbarService::release();

    const auto subscription = host.quotes.subscriptions.takeOne();
    EXPECT_THAT(host.quotes.unsubscribed.all(), ElementsAre(subscription.id));
    EXPECT_TRUE(host.trading.initDataFinishSignal.empty());
    EXPECT_TRUE(host.trading.recordPushSignal.empty());
    EXPECT_TRUE(host.trading.rawPushSignal.empty());
    // The address sanitizer sees any of these reach the service.
    subscription.callback(host.quote);
    host.trading.commandBatches.takeOne()->completionCallback({}, 1);
    host.trading.taskBatches.takeOne()->completionCallback({makeTask("remark")});
    host.trading.rawRequests.takeOne().completion(true, {});
    host.data->notify(nullptr, makeCommand(1, kCommandDone));
}

TEST_F(Shutdown, WaitsForAHostThreadThatIsInside) {
    struct SlowRecord : IData {
        StructDes getStructDes() const override {
            inside = true;
            EXPECT_TRUE(eventually([&] { return mayLeave.load(); }));
            return {};
        }
        mutable std::atomic<bool> inside{false};
        std::atomic<bool> mayLeave{false};
    };
    const auto record = boost::make_shared<SlowRecord>();
    std::thread pushing([&] { host.trading.recordPushSignal(host.first, record); });
    ASSERT_TRUE(eventually([&] { return record->inside.load(); }));

    std::atomic<bool> released{false};
    std::thread releasing([&] {
        CQuinbarService::release();
        released = true;
    });
    // Raw pushes are logged until the service has stopped admitting the host: from then on release() can only be
    // waiting.
    EXPECT_TRUE(eventually([&] {
        const long long logged = log.size();
        host.trading.rawPushSignal(nullptr, {});
        return log.size() == logged;
    }));
    EXPECT_FALSE(released);
    record->mayLeave = true;
    pushing.join();
    releasing.join();
}

}  // namespace
}  // namespace test
