#include "host/utils/Endpoint.h"
#include "host/utils/Log.h"
#include "tests/support/Checks.h"
#include "tests/support/LogCapture.h"

namespace test {
namespace {

TEST(Endpoint, SplitsAnAddressAndRefusesEverythingElse) {
    std::string ip;
    unsigned short port = 0;
    utils::getIpPort("10.1.2.3:65535", ip, port);
    for (const char* text : {"", "10.1.2.3", ":50000", "10.1.2.3:", "10.1.2:5", "10.1.2.256:5", "10.1.2.3:65536",
                             "10.1.2.3:-1", "10.1.2.3:50 ", "10.1.2.3:5:6", "localhost:5"}) {
        EXPECT_THROW(utils::getIpPort(text, ip, port), std::invalid_argument) << text;
    }
    EXPECT_EQ(ip, "10.1.2.3");
    EXPECT_EQ(port, 65535);
}

TEST(Log, ALineThatIsOffEvaluatesNothing) {
    int evaluated = 0;
    LOG_AT_LEVEL(utils::kLogInfo, "without a logger %1%", ++evaluated);

    const LogCapture log(utils::kLogInfo);
    LOG_AT_LEVEL(utils::kLogDebug, "below the level %1%", ++evaluated);
    utils::CSingletonT<utils::CLogCenter>::instance()->setLogEnabled(false);
    LOG_AT_LEVEL(utils::kLogInfo, "switched off %1%", ++evaluated);
    utils::CSingletonT<utils::CLogCenter>::instance()->setLogEnabled(true);

    EXPECT_EQ(evaluated, 0);
    EXPECT_EQ(log.text(), "");
}

TEST(Log, AFreeFunctionWritesChineseIntactOrHandsItToTheHostsWriter) {
    const LogCapture log(utils::kLogInfo);
    LOG_AT_LEVEL(utils::kLogInfo, "账号%1%, %2%", "未登录 %2%", std::string("a\0b\n", 4));

    std::string handedOver;
    utils::CLogCenter& center = *utils::CSingletonT<utils::CLogCenter>::instance();
    center.setAsyncWriter([&](const log4cxx::LevelPtr&, const std::string& text) { handedOver = text; });
    LOG_AT_LEVEL(utils::kLogInfo, "later");
    center.setAsyncWriter({});

    EXPECT_EQ(log.text(), "[TestBody] 账号未登录 %2%, a\\0b\\n\n");
    EXPECT_THAT(handedOver, MatchesRegex(R"(\[[0-9]+\] \[[0-9:]{8}\.[0-9]{3}\] \[TestBody\] later)"));
}

TEST(Log, SecretsAreMaskedAtAnyDepth) {
    bson::BSONObjBuilder document;
    document.append("UserID", "1001").append("NewPASSWORD", 123456);
    document.append("list", BSON_ARRAY(BSON("AuthCode" << BSON("x" << 1))));
    document.appendCodeWScope("code", "f", BSON("password" << 123456));
    EXPECT_EQ(utils::toLogText(document.obj()),
              R"({ UserID: "1001", NewPASSWORD: "***", list: [ { AuthCode: "***" } ], )"
              R"(code: CodeWScope( f, { password: "***" }) })");
    EXPECT_EQ(utils::toLogText({}), "{}");
}

}  // namespace
}  // namespace test
