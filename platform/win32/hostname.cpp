#include "platform/hostname.h"

#include <winsock2.h>

namespace platform {
namespace {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "UTF-16 units are wchar_t on Windows");

int net_startup() {
    WSADATA data;
    return WSAStartup(MAKEWORD(2, 2), &data);
}

void net_cleanup() { WSACleanup(); }

int get_host_name(char16_t* buffer, int units) {
    return GetHostNameW(reinterpret_cast<wchar_t*>(buffer), units) == 0 ? 0 : 1;
}

}  // namespace
HostNameOps hostname_ops = {net_startup, net_cleanup, get_host_name};
}  // namespace platform
