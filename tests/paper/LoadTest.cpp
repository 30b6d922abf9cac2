// The whole gateway under load. These find the most under the sanitizers.

#include <random>

#include "host/client/TradeClient.h"
#include "host/data/TraderCenter.h"
#include "paper/PaperHost.h"
#include "service/QuinbarService.h"
#include "tests/support/FakeHost.h"
#include "tests/support/PaperConfig.h"
#include "tests/support/WireClient.h"

namespace test {
namespace {

TEST(Load, EveryOrderGetsItsAnswersOneTradeAndOneEndAtItsOwnClient) {
    constexpr int kClients = 8;
    constexpr int kOrders = 10000;
    constexpr int kInFlight = 100;
    const PaperConfig config(kClients);
    const paper::PaperHost host(config);

    inParallel(kClients, [&](int index) {
        const std::string user = PaperConfig::userOf(index);
        WireClient client(host.listenAddress());
        const long long firstSeq = client.send("login", loginAs(user)) + 1;
        const int frontId = client.receive().value()["body"]["response"]["frontId"].Int();

        // For each order: answers, order reports, trades and ends.
        std::vector<std::array<int, 4>> counts(kOrders);
        const auto count = [&](const BSONObj& message) {
            const BSONObj body = message["body"].Obj();
            if (message.hasField("seq")) {
                EXPECT_THAT(body, Succeeded());
                ++counts.at(message["seq"].Long() - firstSeq)[0];
            } else if (const std::string function = body["func"].str(); function == "OnErrRtnOrderInsert") {
                ++counts.at(std::stoi(body["param"]["OrderRef"].str()))[3];
            } else {
                const BSONObj report = body["param"]["param"].Obj();
                EXPECT_EQ(report["InvestorID"].str(), user);
                EXPECT_TRUE(function == "OnRtnTrade" || report["FrontID"].Int() == frontId);
                ++counts.at(std::stoi(report["OrderRef"].str()))[function == "OnRtnTrade" ? 2 : 1];
            }
        };
        for (int sent = 0, oldest = 0; oldest < kOrders;) {
            for (; sent < kOrders && sent - oldest < kInFlight; ++sent) {
                client.send("orderFromDll", ctpOrder(user, sent, 3500));
            }
            count(client.receive().value());
            for (; oldest < kOrders && counts[oldest][3] > 0; ++oldest) {
            }
        }
        for (const BSONObj& late : client.drain()) {
            count(late);
        }
        EXPECT_THAT(counts, Each(ElementsAre(2, 2, 1, 1)));
        EXPECT_EQ(client.call("holding", BSON("accountName" << user))["total"].Int(), kOrders);
    });
}

// Does a little of everything without waiting for the answers, and hangs up in one of three ways.
void visit(const std::string& address, std::minstd_rand& random) {
    const std::string user = PaperConfig::userOf(random() % 2);
    const BSONObj codes = BSON("codes" << BSON_ARRAY("rb2705"
                                                     << "SHFE.rb2705"));
    WireClient client(address);
    client.send("login", loginAs(user));
    client.send("subPrice", codes);
    for (int ref = 0; ref < 5; ++ref) {
        client.send("orderFromDll", ctpOrder(user, ref, 3499 + random() % 2));
        client.send("cancelFromDll", BSON("reference"
                                          << "7&9999____" + user + "&" + std::to_string(random() % 5)));
    }
    client.send("requestRaw");
    client.send("trade", ctpOrder(user, 0, 3499));
    client.send("cancel", BSON("taskNumber" << std::to_string(random() % 100)));
    client.send("queryFromDll", with(loginAs(user), BSON("queryType" << static_cast<int>(random() % 7))));
    if (const auto farewell = random() % 3; farewell == 0) {
        client.call("unsubPrice", codes);
    } else if (farewell == 1) {
        client.sendBytes("not a frame");
        while (client.receive()) {
        }
    }
}

TEST(Load, EverythingAtOnceWithAReleaseInTheMiddle) {
    for (int round = 0; round < 20; ++round) {
        PaperConfig config(2);
        config.userType = round % 2 ? 200 : 90;
        config.quoteInterval = std::chrono::milliseconds(1);
        const paper::PaperHost host(config);
        const std::string address = host.listenAddress();
        KD::CTradeClient& broker = *KD::CTradeClient::instance();
        auto& data = dynamic_cast<CDataCenter&>(*TraderCenter::instance()->getDataCenter());

        std::atomic<int> visits{0};
        std::atomic<bool> releasing{false};
        std::atomic<bool> released{false};
        inParallel(8, [&](int index) {
            std::minstd_rand random(round * 100 + index + 1);
            if (index == 0) {
                EXPECT_TRUE(eventually([&] { return visits > 10 + round; }));
                releasing = true;
                KD::CQuinbarService::release();
                released = true;
            } else if (index <= 3) {
                const AccountPtr account = config.accounts[index % 2].info;
                EXPECT_TRUE(eventually([&] {
                    broker.recordPushSignal(account, makeRecord<CFtDealDetail>(account));
                    broker.rawPushSignal(account, {});
                    broker.initDataFinishSignal();
                    data.notify(nullptr, makeCommand(random() % 100, kCommandDone));
                    return released.load();
                }));
            } else {
                try {
                    for (; !released; ++visits) {
                        visit(address, random);
                    }
                } catch (const std::runtime_error& failure) {
                    EXPECT_TRUE(releasing) << failure.what();
                }
            }
        });
    }
}

}  // namespace
}  // namespace test
