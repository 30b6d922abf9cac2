// The gateway on the paper host beside a bare echo, over loopback, with logging off. Machines are noisy: compare the
// rows of one run, not runs.

#include <algorithm>
#include <chrono>
#include <thread>

#include <benchmark/benchmark.h>

#include "bench/EchoServer.h"
#include "host/client/TradeClient.h"
#include "paper/PaperHost.h"
#include "tests/support/PaperConfig.h"
#include "tests/support/WireClient.h"

namespace bench {
namespace {

using bson::BSONObj;
using test::PaperConfig;
using test::WireClient;

// Below the market, so that the order rests.
constexpr double kRestingPrice = 3000;
// The gateway's config is built from the same number that the load loops count to, and each load
// client logs in with its own account index, 0 to 3.
constexpr int kLoadClients = 4;
// The most orders that one client has sent but not yet seen done.
constexpr int kInFlight = 64;

// Members are built in the order of declaration, so `config` must stay above `host`, which is
// constructed from it.
struct Gateway {
    // Opens a new connection on each call, so two calls with one account give two clients logged
    // in as the same user.
    WireClient loggedInClient(int account) const {
        WireClient client(host.listenAddress());
        client.call("login", test::loginAs(PaperConfig::userOf(account)));
        return client;
    }

    const PaperConfig config{kLoadClients};
    const paper::PaperHost host{config};
};

BSONObj restingOrder(int account) {
    return test::ctpOrder(PaperConfig::userOf(account), 1, kRestingPrice);
}

// Times each request until its first answer, and reports the median too.
void measureRoundTrips(benchmark::State& state, WireClient client, const char* function, const BSONObj& param) {
    // One entry per iteration, kept because the median needs every sample and not just a running
    // sum.
    std::vector<double> microseconds;
    // Counts down, so the requests carry -1, -2 and so on; no two share a number and 0 is never
    // waited for.
    long long seq = 0;
    for (auto _ : state) {
        // Encoded before the clock is read, so the median leaves this cost out; the library's own
        // time per iteration still includes it.
        const std::string request = test::requestBytes(--seq, function, param);
        const auto start = std::chrono::steady_clock::now();
        client.sendBytes(request);
        // Reads past any message with another number, such as a push that comes between the
        // request and its answer.
        while (client.receive().value()["seq"].numberLong() != seq) {
        }
        microseconds.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    // Sorting puts the median in the middle: 5 samples give index 2, and 4 samples also give index
    // 2, the upper of the two middle ones.
    std::sort(microseconds.begin(), microseconds.end());
    state.counters["median_us"] = microseconds[microseconds.size() / 2];
}

// Sends `count` orders with a fixed number in flight; an order is done at the message that has `doneField`.
void pipelineOrders(WireClient& client, int account, int count, const char* doneField) {
    // Encoded once and repeated for every order, so the cost of encoding stays out of the load.
    // All orders share seq 0, since they are counted and not matched.
    const std::string request = test::requestBytes(0, "orderFromDll", restingOrder(account));
    for (int sent = 0, done = 0; done < count;) {
        // Refills only when half the window is free, so that many orders share one write. For a
        // count of 100, the first write has 64 orders, the next has 32 once 32 are done, and the
        // last has 4 once 64 are done.
        if (sent - done <= kInFlight / 2) {
            std::string requests;
            for (; sent < count && sent - done < kInFlight; ++sent) {
                requests += request;
            }
            client.sendBytes(requests);
        }
        // Adds 1 for a message with the field and 0 for any other, which is read and dropped.
        done += client.receive().value().hasField(doneField);
    }
}

// `connect` makes the client for an account index. The clients connect before the timed loop and
// are reused by every iteration; each then gets a thread of its own, and an iteration lasts until
// the slowest thread is joined.
template <class Connect>
void measureLoad(benchmark::State& state, Connect connect, const char* doneField) {
    constexpr int kOrdersEach = 5000;
    std::vector<WireClient> clients;
    for (int account = 0; account < kLoadClients; ++account) {
        clients.push_back(connect(account));
    }
    for (auto _ : state) {
        std::vector<std::thread> threads;
        for (int account = 0; account < kLoadClients; ++account) {
            // A thread copies its arguments, so `std::ref` is needed to reach the client in the
            // vector. The vector must not grow while the threads run.
            threads.emplace_back(pipelineOrders, std::ref(clients[account]), account, kOrdersEach, doneField);
        }
        std::for_each(threads.begin(), threads.end(), std::mem_fn(&std::thread::join));
    }
    // One iteration counts as 4 * 5000 = 20000 orders.
    state.SetItemsProcessed(state.iterations() * kLoadClients * kOrdersEach);
}

// The server returns the request itself, so the first message back already has the awaited number.
// It sends the same order as orderUntilFirstAnswer, which makes those two rows comparable.
void echoRoundTrip(benchmark::State& state) {
    const EchoServer server;
    measureRoundTrips(state, WireClient(server.listenAddress()), "orderFromDll", restingOrder(0));
}

// Sends an empty parameter and places no order, so it shows the gateway's round trip without that
// work.
void testConnectionRoundTrip(benchmark::State& state) {
    const Gateway gateway;
    measureRoundTrips(state, gateway.loggedInClient(0), "testConnection", {});
}

// Every iteration places one more order on the same gateway, so the number of orders grows during
// the run.
void orderUntilFirstAnswer(benchmark::State& state) {
    const Gateway gateway;
    measureRoundTrips(state, gateway.loggedInClient(0), "orderFromDll", restingOrder(0));
}

// Each echoed order still has its "seq" field, so every order counts as done when it comes back.
// The account index plays no part in connecting here.
void echoUnderLoad(benchmark::State& state) {
    const EchoServer server;
    measureLoad(
        state, [&](int) { return WireClient(server.listenAddress()); }, "seq");
}

// An order counts at a message with a "push" field, so this load waits for pushes where
// echoUnderLoad waits for the returned request.
void ordersUntilOnRtnOrder(benchmark::State& state) {
    const Gateway gateway;
    measureLoad(
        state, [&](int account) { return gateway.loggedInClient(account); }, "push");
}

// The orders are placed, and as many pushes read, before the timed loop. The library may call this
// function several times to settle the iteration count, each time with a new gateway.
void queryOfOrders(benchmark::State& state) {
    const Gateway gateway;
    WireClient client = gateway.loggedInClient(0);
    pipelineOrders(client, 0, state.range(0), "push");
    for (auto _ : state) {
        client.call("queryFromDll", test::loginAs(PaperConfig::userOf(0)));
    }
    // Items are orders and not queries: 10 queries with 1000 orders placed count as 10000.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// From the host's signal until the last receiver has the push.
void pushToReceivers(benchmark::State& state) {
    const Gateway gateway;
    std::vector<WireClient> receivers;
    for (int i = 0; i < state.range(0); ++i) {
        // Every receiver logs in to account 0, the account of the record pushed below, so one
        // signal concerns them all.
        receivers.push_back(gateway.loggedInClient(0));
    }
    const auto order = boost::make_shared<qzservice::CFtOrderDetail>();
    order->account = gateway.config.accounts[0].info;
    for (auto _ : state) {
        // Raises the signal directly, so that no request or order handling is part of the time.
        // The same record is sent in every iteration.
        KD::CTradeClient::instance()->recordPushSignal(order->account, order);
        // Takes one message from each receiver in turn. The loop ends only when all have theirs,
        // whatever order they arrived in.
        std::for_each(receivers.begin(), receivers.end(), std::mem_fn(&WireClient::receive));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The library goes by the CPU time of the calling thread by default, which would miss the work of
// the server and load threads while this one waits.
void byWallClock(benchmark::internal::Benchmark* benchmark) {
    benchmark->UseRealTime()->Unit(benchmark::kMicrosecond);
}

BENCHMARK(echoRoundTrip)->Apply(byWallClock);
BENCHMARK(testConnectionRoundTrip)->Apply(byWallClock);
BENCHMARK(orderUntilFirstAnswer)->Apply(byWallClock);
BENCHMARK(echoUnderLoad)->Apply(byWallClock);
BENCHMARK(ordersUntilOnRtnOrder)->Apply(byWallClock);
// Runs with 100, 1000 and 10000 orders.
BENCHMARK(queryOfOrders)->RangeMultiplier(10)->Range(100, 10000)->Apply(byWallClock);
BENCHMARK(pushToReceivers)->RangeMultiplier(10)->Range(1, 100)->Apply(byWallClock);

}  // namespace
}  // namespace bench
