#include <future>

#include <sys/resource.h>

#include "host/net/RPCServer.h"
#include "host/utils/Log.h"
#include "tests/support/Checks.h"
#include "tests/support/LogCapture.h"
#include "tests/support/WireClient.h"

namespace test {
namespace {

using namespace std::string_literals;
using net::ConnectionPtr;

std::string bytes(const BSONObj& document) {
    return std::string(utils::bytesOf(document));
}

std::string int32(std::size_t value) {
    return {reinterpret_cast<const char*>(&value), 4};
}

BSONObj filler(std::size_t size) {
    return BSON("text" << std::string(size, 'x'));
}

// The server on four threads. It answers each request with the request's body, unless a test sets `serve`.
class RPCServerTest : public Test {
protected:
    RPCServerTest() {
        server->registerFunc("quinbarservice", [this](const BSONObj& body, long long seq, const ConnectionPtr& from) {
            return serve ? serve(body, seq, from) : body;
        });
        const auto recordIn = [](Recorded<ConnectionPtr>& events) {
            return [&events](const BSONObj&, long long, const ConnectionPtr& connection) {
                events.add(connection);
                return BSONObj();
            };
        };
        server->registerConnectionEvents(recordIn(connected), recordIn(ended));
        server->start(true);
        for (std::thread& thread : threads) {
            thread = std::thread([this] { loop->run(); });
        }
    }

    ~RPCServerTest() override { stop(); }

    void stop() {
        if (loop) {
            loop->stop();
            for (std::thread& thread : threads) {
                thread.join();
            }
            server.reset();
            loop.reset();
        }
    }

    // A client, and the server's end of it.
    std::pair<WireClient, ConnectionPtr> connect() {
        WireClient client(server->listenAddress());
        client.sync();
        return {std::move(client), connected.take().back()};
    }

    bool hasEnded(std::size_t count) {
        return eventually([&] { return ended.all().size() == count; });
    }

    LogCapture log{utils::kLogWarn};
    net::RPCFunction serve;
    Recorded<ConnectionPtr> connected;
    Recorded<ConnectionPtr> ended;
    std::optional<boost::asio::io_service> loop{std::in_place};
    std::optional<net::RPCServer> server{std::in_place, *loop, "127.0.0.1", 0, net::RPCFunctionMap()};
    std::thread threads[4];
};

TEST_F(RPCServerTest, AnswersInOrderHoweverTheBytesAreCut) {
    auto [client, connection] = connect();
    EXPECT_EQ(connection->peerAddress(), client.localAddress());
    EXPECT_EQ(connection->localAddress(), server->listenAddress());

    for (const char byte : requestBytes(1, "f")) {
        client.sendBytes({&byte, 1});
    }
    const std::size_t largestFiller = (1 << 20) - requestBytes(0, "f", filler(0)).size();
    std::string many;
    for (int seq = 2; seq <= 1000; ++seq) {
        many += requestBytes(seq, "f", filler(seq == 500 ? largestFiller : seq));
    }
    client.sendBytes(many);

    for (int seq = 1; seq <= 1000; ++seq) {
        ASSERT_EQ(client.receive().value()["seq"].Long(), seq);
    }
}

TEST_F(RPCServerTest, AnUnknownEntryIsAnErrorAnswer) {
    WireClient client = connect().first;
    client.sendBytes(bytes(BSON("seq" << 5 << "entry"
                                      << "onError")));
    EXPECT_THAT(client.receive().value(), IsDocument(BSON("seq" << 5LL << "status" << 1 << "body"
                                                                << BSON("errmsg"
                                                                        << "no such entry function"))));
}

TEST_F(RPCServerTest, ABadFrameClosesOnlyItsOwnConnection) {
    // An "_id" of 40,000 nested scopes and then a broken field: the BSON library would overflow the stack to describe
    // it.
    constexpr std::size_t kLevels = 40000;
    constexpr std::size_t kLevelBytes = 16;
    std::string nested;
    for (std::size_t inner = 5 + (kLevels - 1) * kLevelBytes, level = 0; level < kLevels;
         ++level, inner -= kLevelBytes) {
        nested += int32(inner + kLevelBytes) + "\x0f\0"s + int32(inner + 9) + int32(1) + '\0';
    }
    const std::string deepId = "\3_id\0"s + nested + int32(5) + std::string(kLevels + 1, '\0') + "\nn\0\x63x\0\0"s;

    const std::pair<std::string, const char*> cases[] = {
        {int32((1 << 20) + 1), "over 1 MiB"},
        {int32(0xffffffff), "over 1 MiB"},
        {int32(0), "not valid BSON"},
        {int32(4), "not valid BSON"},
        {int32(5) + "x", "not valid BSON"},
        {int32(14) + "\2a\0"s + int32(1000) + "x\0\0"s, "not valid BSON"},
        {int32(deepId.size() + 4) + deepId, "not valid BSON"},
        {bytes(BSON("entry"
                    << "quinbarservice")),
         "no integer seq"},
        {bytes(BSON("seq" << 1.5)), "no integer seq"},
    };
    WireClient bystander = connect().first;
    std::size_t closed = 0;
    for (const auto& [frame, reason] : cases) {
        SCOPED_TRACE(closed);
        WireClient client = connect().first;
        client.sendBytes(requestBytes(77, "f") + frame);
        EXPECT_EQ(client.receive().value()["seq"].Long(), 77);
        EXPECT_FALSE(client.receive());
        EXPECT_TRUE(hasEnded(++closed));
        EXPECT_THAT(log.text(), EndsWith(reason + "\n"s));
        bystander.sync();
    }
}

TEST_F(RPCServerTest, AClientThatNeverReadsIsCutOffWithoutDelayingAnother) {
    auto [deaf, connection] = connect();
    WireClient other = connect().first;
    const std::string megabyte = bytes(filler(1 << 20));
    int sent = 0;
    for (; connection->isOpen() && sent < 200; ++sent) {
        connection->send(megabyte);
        other.sync();
    }
    EXPECT_THAT(sent, AllOf(Ge(64), Lt(200)));
    EXPECT_TRUE(hasEnded(1));
    EXPECT_THAT(log.text(), HasSubstr("more than 64 MiB wait unsent"));
}

TEST_F(RPCServerTest, AClientThatStopsSendingStillGetsWhatIsQueued) {
    WireClient client = connect().first;
    serve = [](const BSONObj&, long long, const ConnectionPtr&) { return filler(4 << 20); };
    for (int i = 0; i < 8; ++i) {
        client.send("f");
    }
    client.stopSending();
    ASSERT_TRUE(hasEnded(1));

    int answers = 0;
    while (client.receive()) {
        ++answers;
    }
    EXPECT_EQ(answers, 8);
    EXPECT_THAT(ended.all(), SizeIs(1));
}

TEST_F(RPCServerTest, ASlowRequestHoldsUpOnlyItsOwnConnectionAndItsEnd) {
    WireClient slow = connect().first;
    WireClient other = connect().first;
    std::promise<void> entered;
    std::promise<void> mayLeave;
    serve = [&](const BSONObj& body, long long, const ConnectionPtr&) {
        if (body["function"].str() == "slow") {
            entered.set_value();
            mayLeave.get_future().wait();
        }
        return body;
    };
    slow.send("slow");
    entered.get_future().wait();
    slow.close();
    other.sync();
    EXPECT_THAT(ended.all(), IsEmpty());
    mayLeave.set_value();
    EXPECT_TRUE(hasEnded(1));
}

TEST_F(RPCServerTest, BusyClientsTakeTurnsWithTheOthers) {
    constexpr int kRequests = 4 * 40;
    WireClient other = connect().first;
    std::atomic<int> served{0};
    std::atomic<int> servedBeforeOther{-1};
    serve = [&](const BSONObj& body, long long, const ConnectionPtr&) {
        if (body["function"].str() != "slow") {
            servedBeforeOther = served.load();
        } else if (++served; servedBeforeOther < 0) {
            // Stands for work that outlasts a turn; the test does not wait on it.
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return body;
    };
    std::string burst;
    for (int i = 0; i < kRequests / 4; ++i) {
        burst += requestBytes(i, "slow");
    }
    std::vector<WireClient> busy;
    for (int i = 0; i < 4; ++i) {
        busy.emplace_back(server->listenAddress()).sendBytes(burst);
    }
    ASSERT_TRUE(eventually([&] { return served >= 8; }));
    other.sync();
    EXPECT_LT(servedBeforeOther, kRequests / 2);
    stop();
}

TEST_F(RPCServerTest, MessagesFromManyThreadsArriveWholeAndInEachThreadsOrder) {
    auto [client, end] = connect();
    inParallel(4, [connection = end](int thread) {
        for (int number = 0; number < 5000; ++number) {
            connection->send(bytes(BSON("thread" << thread << "number" << number << "pad" << filler(number % 900))));
        }
    });
    int expected[4] = {};
    for (int i = 0; i < 4 * 5000; ++i) {
        const BSONObj message = client.receive().value();
        ASSERT_EQ(message["number"].Int(), expected[message["thread"].Int()]++);
    }
}

TEST_F(RPCServerTest, AnAnswerOver16MiBBecomesAnError) {
    WireClient client = connect().first;
    serve = [](const BSONObj&, long long, const ConnectionPtr&) { return filler(16 << 20); };
    const BSONObj answer = client.answerTo(client.send("f"));
    EXPECT_EQ(answer["status"].Int(), 1);
    EXPECT_EQ(answer["body"]["errmsg"].str(), "answer is over 16 MiB");
}

TEST_F(RPCServerTest, AConnectionOutlivesTheServerAndTheLoop) {
    auto [client, connection] = connect();
    stop();
    EXPECT_FALSE(client.receive());
    EXPECT_FALSE(connection->isOpen());
    connection->send(bytes(filler(1)));
}

TEST_F(RPCServerTest, AcceptsAgainOnceThereAreDescriptors) {
    WireClient earlier = connect().first;
    // The sanitizers need descriptors to check a type for the first time, so let them see a log line beforehand.
    LOG_AT_LEVEL(utils::kLogWarn, "%1%", boost::system::error_code(boost::asio::error::no_descriptors).message());
    rlimit usual{};
    getrlimit(RLIMIT_NOFILE, &usual);
    const int lowestFree = dup(0);
    close(lowestFree);

    // Room for the client's socket, but not for the server's.
    const rlimit scarce{static_cast<rlim_t>(lowestFree) + 1, usual.rlim_max};
    const long long loggedBefore = log.size();
    setrlimit(RLIMIT_NOFILE, &scarce);
    WireClient waiting(server->listenAddress());
    EXPECT_TRUE(eventually([&] { return log.size() > loggedBefore; }));
    earlier.sync();
    setrlimit(RLIMIT_NOFILE, &usual);

    waiting.sync();
    EXPECT_THAT(log.text(), HasSubstr("cannot accept a client: Too many open files"));
}

}  // namespace
}  // namespace test
