// What both local-time backends share: the copy between LocalCalendar and the
// C library's broken-down time, and the range the conversion answers.
#pragma once

#include <cstdint>
#include <ctime>

#include "platform/localtime.h"

namespace platform {

// The backend's own mktime: normalises `broken` and answers its seconds.
using MakeTime = int64_t (*)(std::tm* broken);

// Converts through `make_time`, copies the normalised fields back into
// `calendar`, and answers the seconds, or -1 outside the range.
int64_t calendar_to_seconds(LocalCalendar* calendar, MakeTime make_time);

}  // namespace platform
