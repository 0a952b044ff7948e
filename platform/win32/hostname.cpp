#include "platform/hostname.h"

namespace platform {
namespace {
int net_startup() { return 1; }
void net_cleanup() {}
int get_host_name(char16_t*, int) { return 1; }
}  // namespace
HostNameOps hostname_ops = {net_startup, net_cleanup, get_host_name};
}  // namespace platform
