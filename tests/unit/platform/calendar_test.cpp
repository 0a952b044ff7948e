#include "platform/calendar.h"

#include <gtest/gtest.h>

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

}  // namespace
