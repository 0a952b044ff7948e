#include "foundation/config_parse.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "tests/unit/civil_days.h"
#include "tests/unit/foundation/time_zone.h"

namespace {

constexpr int64_t kMax = INT64_MAX;
constexpr int64_t kMin = INT64_MIN;

struct IntegerCase {
    const char* text;
    bool duration;
    bool ok;
    int64_t value;
};

class IntegerParse : public ::testing::TestWithParam<IntegerCase> {};

TEST_P(IntegerParse, Parses) {
    const IntegerCase& c = GetParam();
    int64_t out = 12345;
    EXPECT_EQ(parse_config_integer(c.text, c.duration, &out), c.ok);
    EXPECT_EQ(out, c.ok ? c.value : 12345) << "out is written only on success";
}

INSTANTIATE_TEST_SUITE_P(
    Plain, IntegerParse,
    ::testing::Values(IntegerCase{"42", false, true, 42}, IntegerCase{"-0x1F", false, true, -31},
                      IntegerCase{"+7", false, true, 7}, IntegerCase{"007", false, true, 7},
                      IntegerCase{"0XfF", false, true, 255}, IntegerCase{"0", false, true, 0},
                      IntegerCase{"", false, true, 0}, IntegerCase{"0x", false, false, 0},
                      IntegerCase{"-", false, false, 0}, IntegerCase{"+", false, false, 0},
                      IntegerCase{" 5", false, false, 0}, IntegerCase{"5 ", false, false, 0},
                      IntegerCase{"1e", false, false, 0}, IntegerCase{"1_000", false, false, 0},
                      IntegerCase{"--5", false, false, 0}, IntegerCase{"+-5", false, false, 0},
                      IntegerCase{"0x-5", false, false, 0}, IntegerCase{"10m", false, false, 0}));

INSTANTIATE_TEST_SUITE_P(
    Duration, IntegerParse,
    ::testing::Values(IntegerCase{"10m", true, true, 600}, IntegerCase{"2H", true, true, 7200},
                      IntegerCase{"30s", true, true, 30}, IntegerCase{"0x1h", true, true, 3600},
                      IntegerCase{"-1m", true, true, -60}, IntegerCase{"5", true, true, 5},
                      IntegerCase{"", true, true, 0}, IntegerCase{"10ms", true, false, 0},
                      IntegerCase{"1d", true, false, 0}, IntegerCase{"m", true, false, 0},
                      IntegerCase{"5 m", true, false, 0}));

// Past the signed 64-bit range the text is refused rather than wrapped.
INSTANTIATE_TEST_SUITE_P(
    Range, IntegerParse,
    ::testing::Values(IntegerCase{"9223372036854775807", false, true, kMax},
                      IntegerCase{"9223372036854775808", false, false, 0},
                      IntegerCase{"-9223372036854775808", false, true, kMin},
                      IntegerCase{"-9223372036854775809", false, false, 0},
                      IntegerCase{"0x7FFFFFFFFFFFFFFF", false, true, kMax},
                      IntegerCase{"0xFFFFFFFFFFFFFFFF", false, false, 0},
                      IntegerCase{"18446744073709551617", false, false, 0},
                      IntegerCase{"99999999999999999999999999", false, false, 0},
                      IntegerCase{"2562047788015215h", true, true, 9223372036854774000},
                      IntegerCase{"2562047788015216h", true, false, 0},
                      IntegerCase{"-2562047788015215H", true, true, -9223372036854774000},
                      IntegerCase{"153722867280912930m", true, true, 9223372036854775800},
                      IntegerCase{"153722867280912931m", true, false, 0}));

struct BooleanCase {
    const char* text;
    bool ok;
    int64_t value;
};

class BooleanParse : public ::testing::TestWithParam<BooleanCase> {};

TEST_P(BooleanParse, Parses) {
    int64_t out = 7;
    EXPECT_EQ(parse_config_boolean(GetParam().text, &out), GetParam().ok);
    EXPECT_EQ(out, GetParam().ok ? GetParam().value : 7);
}

INSTANTIATE_TEST_SUITE_P(
    Words, BooleanParse,
    ::testing::Values(BooleanCase{"0", true, 0}, BooleanCase{"1", true, 1}, BooleanCase{"f", true, 0},
                      BooleanCase{"T", true, 1}, BooleanCase{"n", true, 0}, BooleanCase{"y", true, 1},
                      BooleanCase{"False", true, 0}, BooleanCase{"TRUE", true, 1},
                      BooleanCase{"no", true, 0}, BooleanCase{"YES", true, 1},
                      BooleanCase{"", false, 0}, BooleanCase{" yes", false, 0},
                      BooleanCase{"yes ", false, 0}, BooleanCase{"On", false, 0},
                      BooleanCase{"yess", false, 0}, BooleanCase{"2", false, 0},
                      BooleanCase{"yesyesyesyesyesyes", false, 0}));

// Midnight of a date in US Eastern standard time (UTC-5), in UTC seconds.
int64_t eastern_midnight(int64_t y, unsigned m, unsigned d) {
    return days_from_civil(y, m, d) * 86400 + 5 * 3600;
}

constexpr const char* kEastern = "EST5EDT,M3.2.0,M11.1.0";
constexpr const char* kCentralEurope = "CET-1CEST,M3.5.0,M10.5.0/3";

struct DateCase {
    const char* text;
    const char* zone;
    bool ok;
    int64_t value;
};

class DateParse : public ::testing::TestWithParam<DateCase> {};

TEST_P(DateParse, Parses) {
    const DateCase& c = GetParam();
    TimeZoneGuard zone;
    zone.set(c.zone);  // each case in its own zone, the rules spelled out in the text
    int64_t out = -77;
    EXPECT_EQ(parse_config_date(c.text, &out), c.ok) << c.text;
    EXPECT_EQ(out, c.ok ? c.value : -77) << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Dates, DateParse,
    ::testing::Values(
        DateCase{"permanent", kEastern, true, 0}, DateCase{"PERMANENT", kEastern, true, 0},
        DateCase{"1-jan-0", kEastern, true, 0}, DateCase{"1-jan-", kEastern, true, 0},
        DateCase{"01-Jan-00", kEastern, true, 0},
        // After the change to daylight time, still midnight standard time.
        DateCase{"15-Mar-2025", kEastern, true, eastern_midnight(2025, 3, 15)},
        DateCase{"0015-mar-2025", kEastern, true, eastern_midnight(2025, 3, 15)},
        DateCase{"15-jul-2025", kEastern, true, eastern_midnight(2025, 7, 15)},
        DateCase{"31-feb-2025", kEastern, true, eastern_midnight(2025, 3, 3)},
        DateCase{"15-Mar-99", kEastern, true, eastern_midnight(1999, 3, 15)},
        DateCase{"1-jan-1970", kEastern, true, 5 * 3600},
        DateCase{"31-dec-3000", kEastern, true, eastern_midnight(3000, 12, 31)},
        DateCase{"18-jan-3001", kEastern, true, eastern_midnight(3001, 1, 18)},
        // The 1970 bound: east of UTC, midnight of 1 January 1970 comes before it.
        DateCase{"1-jan-1970", kCentralEurope, false, 0},
        DateCase{"2-jan-1970", kCentralEurope, true, 86400 - 3600},
        DateCase{"31-dec-1969", kEastern, false, 0}, DateCase{"15-mar-25", kEastern, false, 0},
        DateCase{"2-jan-0", kEastern, false, 0}, DateCase{"20-jan-3001", kEastern, false, 0},
        DateCase{"1-feb-3001", kEastern, false, 0}, DateCase{"0-jan-2025", kEastern, false, 0},
        DateCase{"32-jan-2025", kEastern, false, 0}, DateCase{"15-mrz-2025", kEastern, false, 0},
        DateCase{"15-ar-2025", kEastern, false, 0}, DateCase{"15-anf-2025", kEastern, false, 0},
        DateCase{"15-mar", kEastern, false, 0}, DateCase{"15-ma", kEastern, false, 0},
        DateCase{"15-mar-2025x", kEastern, false, 0}, DateCase{"15 mar 2025", kEastern, false, 0},
        DateCase{"", kEastern, false, 0}, DateCase{"-jan-2025", kEastern, false, 0},
        DateCase{"99999999999999999999-jan-2025", kEastern, false, 0},
        DateCase{"15-mar-99999999999999999999", kEastern, false, 0}));

}  // namespace
