// The computer's host name and the socket library around it.
#pragma once

namespace platform {

struct HostNameOps {
    // Start / stop the socket library (WSAStartup 2.2 / WSACleanup).
    int (*net_startup)();
    void (*net_cleanup)();
    // GetHostNameW: the name as terminated UTF-16 into `units` code units;
    // 0 on success, non-zero on failure.
    int (*get_host_name)(char16_t* buffer, int units);
};

extern HostNameOps hostname_ops;

}  // namespace platform
