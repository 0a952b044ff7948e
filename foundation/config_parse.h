// The settings store's value parsers: pure functions over text. Each writes
// its out value only when it answers true. Blanks are never skipped.
#pragma once

#include <cstdint>

// "0" "1" "f" "t" "n" "y" "false" "true" "no" "yes", any case.
bool parse_config_boolean(const char* text, int64_t* out);
// Decimal or 0x hexadecimal with one leading sign; with `duration`, one unit
// S, M or H (seconds, minutes, hours). The empty text is 0. A value outside
// the signed 64-bit range is rejected.
bool parse_config_integer(const char* text, bool duration, int64_t* out);
// "permanent" (0), or DAY-MON-YEAR as 00:00 local standard time, in
// seconds since 1970-01-01 00:00:00 UTC.
bool parse_config_date(const char* text, int64_t* out);
