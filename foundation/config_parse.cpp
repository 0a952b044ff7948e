#include "foundation/config_parse.h"

#include <cstdint>

#include "foundation/strutil.h"

namespace {

constexpr uint64_t kInt64Max = 9223372036854775807ull;

// The value of a digit character in bases up to 16, or 16 for none.
unsigned digit_value(char c) {
    if (c >= '0' && c <= '9') {
        return static_cast<unsigned>(c - '0');
    }
    if (c >= 'a' && c <= 'f') {
        return static_cast<unsigned>(c - 'a' + 10);
    }
    if (c >= 'A' && c <= 'F') {
        return static_cast<unsigned>(c - 'A' + 10);
    }
    return 16;
}

uint64_t unit_multiplier(char c) {
    switch (lib_toupper(static_cast<unsigned char>(c))) {
        case 'S': return 1;
        case 'M': return 60;
        case 'H': return 3600;
        default: return 0;
    }
}

}  // namespace

bool parse_config_boolean(const char* text, int64_t* out) {
    static const char* const kWords[] = {"0", "1", "f", "t", "n", "y", "false", "true", "no", "yes"};
    char word[15];
    lib_strncpy_bounded(word, sizeof word, text);
    lib_strlwr(word);
    for (unsigned position = 0; position < sizeof kWords / sizeof kWords[0]; ++position) {
        if (lib_strcmp(word, kWords[position]) == 0) {
            *out = position & 1;
            return true;
        }
    }
    return false;
}

bool parse_config_integer(const char* text, bool duration, int64_t* out) {
    if (*text == 0) {
        *out = 0;
        return true;
    }
    const char* p = text;
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+') {
        ++p;
    }
    unsigned base = 10;
    if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
        base = 16;
        p += 2;
    }
    uint64_t value = 0;
    bool too_large = false;
    int digits = 0;
    for (unsigned digit; (digit = digit_value(*p)) < base; ++p, ++digits) {
        if (value > (UINT64_MAX - digit) / base) {
            too_large = true;  // keeps reading, so the text is still checked to its end
        } else {
            value = value * base + digit;
        }
    }
    uint64_t multiplier = 1;
    if (duration && unit_multiplier(*p) != 0) {
        multiplier = unit_multiplier(*p);
        ++p;
    }
    if (*p != 0 || digits == 0) {
        return false;
    }
    // Out of range is an invalid value, not a silently wrapped one.
    const uint64_t limit = negative ? kInt64Max + 1 : kInt64Max;
    if (too_large || value > limit / multiplier) {
        return false;
    }
    const uint64_t magnitude = value * multiplier;
    if (!negative || magnitude == 0) {
        *out = static_cast<int64_t>(magnitude);
    } else {
        *out = -static_cast<int64_t>(magnitude - 1) - 1;
    }
    return true;
}

bool parse_config_date(const char* text, int64_t* out) {
    if (lib_stricmp(text, "permanent") == 0) {
        *out = 0;
        return true;
    }
    const char* p = text;
    if (!lib_isdigit(static_cast<unsigned char>(*p))) {
        return false;
    }
    int32_t day = 0;
    for (; lib_isdigit(static_cast<unsigned char>(*p)); ++p) {
        if (day <= 31) {  // past 31 it is invalid anyway; stop before it can overflow
            day = day * 10 + (*p - '0');
        }
    }
    if (day < 1 || day > 31 || *p != '-') {
        return false;
    }
    ++p;
    char month_text[4];
    for (int i = 0; i < 3; ++i) {
        if (p[i] == 0) {
            return false;
        }
        month_text[i] = static_cast<char>(lib_tolower(static_cast<unsigned char>(p[i])));
    }
    month_text[3] = 0;
    static const char kMonths[] = "janfebmaraprmayjunjulaugsepoctnovdec";
    const char* found = lib_strstr(kMonths, month_text);
    if (found == nullptr || (found - kMonths) % 3 != 0) {
        return false;
    }
    const int32_t month = static_cast<int32_t>((found - kMonths) / 3);
    p += 3;
    if (*p != '-') {
        return false;
    }
    ++p;
    int32_t year = 0;
    for (; lib_isdigit(static_cast<unsigned char>(*p)); ++p) {
        if (year <= 100000) {  // far past the last convertible year; no overflow
            year = year * 10 + (*p - '0');
        }
    }
    if (*p != 0) {
        return false;
    }
    if (day == 1 && month == 0 && year == 0) {
        *out = 0;
        return true;
    }
    if (year >= 1 && year <= 99) {
        year += 1900;
    }
    LibTime time = {};
    time.day_of_month = day;
    time.month = month;
    time.year = year - 1900;
    time.daylight_saving = 0;  // standard time
    const int64_t seconds = lib_mktime(&time);
    if (seconds == -1) {
        return false;
    }
    *out = seconds;
    return true;
}
