#include "ctp/InterfaceId.h"
#include "host/utils/Log.h"
#include "tests/support/Checks.h"
#include "tests/support/LogCapture.h"

namespace test {
namespace {

TEST(InterfaceId, BothParsersOnEveryShape) {
    // The outputs start as "? -1 -1 -1". "no" stands for false with every output untouched.
    const struct {
        const char* id;
        const char* sixOutputs;
        const char* fourOutputs;
    } cases[] = {
        {"12&9999____123&5&4&4", "5 12 4 4", "5 12"},
        {"9999____123&5&12&3&7", "5 12 3 7", "5 12"},
        {"9999____123&5&12&3&7&9", "5 12 3 7", "5 12"},
        {"12&9999____123&5", "no", "5 12"},
        {"9999____123&5&12", "no", "5 12"},
        {"12&9999____123&5&4", "no", "5 12"},
        {"12&9999____123", "no", "? 12"},
        {"9999____123&7", "no", "7 7"},
        {"9999____123&&&&", " 0 0 0", " 0"},
        {" -12abc&9999____123&000123&+4&x", "000123 -12 4 0", "000123 -12"},
        {"99999999999999999999&a_b&5&-2147483649&2147483648", "5 2147483647 -2147483648 2147483647", "5 2147483647"},
        // One underscore makes a head an account only for the four-output parser.
        {"9_1&5&12&3&7", "12 9 3 7", "5 12"},
        {"5&12&3", "no", "no"},
        {"9999____123", "no", "no"},
        {"", "no", "no"},
    };
    for (const auto& [id, sixOutputs, fourOutputs] : cases) {
        SCOPED_TRACE(id);
        std::string scratch = "scratch";
        std::string orderRef = "?";
        int requestId = -1;
        int frontId = -1;
        int sessionId = -1;
        const bool six = getInterfaceIdRef(id, scratch, orderRef, requestId, frontId, sessionId);
        EXPECT_EQ(six, sixOutputs != std::string("no"));
        EXPECT_EQ(utils::format("%1% %2% %3% %4%", orderRef, requestId, frontId, sessionId),
                  six ? sixOutputs : "? -1 -1 -1");

        orderRef = "?";
        requestId = -1;
        const bool four = getInterfaceIdRef(id, scratch, orderRef, requestId);
        EXPECT_EQ(four, fourOutputs != std::string("no"));
        EXPECT_EQ(utils::format("%1% %2%", orderRef, requestId), four ? fourOutputs : "? -1");
        EXPECT_EQ(scratch, "scratch");
    }
}

TEST(InterfaceId, DifferingLoginNumbersAreLogged) {
    const LogCapture log(utils::kLogDebug);
    std::string text;
    int numbers[3];
    for (const char* id : {"12&9999____123&5&4&4", "9999____123&5&12&3&7"}) {
        getInterfaceIdRef(id, text, text, numbers[0], numbers[1], numbers[2]);
    }
    EXPECT_EQ(log.text(), "[getInterfaceIdRef] parse interfaceid Error: 9999____123&5&12&3&7.\n");
}

}  // namespace
}  // namespace test
