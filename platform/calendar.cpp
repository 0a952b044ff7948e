#include "platform/calendar.h"

namespace platform {
namespace {

// The Gregorian calendar repeats every 400 years, weekdays included.
constexpr int kCycleYears = 400;
constexpr int64_t kCycleSeconds = int64_t{146097} * 86400;
// From here on a date may lie past the year 3000, where the Windows CRT's
// mktime stops although the range runs on into January 3001.
constexpr int32_t kLateYear = 1000;

std::tm to_tm(const LocalCalendar& calendar, int year_shift) {
    std::tm broken = {};
    broken.tm_sec = calendar.seconds;
    broken.tm_min = calendar.minutes;
    broken.tm_hour = calendar.hours;
    broken.tm_mday = calendar.day_of_month;
    broken.tm_mon = calendar.month;
    broken.tm_year = calendar.year - year_shift;
    broken.tm_wday = calendar.day_of_week;
    broken.tm_yday = calendar.day_of_year;
    broken.tm_isdst = calendar.daylight_saving;
    return broken;
}

}  // namespace

int64_t calendar_to_seconds(LocalCalendar* calendar, MakeTime make_time) {
    std::tm broken = to_tm(*calendar, 0);
    int64_t seconds = make_time(&broken);
    if (seconds == -1 && calendar->year >= kLateYear) {
        // Converted 400 years earlier and moved back: same date, same weekday.
        broken = to_tm(*calendar, kCycleYears);
        seconds = make_time(&broken);
        if (seconds != -1) seconds += kCycleSeconds;
        broken.tm_year += kCycleYears;
    }
    *calendar = {broken.tm_sec,  broken.tm_min,  broken.tm_hour,
                 broken.tm_mday, broken.tm_mon,  broken.tm_year,
                 broken.tm_wday, broken.tm_yday, broken.tm_isdst};
    if (seconds < kLocalTimeFirst || seconds > kLocalTimeLast) return -1;
    return seconds;
}

}  // namespace platform
