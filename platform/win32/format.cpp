// msvcrt's _vsnprintf writes at most the count and terminates only what is
// shorter: min(L, capacity) characters, L when it fits, -1 when it doesn't.
#include "platform/format.h"

#include <cstdio>

namespace platform {
namespace {

int format_bounded(char* buffer, uint64_t capacity, const char* format, va_list arguments) {
    return _vsnprintf(buffer, static_cast<size_t>(capacity), format, arguments);
}

}  // namespace

FormatOps format_ops = {format_bounded};

}  // namespace platform
