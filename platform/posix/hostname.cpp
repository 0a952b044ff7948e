// No socket library to start on Linux; the name is UTF-8 and leaves as UTF-16.
#include "platform/hostname.h"

#include <limits.h>
#include <unistd.h>

#include "platform/text.h"

namespace platform {
namespace {

int net_startup() { return 0; }
void net_cleanup() {}

int get_host_name(char16_t* buffer, int units) {
    if (!buffer || units <= 0) return 1;
    // HOST_NAME_MAX leaves out the terminator, and gethostname refuses a name
    // that does not fit with it: the call gets the whole buffer.
    char name[HOST_NAME_MAX + 1] = {};
    if (gethostname(name, sizeof name) != 0) return 1;
    return text_ops.utf8_to_utf16(name, -1, buffer, units) > 0 ? 0 : 1;
}

}  // namespace
HostNameOps hostname_ops = {net_startup, net_cleanup, get_host_name};
}  // namespace platform
