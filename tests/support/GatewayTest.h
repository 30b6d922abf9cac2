#pragma once

#include "service/QuinbarService.h"
#include "tests/support/FakeHost.h"
#include "tests/support/LogCapture.h"
#include "tests/support/WireClient.h"

namespace test {

inline BSONObj answerMessage(long long seq, const BSONObj& body, int status = 0) {
    return BSON("seq" << seq << "status" << status << "body" << body);
}

inline BSONObj placementAnswer(long long seq, const BSONObj& error, int commandId) {
    return answerMessage(seq, BSON("error" << error << "commandId" << commandId << "result" << BSONObj()));
}

inline BSONObj rawPush(const std::string& func, const BSONObj& param, const BSONObj& error, const std::string& tag = "",
                       int requestId = 0, bool isLast = true) {
    bson::BSONObjBuilder body;
    body.append("tag", tag).append("func", func).append("param", param).append("error", error);
    body.append("requestId", requestId).append("isLast", isLast);
    return BSON("push"
                << "pushRaw"
                << "body" << body.obj());
}

// The running service on a fake host, and one client that has not logged in.
class GatewayTest : public Test {
protected:
    KD::CQuinbarService& start() {
        auto& started = host.services.add<KD::CQuinbarService>();
        started.init();
        host.trading.initDataFinishSignal();
        return started;
    }

    WireClient connect() {
        WireClient connected(service.listenAddress());
        connected.sync();
        return connected;
    }

    WireClient loggedInClient(const std::string& userId) {
        WireClient connected = connect();
        EXPECT_THAT(connected.call("login", loginAs(userId)), Succeeded());
        return connected;
    }

    // The client gets the error, the user sees it, and nothing reaches the host's trading core.
    void expectRefusal(const BSONObj& answer, int id, const std::string& text) {
        EXPECT_THAT(answer, HasError(id, text));
        EXPECT_THAT(host.window.messages.take(), ElementsAre("!" + text));
        expectNothingPlaced();
    }

    void expectNothingPlaced() {
        EXPECT_THAT(host.orders.batches.take(), IsEmpty());
        EXPECT_THAT(host.trading.commandBatches.take(), IsEmpty());
        EXPECT_THAT(host.trading.taskBatches.take(), IsEmpty());
        EXPECT_THAT(host.trading.cancels.take(), IsEmpty());
    }

    LogCapture log{utils::kLogDebug};
    FakeHost host;
    KD::CQuinbarService& service = start();
    WireClient client = connect();
};

}  // namespace test
