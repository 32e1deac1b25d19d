#include <gtest/gtest.h>

#include <limits>

#include "model/app_flags.h"
#include "model/number_text.h"

namespace tekora {
namespace {

TEST(NumberText, WritesLeadingBlankOrMinus) {
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, " 0"}, {5, " 5"}, {12, " 12"}, {-3, "-3"}, {16777215, " 16777215"}, {-32768, "-32768"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(numberText(value), text);
}

TEST(NumberText, ReadsTheNumberAtTheStart) {
    const std::pair<const char*, std::int64_t> cases[] = {
        {" 5", 5},
        {"5", 5},
        {"-3", -3},
        {"   42abc", 42},
        {"", 0},
        {"abc", 0},
        {"-", 0},
        {" - 4", 0},
        {"12 34", 12},
        {"+7", 7},
        {"99999999999999999999999", INT64_MAX},
        {"-99999999999999999999999", INT64_MIN},  // the lowest value, as the highest above,
        {"\x01\xff", 0},
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(leadingNumber(text), value) << text;
}

TEST(NumberText, RoundTripsEveryWrittenNumber) {
    for (std::int64_t v : {0LL, 1LL, -1LL, 32767LL, -32768LL, 224LL, 16711680LL, -2147483648LL}) {
        EXPECT_EQ(leadingNumber(numberText(v)), v);
    }
    // Both ends of the 64-bit range (the lowest was found by fuzzing), and
    // beyond them the ends again.
    constexpr std::int64_t kLowest = std::numeric_limits<std::int64_t>::min();
    constexpr std::int64_t kHighest = std::numeric_limits<std::int64_t>::max();
    EXPECT_EQ(leadingNumber(numberText(kLowest)), kLowest);
    EXPECT_EQ(leadingNumber(numberText(kHighest)), kHighest);
    EXPECT_EQ(leadingNumber("-99999999999999999999"), kLowest);
    EXPECT_EQ(leadingNumber(" 99999999999999999999"), kHighest);
}

TEST(NumberText, RoundedNumberTakesTheDecimalsIntoAccount) {
    const std::pair<const char*, std::int64_t> cases[] = {
        {" 100", 100},
        {" 100.4", 100},
        {" 100.6", 101},
        {" 100.5", 100},
        {" 101.5", 102},
        {"-7.5", -8},
        {"-7.4", -7},
        {" .5", 0},
        {" .51", 1},
        {"12.9x", 13},
        {"", 0},
        {"abc", 0},
        {"- 3", 0},
        {" 7.", 7},
        {"1.5.5", 2},
        {" 16777215", 16777215},
        {"99999999999999", INT32_MAX},
        {"-99999999999999", INT32_MIN},
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(roundedLeadingNumber(text), value) << text;
}

TEST(NumberText, ClampsToNarrowerTypes) {
    EXPECT_EQ(clampToInt16(40000), 32767);
    EXPECT_EQ(clampToInt16(-40000), -32768);
    EXPECT_EQ(clampToInt16(123), 123);
    EXPECT_EQ(clampToInt32(INT64_MAX), INT32_MAX);
}

TEST(SaturatingIncrement, StopsAtTheLargestValue) {
    std::int16_t count = 32766;
    saturatingIncrement(count);
    EXPECT_EQ(count, 32767);
    saturatingIncrement(count);
    EXPECT_EQ(count, 32767);
}

}  // namespace
}  // namespace tekora
