#include "platform/localtime.h"

#include <ctime>

#include "platform/calendar.h"

namespace platform {
namespace {

// The CRT's 64-bit conversion already ends at 3001-01-19 07:59:59 UTC.
int64_t make_time(std::tm* broken) { return static_cast<int64_t>(_mktime64(broken)); }

int64_t to_seconds(LocalCalendar* calendar) { return calendar_to_seconds(calendar, make_time); }

}  // namespace
LocalTimeOps local_time_ops = {to_seconds};
}  // namespace platform
