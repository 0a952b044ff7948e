// Days since 1970-01-01 of a proleptic Gregorian date, worked out apart from
// the C library so tests have a reference of their own.
#pragma once

#include <cstdint>

inline int64_t days_from_civil(int64_t year, int64_t month, int64_t day) {  // month 1-12
    year -= month <= 2;
    const int64_t era = (year >= 0 ? year : year - 399) / 400;
    const int64_t of_era = year - era * 400;
    const int64_t of_year = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int64_t of_cycle = of_era * 365 + of_era / 4 - of_era / 100 + of_year;
    return era * 146097 + of_cycle - 719468;
}
