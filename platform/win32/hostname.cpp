#include "platform/hostname.h"

#include <winsock2.h>

namespace platform {
namespace {

int net_startup() {
    WSADATA data;
    return WSAStartup(MAKEWORD(2, 2), &data);
}

void net_cleanup() { WSACleanup(); }

// wchar_t is UTF-16 on Windows, so the caller's buffer takes the name as is.
static_assert(sizeof(wchar_t) == sizeof(char16_t), "UTF-16 wchar_t");

int get_host_name(char16_t* buffer, int units) {
    if (!buffer || units <= 0) return 1;
    return GetHostNameW(reinterpret_cast<wchar_t*>(buffer), units) == 0 ? 0 : 1;
}

}  // namespace
HostNameOps hostname_ops = {net_startup, net_cleanup, get_host_name};
}  // namespace platform
