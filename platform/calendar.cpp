#include "platform/calendar.h"

namespace platform {

int64_t calendar_to_seconds(LocalCalendar* calendar, MakeTime make_time) {
    std::tm broken = {};
    broken.tm_sec = calendar->seconds;
    broken.tm_min = calendar->minutes;
    broken.tm_hour = calendar->hours;
    broken.tm_mday = calendar->day_of_month;
    broken.tm_mon = calendar->month;
    broken.tm_year = calendar->year;
    broken.tm_wday = calendar->day_of_week;
    broken.tm_yday = calendar->day_of_year;
    broken.tm_isdst = calendar->daylight_saving;
    const int64_t seconds = make_time(&broken);
    *calendar = {broken.tm_sec,  broken.tm_min,  broken.tm_hour,
                 broken.tm_mday, broken.tm_mon,  broken.tm_year,
                 broken.tm_wday, broken.tm_yday, broken.tm_isdst};
    if (seconds < kLocalTimeFirst || seconds > kLocalTimeLast) return -1;
    return seconds;
}

}  // namespace platform
