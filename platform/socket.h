// TCP over IPv4, in the shape of Windows Sockets 2. Linux bounds connect by
// SO_SNDTIMEO; the posix backend keeps the Windows meaning (the connection
// attempt itself has no time-out).
#pragma once

#include <cstdint>

namespace platform {

using SocketHandle = intptr_t;
constexpr SocketHandle kInvalidSocket = -1;

struct SocketOps {
    int (*startup)();  // WSAStartup(2.2); 0 on success
    void (*cleanup)();
    SocketHandle (*open_tcp)();  // AF_INET, SOCK_STREAM, IPPROTO_TCP
    // SO_SNDTIMEO then SO_RCVTIMEO, in milliseconds; results not reported.
    void (*set_timeouts)(SocketHandle socket, int send_ms, int receive_ms);
    // `address` is read as a dotted IPv4 text (no name lookup); 0 on success.
    int (*connect_ipv4)(SocketHandle socket, const char* address, int port);
    int (*send)(SocketHandle socket, const char* data, int length);  // bytes, <0 error
    int (*recv)(SocketHandle socket, char* buffer, int size);  // bytes, 0 closed, <0 error/time-out
    void (*shutdown_both)(SocketHandle socket);
    void (*close)(SocketHandle socket);
};

extern SocketOps socket_ops;

}  // namespace platform
