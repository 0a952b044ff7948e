#include "platform/hostname.h"

#include <unistd.h>

#include "platform/text.h"

namespace platform {
namespace {

// POSIX sockets need no library start-up.
int net_startup() { return 0; }
void net_cleanup() {}

// The name is taken as UTF-8 and handed on as UTF-16, as GetHostNameW does.
int get_host_name(char16_t* buffer, int units) {
    char name[1024];
    if (gethostname(name, sizeof name) != 0) return 1;
    name[sizeof name - 1] = '\0';
    return text_ops.utf8_to_utf16(name, -1, buffer, units) > 0 ? 0 : 1;
}

}  // namespace
HostNameOps hostname_ops = {net_startup, net_cleanup, get_host_name};
}  // namespace platform
