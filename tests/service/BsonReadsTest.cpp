#include <cmath>

#include "service/BsonReads.h"
#include "tests/support/Checks.h"

namespace test {
namespace {

TEST(BsonReads, EveryReaderOnEveryKindOfField) {
    const std::string withZero("a\0b", 3);
    const BSONObj unchanged = BSON("default" << 1);
    const struct {
        BSONObj document;
        bool asBool;
        int asInt;
        std::string asText;
        BSONObj asDocument;
    } cases[] = {
        {BSON("other" << 1), true, -1, "default", unchanged},
        {BSON("k" << true), true, 0, "default", unchanged},
        {BSON("k" << false), false, 0, "default", unchanged},
        {BSON("k" << 1), false, 1, "default", unchanged},
        {BSON("k" << (1LL << 32) + 5), false, 5, "default", unchanged},
        {BSON("k" << 7.9), false, 7, "default", unchanged},
        {BSON("k" << -7.9), false, -7, "default", unchanged},
        {BSON("k" << 1e300), false, INT_MAX, "default", unchanged},
        {BSON("k" << -HUGE_VAL), false, INT_MIN, "default", unchanged},
        {BSON("k" << std::nan("")), false, 0, "default", unchanged},
        {BSON("k"
              << "12"),
         false, 0, "12", unchanged},
        {BSON("k" << withZero), false, 0, withZero, unchanged},
        {BSON("k" << BSON("a" << 1)), false, 0, "default", BSON("a" << 1)},
        {BSON("k" << BSON_ARRAY(4)), false, 0, "default", BSON("0" << 4)},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.document.toString());
        const auto read = [&](auto value) {
            // From a copy that is gone by the time the value is looked at.
            EXPECT_EQ(KD::getBsonValue(expected.document.copy(), "k", value), expected.document.hasField("k"));
            return value;
        };
        EXPECT_EQ(read(true), expected.asBool);
        EXPECT_EQ(read(-1), expected.asInt);
        EXPECT_EQ(read(std::string("default")), expected.asText);
        EXPECT_THAT(read(unchanged), IsDocument(expected.asDocument));
    }
}

TEST(BsonReads, AKeyMayBeAPathButAWholeNameWins) {
    int value = 0;
    EXPECT_TRUE(KD::getBsonValue(BSON("a" << BSON("b" << 1)), "a.b", value));
    EXPECT_EQ(value, 1);
    EXPECT_TRUE(KD::getBsonValue(BSON("a" << BSON("b" << 1) << "a.b" << 2), "a.b", value));
    EXPECT_EQ(value, 2);
}

}  // namespace
}  // namespace test
