#include "platform/localtime.h"

#include <ctime>

namespace platform {
namespace {

static_assert(sizeof(time_t) >= 8, "dates up to 3001 need a 64-bit time_t");

int64_t to_seconds(LocalCalendar* calendar) {
    struct tm broken = {};
    broken.tm_sec = calendar->seconds;
    broken.tm_min = calendar->minutes;
    broken.tm_hour = calendar->hours;
    broken.tm_mday = calendar->day_of_month;
    broken.tm_mon = calendar->month;
    broken.tm_year = calendar->year;
    broken.tm_wday = calendar->day_of_week;
    broken.tm_yday = calendar->day_of_year;
    broken.tm_isdst = calendar->daylight_saving;
    const time_t seconds = mktime(&broken);
    *calendar = {broken.tm_sec,  broken.tm_min,  broken.tm_hour,
                 broken.tm_mday, broken.tm_mon,  broken.tm_year,
                 broken.tm_wday, broken.tm_yday, broken.tm_isdst};
    const int64_t result = static_cast<int64_t>(seconds);
    if (result < kLocalTimeFirst || result > kLocalTimeLast) return -1;
    return result;
}

}  // namespace
LocalTimeOps local_time_ops = {to_seconds};
}  // namespace platform
