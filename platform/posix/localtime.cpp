#include "platform/localtime.h"

#include <ctime>

#include "platform/calendar.h"

namespace platform {
namespace {

static_assert(sizeof(time_t) >= 8, "dates up to 3001 need a 64-bit time_t");

int64_t make_time(std::tm* broken) { return static_cast<int64_t>(mktime(broken)); }

int64_t to_seconds(LocalCalendar* calendar) { return calendar_to_seconds(calendar, make_time); }

}  // namespace
LocalTimeOps local_time_ops = {to_seconds};
}  // namespace platform
