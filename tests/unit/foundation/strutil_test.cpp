#include "foundation/strutil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "platform/localtime.h"
#include "platform/seam.h"
#include "tests/unit/foundation/alloc_recorder.h"
#include "tests/unit/foundation/time_zone.h"

namespace {

int sign(int v) { return (v > 0) - (v < 0); }

struct CompareCase {
    const char* a;
    const char* b;
    int strcmp_result;  // exact
    int stricmp_sign;
};

TEST(StrUtil, CompareTable) {
    const CompareCase cases[] = {
        {"abc", "abd", -1, -1}, {"b", "a", 1, 1},     {"ab", "abc", -1, -1},
        {"\xE9", "a", 1, 1},    {"same", "same", 0, 0}, {"MAC", "mac", -1, 0},
        {"a", "B", 1, -1},      {"", "", 0, 0},       {"[", "a", -1, -1},
    };
    for (const CompareCase& c : cases) {
        EXPECT_EQ(lib_strcmp(c.a, c.b), c.strcmp_result) << c.a << " vs " << c.b;
        EXPECT_EQ(sign(lib_stricmp(c.a, c.b)), c.stricmp_sign) << c.a << " vs " << c.b;
    }
    // The case-folded difference itself, not just its sign.
    EXPECT_EQ(lib_stricmp("a", "B"), 'a' - 'b');
    // Folding to lower case puts '[' (0x5B) below 'a'; folding to upper would not.
    EXPECT_LT(lib_stricmp("[", "A"), 0);
}

TEST(StrUtil, StrnicmpComparesExactlyNPositionsInUpperCase) {
    struct Case {
        const char* a;
        const char* b;
        uint64_t n;
        int expected;
    };
    const Case cases[] = {
        {"abc", "ABD", 2, 0}, {"abc", "ABD", 3, 'C' - 'D'}, {"abc", "xyz", 0, 0},
        {"ab", "ABC", 3, 0 - 'C'}, {"[", "a", 1, '[' - 'A'},
    };
    for (const Case& c : cases) EXPECT_EQ(lib_strnicmp(c.a, c.b, c.n), c.expected) << c.a;
}

TEST(StrUtil, CharacterClassesFollowAscii) {
    for (int c = 0; c < 256; ++c) {
        const bool digit = c >= '0' && c <= '9';
        const bool upper = c >= 'A' && c <= 'Z';
        const bool lower = c >= 'a' && c <= 'z';
        EXPECT_EQ(lib_isdigit(c) != 0, digit) << c;
        EXPECT_EQ(lib_isalnum(c) != 0, digit || upper || lower) << c;
        EXPECT_EQ(lib_tolower(c), upper ? c + 32 : c) << c;
        EXPECT_EQ(lib_toupper(c), lower ? c - 32 : c) << c;
    }
}

TEST(StrUtil, StrlwrChangesOnlyAsciiCapitals) {
    char text[] = "Yes-NO_[z]\xC0\xE9";
    lib_strlwr(text);
    EXPECT_STREQ(text, "yes-no_[z]\xC0\xE9");
}

TEST(StrUtil, StrncpyBoundedAlwaysTerminates) {
    struct Case {
        const char* source;
        const char* kept;
        int cut;
    };
    const Case cases[] = {
        {"abcdefghijklmnopqrst", "abcdefghijklmn", 1},
        {"abc", "abc", 0},
        {"abcdefghijklmn", "abcdefghijklmn", 0},
        {"abcdefghijklmno", "abcdefghijklmn", 1},
    };
    for (const Case& c : cases) {
        char buffer[16];
        memset(buffer, 'Z', sizeof buffer);
        EXPECT_EQ(lib_strncpy_bounded(buffer, 15, c.source) != 0, c.cut != 0) << c.source;
        EXPECT_STREQ(buffer, c.kept);
        EXPECT_EQ(buffer[14], '\0');
        EXPECT_EQ(buffer[15], 'Z') << "wrote past the capacity";
    }
}

// The text is written straight into the caller's buffer, so a refused
// allocation changes nothing; guard bytes show that nothing lands past the
// capacity.
TEST(StrUtil, FormatIntoFillsTheCapacityWithoutAllocating) {
    struct Case {
        uint64_t capacity;
        std::string text;
        int expected;
    };
    const std::string long_text(5000, 'k');
    const Case cases[] = {
        {5, "abcd", 4},          {5, "abcde", 5},
        {5, "abcdef", -1},       {5, "", 0},
        {1, "", 0},              {1, "a", 1},
        {1, "ab", -1},           {0, "", 0},
        {0, "a", -1},            {4999, long_text, -1},
        {5000, long_text, 5000}, {5001, long_text, 5000},
    };
    AllocRecorder recorder;
    recorder.refuse = [](size_t, const char*) { return true; };
    constexpr size_t kGuard = 16;
    for (const Case& c : cases) {
        std::vector<char> buffer(c.capacity + kGuard, '#');
        EXPECT_EQ(format_into(buffer.data(), c.capacity, "%s", c.text.c_str()), c.expected)
            << c.capacity << ": " << c.text.size() << " characters";
        const size_t kept = std::min<size_t>(c.text.size(), c.capacity);
        EXPECT_EQ(std::string(buffer.data(), kept), c.text.substr(0, kept));
        size_t untouched = kept;
        if (c.text.size() < c.capacity) {
            EXPECT_EQ(buffer[kept], '\0') << "a shorter text is terminated";
            ++untouched;
        }
        EXPECT_EQ(std::string(buffer.begin() + untouched, buffer.end()),
                  std::string(buffer.size() - untouched, '#'))
            << c.capacity << ": a byte written past the text or the capacity";
    }
    EXPECT_TRUE(recorder.calls.empty());
}

TEST(StrUtil, FormatIntoFormatsItsArguments) {
    AllocRecorder recorder;
    recorder.refuse = [](size_t, const char*) { return true; };
    char buffer[32];
    EXPECT_EQ(format_into(buffer, sizeof buffer, "%02X:%s|%*d", 10, "x", 4, -7), 9);
    EXPECT_STREQ(buffer, "0A:x|  -7");
    memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(format_into(buffer, 4, "%02X:%s", 10, "x"), 4);
    EXPECT_EQ(std::string(buffer, 5), "0A:x#");
    memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(format_into(buffer, 3, "%016llX", 0x1234ull), -1);
    EXPECT_EQ(std::string(buffer, 4), "000#");
    EXPECT_TRUE(recorder.calls.empty());
}

// The C locale has no multibyte form for a wide character past ASCII.
TEST(StrUtil, FormatIntoAnswersMinusOneWhenFormattingFails) {
    char buffer[16];
    EXPECT_EQ(format_into(buffer, sizeof buffer, "%ls", L"a\x100"), -1);
}

TEST(StrUtil, SearchAndMemoryOperations) {
    const char text[] = "hello world";
    EXPECT_EQ(lib_strlen(text), 11u);
    EXPECT_EQ(lib_strchr(text, 'o'), text + 4);
    EXPECT_EQ(lib_strchr(text, 'q'), nullptr);
    EXPECT_EQ(lib_strchr(text, '\0'), text + 11);
    EXPECT_EQ(lib_strstr(text, "wor"), text + 6);
    EXPECT_EQ(lib_strstr(text, "word"), nullptr);
    EXPECT_EQ(lib_strstr(text, ""), text);
    EXPECT_EQ(lib_memchr(text, 'w', 6), nullptr);
    EXPECT_EQ(lib_memchr(text, 'w', 7), text + 6);
    EXPECT_LT(lib_memcmp("a\x01", "a\xFF", 2), 0);
    EXPECT_EQ(lib_memcmp("ab", "ac", 1), 0);
    char copy[12];
    lib_memset(copy, 'x', sizeof copy);
    lib_strcpy(copy, "hi");
    EXPECT_STREQ(copy, "hi");
    EXPECT_EQ(lib_memcpy(copy, text, 5), copy);
    EXPECT_EQ(std::string(copy, 5), "hello");
}

std::vector<std::string> tokens(const char* text, const char* delimiters) {
    std::vector<char> buffer(text, text + strlen(text) + 1);
    std::vector<std::string> out;
    for (char* t = lib_strtok(buffer.data(), delimiters); t; t = lib_strtok(nullptr, delimiters)) {
        out.emplace_back(t);
        if (out.size() > 100) break;
    }
    return out;
}

TEST(StrUtil, StrtokSkipsEmptyTokens) {
    using V = std::vector<std::string>;
    EXPECT_EQ(tokens("a,,b", ","), (V{"a", "b"}));
    EXPECT_EQ(tokens(",,a,b,,", ","), (V{"a", "b"}));
    EXPECT_EQ(tokens(" \"id1\" \"id2\" ", " \""), (V{"id1", "id2"}));
    EXPECT_EQ(tokens("", ","), V{});
    EXPECT_EQ(tokens(",,,", ","), V{});
    EXPECT_EQ(tokens("a\tb,c", " "), V{"a\tb,c"});
}

TEST(StrUtil, StrtokStaysNullAfterTheEnd) {
    char text[] = "x";
    EXPECT_STREQ(lib_strtok(text, ","), "x");
    EXPECT_EQ(lib_strtok(nullptr, ","), nullptr);
    EXPECT_EQ(lib_strtok(nullptr, ","), nullptr);
}

TEST(StrUtil, StrtokKeepsOnePositionPerThread) {
    char mine[] = "a b c";
    ASSERT_STREQ(lib_strtok(mine, " "), "a");
    std::vector<std::string> theirs;
    std::thread other([&theirs] {
        EXPECT_EQ(lib_strtok(nullptr, " "), nullptr);  // nothing started here
        theirs = tokens("x y", " ");
    });
    other.join();
    EXPECT_EQ(theirs, (std::vector<std::string>{"x", "y"}));
    EXPECT_STREQ(lib_strtok(nullptr, " "), "b");
    EXPECT_STREQ(lib_strtok(nullptr, " "), "c");
}

LibTime midnight(int year, int month, int day) {
    return LibTime{0, 0, 0, day, month, year - 1900, 0, 0, -1};
}

TEST(StrUtil, MktimeAnswersMinusOneOutsideItsRange) {
    struct Case {
        LibTime time;
        bool in_range;
    };
    const Case cases[] = {
        {midnight(1969, 0, 1), false},
        {midnight(3001, 1, 1), false},
        {midnight(2000, 0, 1), true},
        {midnight(1971, 0, 1), true},
        {midnight(3000, 11, 31), true},
        {midnight(3001, 0, 18), true},
    };
    for (const Case& c : cases) {
        LibTime time = c.time;
        const int64_t seconds = lib_mktime(&time);
        if (c.in_range) {
            EXPECT_GT(seconds, 0) << c.time.year;
        } else {
            EXPECT_EQ(seconds, -1) << c.time.year;
        }
    }
    // Local midnight lies within a day of UTC midnight, whatever the zone.
    LibTime y2k = midnight(2000, 0, 1);
    EXPECT_NEAR(static_cast<double>(lib_mktime(&y2k)), 946684800.0, 86400.0);
}

TEST(StrUtil, MktimeRangeIsTakenInUtcWhateverTheZone) {
    struct Case {
        const char* zone;
        LibTime time;
        int64_t expected;
    };
    const Case cases[] = {
        {"EST5", midnight(1970, 0, 1), 5 * 3600},  // west of UTC: after the start
        {"CET-1", midnight(1970, 0, 1), -1},       // east of UTC: before it
        {"UTC0", midnight(1970, 0, 1), 0},
        {"UTC0", LibTime{59, 59, 7, 19, 0, 1101, 0, 0, -1}, platform::kLocalTimeLast},
        {"UTC0", LibTime{0, 0, 8, 19, 0, 1101, 0, 0, -1}, -1},
    };
    TimeZoneGuard zone;
    for (const Case& c : cases) {
        zone.set(c.zone);
        LibTime time = c.time;
        EXPECT_EQ(lib_mktime(&time), c.expected) << c.zone << " " << 1900 + c.time.year;
    }
}

TEST(StrUtil, MktimeNormalisesTheFieldsInPlace) {
    LibTime april31 = LibTime{0, 0, 12, 31, 3, 124, 0, 0, -1};
    ASSERT_GT(lib_mktime(&april31), 0);
    EXPECT_EQ(april31.month, 4);
    EXPECT_EQ(april31.day_of_month, 1);
    EXPECT_EQ(april31.day_of_week, 3);  // 1 May 2024 was a Wednesday
    EXPECT_EQ(april31.day_of_year, 121);

    LibTime month12 = LibTime{0, 0, 12, 5, 12, 124, 0, 0, -1};
    ASSERT_GT(lib_mktime(&month12), 0);
    EXPECT_EQ(month12.month, 0);
    EXPECT_EQ(month12.year, 125);
}

platform::LocalCalendar seen;
int64_t fake_to_seconds(platform::LocalCalendar* calendar) {
    seen = *calendar;
    *calendar = {9, 8, 7, 6, 5, 4, 3, 2, 1};
    return 42;
}

TEST(StrUtil, MktimeHandsEveryFieldToThePlatformAndBack) {
    platform::ScopedOps<platform::LocalTimeOps> ops(platform::local_time_ops);
    ops->to_seconds = fake_to_seconds;
    LibTime time = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    EXPECT_EQ(lib_mktime(&time), 42);
    const int32_t sent[] = {seen.seconds,  seen.minutes,      seen.hours,
                            seen.day_of_month, seen.month,   seen.year,
                            seen.day_of_week,  seen.day_of_year, seen.daylight_saving};
    const int32_t back[] = {time.seconds,  time.minutes,      time.hours,
                            time.day_of_month, time.month,   time.year,
                            time.day_of_week,  time.day_of_year, time.daylight_saving};
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(sent[i], i + 1);
        EXPECT_EQ(back[i], 9 - i);
    }
}

}  // namespace
