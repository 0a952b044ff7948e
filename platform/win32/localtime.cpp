#include "platform/localtime.h"

#include <ctime>

#include "platform/calendar.h"

namespace platform {
namespace {

// The CRT's 64-bit conversion ends with the year 3000; calendar_to_seconds
// carries the dates of January 3001 that the range still holds.
int64_t make_time(std::tm* broken) { return static_cast<int64_t>(_mktime64(broken)); }

int64_t to_seconds(LocalCalendar* calendar) { return calendar_to_seconds(calendar, make_time); }

}  // namespace
LocalTimeOps local_time_ops = {to_seconds};
}  // namespace platform
