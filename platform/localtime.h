// Local calendar time to seconds, with the machine's time-zone rules.
#pragma once

#include <cstdint>

namespace platform {

// Fields in the order of the C library's broken-down time, all 32-bit.
struct LocalCalendar {
    int32_t seconds;
    int32_t minutes;
    int32_t hours;
    int32_t day_of_month;  // 1-31
    int32_t month;         // 0-11
    int32_t year;          // years since 1900
    int32_t day_of_week;
    int32_t day_of_year;
    int32_t daylight_saving;  // 0 standard, >0 daylight, <0 the zone decides
};

// Earliest and latest instants the conversion answers (1970-01-01 00:00:00
// and 3001-01-19 07:59:59 UTC, the range of the Windows 64-bit time functions).
constexpr int64_t kLocalTimeFirst = 0;
constexpr int64_t kLocalTimeLast = 32536799999;

struct LocalTimeOps {
    // Normalises the fields in place (day of week and year filled in) and
    // answers seconds since 1970-01-01 00:00:00 UTC, or -1 outside the range.
    int64_t (*to_seconds)(LocalCalendar* calendar);
};

extern LocalTimeOps local_time_ops;

}  // namespace platform
