#include "platform/socket.h"

#include <winsock2.h>
#include <ws2tcpip.h>

namespace platform {
namespace {

int startup() {
    WSADATA data;
    return WSAStartup(MAKEWORD(2, 2), &data) == 0 ? 0 : -1;
}

void cleanup() { WSACleanup(); }

SocketHandle open_tcp() {
    SOCKET s = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    return s == INVALID_SOCKET ? kInvalidSocket : static_cast<SocketHandle>(s);
}

void set_timeouts(SocketHandle socket, int send_ms, int receive_ms) {
    DWORD send_value = static_cast<DWORD>(send_ms);
    DWORD receive_value = static_cast<DWORD>(receive_ms);
    setsockopt(static_cast<SOCKET>(socket), SOL_SOCKET, SO_SNDTIMEO,
               reinterpret_cast<const char*>(&send_value), sizeof send_value);
    setsockopt(static_cast<SOCKET>(socket), SOL_SOCKET, SO_RCVTIMEO,
               reinterpret_cast<const char*>(&receive_value), sizeof receive_value);
}

int connect_ipv4(SocketHandle socket, const char* address, int port) {
    sockaddr_in peer{};
    peer.sin_family = AF_INET;
    peer.sin_port = htons(static_cast<u_short>(port & 0xFFFF));
    if (inet_pton(AF_INET, address, &peer.sin_addr) != 1) return -1;
    int result = ::connect(static_cast<SOCKET>(socket), reinterpret_cast<const sockaddr*>(&peer),
                           sizeof peer);
    return result == 0 ? 0 : -1;
}

int send_bytes(SocketHandle socket, const char* data, int length) {
    return ::send(static_cast<SOCKET>(socket), data, length, 0);
}

int recv_bytes(SocketHandle socket, char* buffer, int size) {
    return ::recv(static_cast<SOCKET>(socket), buffer, size, 0);
}

void shutdown_both(SocketHandle socket) { ::shutdown(static_cast<SOCKET>(socket), SD_BOTH); }

void close_socket(SocketHandle socket) { closesocket(static_cast<SOCKET>(socket)); }

}  // namespace

SocketOps socket_ops = {startup,    cleanup,    open_tcp,      set_timeouts, connect_ipv4,
                        send_bytes, recv_bytes, shutdown_both, close_socket};

}  // namespace platform
