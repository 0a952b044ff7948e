#include "platform/calendar.h"

#include <gtest/gtest.h>

#include "tests/unit/civil_days.h"

namespace {

int64_t answer = 0;

// Stands for the backend's mktime: moves every field on by one.
int64_t fake_make_time(std::tm* broken) {
    int* fields[] = {&broken->tm_sec,  &broken->tm_min,  &broken->tm_hour,
                     &broken->tm_mday, &broken->tm_mon,  &broken->tm_year,
                     &broken->tm_wday, &broken->tm_yday, &broken->tm_isdst};
    for (int* field : fields) ++*field;
    return answer;
}

TEST(Calendar, AnswersOnlyInstantsWithinTheRange) {
    struct Case {
        int64_t made;
        int64_t expected;
    };
    const Case cases[] = {
        {platform::kLocalTimeFirst, platform::kLocalTimeFirst},
        {platform::kLocalTimeLast, platform::kLocalTimeLast},
        {946684800, 946684800},
        {platform::kLocalTimeFirst - 1, -1},
        {platform::kLocalTimeLast + 1, -1},
    };
    for (const Case& c : cases) {
        answer = c.made;
        platform::LocalCalendar calendar = {};
        EXPECT_EQ(platform::calendar_to_seconds(&calendar, fake_make_time), c.expected) << c.made;
    }
}

TEST(Calendar, CopiesEveryFieldThereAndBack) {
    answer = 0;
    platform::LocalCalendar calendar = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    platform::calendar_to_seconds(&calendar, fake_make_time);
    const int32_t back[] = {calendar.seconds,     calendar.minutes,     calendar.hours,
                            calendar.day_of_month, calendar.month,      calendar.year,
                            calendar.day_of_week,  calendar.day_of_year, calendar.daylight_saving};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(back[i], i + 2) << i;
}

// Stands for the Windows CRT's mktime, in UTC: it refuses every date after
// the year 3000, and normalises the month into the year.
int crt_calls = 0;
int64_t crt_make_time(std::tm* broken) {
    ++crt_calls;
    const int64_t months = int64_t{broken->tm_year} * 12 + broken->tm_mon;
    const int64_t year = 1900 + (months >= 0 ? months : months - 11) / 12;
    if (year > 3000) return -1;
    broken->tm_year = static_cast<int>(year - 1900);
    broken->tm_mon = static_cast<int>(months - (year - 1900) * 12);
    const int64_t days = days_from_civil(year, broken->tm_mon + 1, broken->tm_mday);
    broken->tm_wday = static_cast<int>((days % 7 + 11) % 7);  // 1970-01-01 was a Thursday
    broken->tm_yday = static_cast<int>(days - days_from_civil(year, 1, 1));
    return days * 86400 + broken->tm_hour * 3600 + broken->tm_min * 60 + broken->tm_sec;
}

TEST(Calendar, DatesPastTheYear3000ReachTheEndOfTheRange) {
    struct Case {
        platform::LocalCalendar calendar;  // sec, min, hour, day, month, year
        int64_t expected;
        int32_t year, month, day_of_week, day_of_year;  // as written back
    };
    const Case cases[] = {
        {{0, 0, 12, 31, 11, 1100, 0, 0, 0}, 32535172800, 1100, 11, 3, 364},
        {{0, 0, 0, 10, 0, 1101, 0, 0, 0}, 32535993600, 1101, 0, 6, 9},
        // December 3000 plus one month: January 3001.
        {{0, 0, 0, 5, 12, 1100, 0, 0, 0}, 32535561600, 1101, 0, 1, 4},
        {{59, 59, 7, 19, 0, 1101, 0, 0, 0}, platform::kLocalTimeLast, 1101, 0, 1, 18},
        {{0, 0, 8, 19, 0, 1101, 0, 0, 0}, -1, 1101, 0, 1, 18},
        {{0, 0, 0, 1, 1, 1101, 0, 0, 0}, -1, 1101, 1, 0, 31},
    };
    for (const Case& c : cases) {
        platform::LocalCalendar calendar = c.calendar;
        EXPECT_EQ(platform::calendar_to_seconds(&calendar, crt_make_time), c.expected)
            << c.calendar.year << "-" << c.calendar.month << "-" << c.calendar.day_of_month;
        EXPECT_EQ(calendar.year, c.year);
        EXPECT_EQ(calendar.month, c.month);
        EXPECT_EQ(calendar.day_of_week, c.day_of_week);
        EXPECT_EQ(calendar.day_of_year, c.day_of_year);
    }
    // A date the conversion takes at once costs one call.
    crt_calls = 0;
    platform::LocalCalendar y2k = {0, 0, 0, 1, 0, 100, 0, 0, 0};
    EXPECT_EQ(platform::calendar_to_seconds(&y2k, crt_make_time), 946684800);
    EXPECT_EQ(crt_calls, 1);
}

}  // namespace
