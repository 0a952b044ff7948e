#include "platform/socket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

namespace platform {
namespace {

int startup() { return 0; }
void cleanup() {}

SocketHandle open_tcp() {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
    return fd < 0 ? kInvalidSocket : fd;
}

timeval to_timeval(int ms) {
    timeval tv{};
    tv.tv_sec = ms / 1000;
    tv.tv_usec = (ms % 1000) * 1000;
    return tv;
}

void set_timeouts(SocketHandle socket, int send_ms, int receive_ms) {
    timeval send_tv = to_timeval(send_ms);
    timeval receive_tv = to_timeval(receive_ms);
    setsockopt(static_cast<int>(socket), SOL_SOCKET, SO_SNDTIMEO, &send_tv, sizeof send_tv);
    setsockopt(static_cast<int>(socket), SOL_SOCKET, SO_RCVTIMEO, &receive_tv, sizeof receive_tv);
}

// Linux bounds connect by SO_SNDTIMEO; Windows does not. The send time-out
// is lifted for the connection attempt and put back afterwards.
int connect_ipv4(SocketHandle socket, const char* address, int port) {
    sockaddr_in peer{};
    peer.sin_family = AF_INET;
    peer.sin_port = htons(static_cast<uint16_t>(port & 0xFFFF));
    if (inet_pton(AF_INET, address, &peer.sin_addr) != 1) return -1;
    int fd = static_cast<int>(socket);
    timeval saved{};
    socklen_t saved_size = sizeof saved;
    bool have_saved = getsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &saved, &saved_size) == 0;
    timeval none{};
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &none, sizeof none);
    int result = ::connect(fd, reinterpret_cast<const sockaddr*>(&peer), sizeof peer);
    if (have_saved) setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &saved, sizeof saved);
    return result == 0 ? 0 : -1;
}

int send_bytes(SocketHandle socket, const char* data, int length) {
    // MSG_NOSIGNAL: a peer that has gone away is an error, not a SIGPIPE.
    ssize_t sent = ::send(static_cast<int>(socket), data, static_cast<size_t>(length), MSG_NOSIGNAL);
    return static_cast<int>(sent);
}

int recv_bytes(SocketHandle socket, char* buffer, int size) {
    ssize_t got = ::recv(static_cast<int>(socket), buffer, static_cast<size_t>(size), 0);
    return static_cast<int>(got);
}

void shutdown_both(SocketHandle socket) { ::shutdown(static_cast<int>(socket), SHUT_RDWR); }

void close_socket(SocketHandle socket) { ::close(static_cast<int>(socket)); }

}  // namespace

SocketOps socket_ops = {startup,    cleanup,    open_tcp,      set_timeouts, connect_ipv4,
                        send_bytes, recv_bytes, shutdown_both, close_socket};

}  // namespace platform
