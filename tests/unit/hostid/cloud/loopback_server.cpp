#include "tests/unit/hostid/cloud/loopback_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <chrono>

namespace platform_testing {
namespace {

constexpr int kWaitMs = 2000;

int bound_listener(int* port) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        ::close(fd);
        return -1;
    }
    *port = ntohs(address.sin_port);
    return fd;
}

bool readable(int fd, int ms) {
    pollfd p{fd, POLLIN, 0};
    return ::poll(&p, 1, ms) == 1;
}

// Reads until the request's empty line, the peer's close or the bound.
std::string read_request(int fd) {
    std::string request;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
    while (request.find("\r\n\r\n") == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        if (!readable(fd, 100)) continue;
        char chunk[512];
        ssize_t got = ::recv(fd, chunk, sizeof chunk, 0);
        if (got <= 0) break;
        request.append(chunk, static_cast<size_t>(got));
    }
    return request;
}

}  // namespace

LoopbackServer::LoopbackServer(std::vector<ServedConnection> script) : script_(std::move(script)) {
    listener_ = bound_listener(&port_);
    if (listener_ >= 0 && ::listen(listener_, 8) == 0) thread_ = std::thread([this] { serve(); });
}

void LoopbackServer::serve() {
    for (ServedConnection& connection : script_) {
        if (!readable(listener_, kWaitMs)) return;
        int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) return;
        if (connection.action != ServedConnection::kCloseAtOnce) connection.request = read_request(fd);
        if (connection.action == ServedConnection::kSilent) {
            readable(fd, kWaitMs);  // until the client gives up and closes
        } else if (connection.action == ServedConnection::kAnswer) {
            if (connection.delay_ms > 0) ::usleep(static_cast<useconds_t>(connection.delay_ms) * 1000);
            ::send(fd, connection.reply.data(), connection.reply.size(), MSG_NOSIGNAL);
        }
        ::close(fd);
    }
}

const std::vector<ServedConnection>& LoopbackServer::finish() {
    if (thread_.joinable()) thread_.join();
    return script_;
}

LoopbackServer::~LoopbackServer() {
    finish();
    if (listener_ >= 0) ::close(listener_);
}

int closed_loopback_port() {
    int port = 0;
    int fd = bound_listener(&port);
    if (fd < 0) return -1;
    ::close(fd);  // bound, never listened: the port refuses
    return port;
}

int send_timeout_ms(platform::SocketHandle socket) {
    timeval tv{};
    socklen_t size = sizeof tv;
    if (::getsockopt(static_cast<int>(socket), SOL_SOCKET, SO_SNDTIMEO, &tv, &size) != 0) return -1;
    return static_cast<int>(tv.tv_sec * 1000 + tv.tv_usec / 1000);
}

}  // namespace platform_testing
