#include "platform/hostname.h"

#include <winsock2.h>

namespace platform {
namespace {

int net_startup() {
    WSADATA data;
    return WSAStartup(0x0202, &data);
}

void net_cleanup() { WSACleanup(); }

int get_host_name(char16_t* buffer, int units) {
    if (!buffer || units <= 0) return 1;
    // Host names are at most 256 characters.
    wchar_t name[257] = {};
    const int room = units < 257 ? units : 257;
    if (GetHostNameW(name, room) != 0) return 1;
    for (int i = 0; i < room; ++i) {
        buffer[i] = static_cast<char16_t>(name[i]);
        if (name[i] == L'\0') return 0;
    }
    buffer[room - 1] = u'\0';
    return 1;
}

}  // namespace
HostNameOps hostname_ops = {net_startup, net_cleanup, get_host_name};
}  // namespace platform
