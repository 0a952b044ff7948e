#include "tests/unit/hostid/cloud/fake_network.h"

#include <cstring>

namespace {

FakeNetwork* active = nullptr;

struct Connection {
    std::string endpoint;
    std::string reply;
    size_t offset = 0;
    bool answered = false;
};
Connection connection;

int startup() { return 0; }
void cleanup() {}
platform::SocketHandle open_tcp() {
    ++active->open_sockets;
    connection = Connection();
    return 7;
}
void set_timeouts(platform::SocketHandle, int, int) {}
int connect_ipv4(platform::SocketHandle, const char* address, int port) {
    connection.endpoint = std::string(address) + ":" + std::to_string(port);
    return active->endpoints.count(connection.endpoint) != 0 ? 0 : -1;
}
int send(platform::SocketHandle, const char* data, int length) {
    std::string request(data, static_cast<size_t>(length));
    active->sent.push_back({connection.endpoint, request});
    connection.reply = active->endpoints[connection.endpoint](request);
    connection.answered = true;
    return length;
}
int recv(platform::SocketHandle, char* buffer, int size) {
    if (!connection.answered || connection.offset >= connection.reply.size()) return 0;
    size_t n = std::min(static_cast<size_t>(size), connection.reply.size() - connection.offset);
    std::memcpy(buffer, connection.reply.data() + connection.offset, n);
    connection.offset += n;
    return static_cast<int>(n);
}
void shutdown_both(platform::SocketHandle) {}
void close_socket(platform::SocketHandle) { --active->open_sockets; }

}  // namespace

FakeNetwork::FakeNetwork() : ops_(platform::socket_ops) {
    active = this;
    ops_->startup = startup;
    ops_->cleanup = cleanup;
    ops_->open_tcp = open_tcp;
    ops_->set_timeouts = set_timeouts;
    ops_->connect_ipv4 = connect_ipv4;
    ops_->send = send;
    ops_->recv = recv;
    ops_->shutdown_both = shutdown_both;
    ops_->close = close_socket;
}

FakeNetwork::~FakeNetwork() { active = nullptr; }

std::string http_reply(int status, const std::string& body, const std::string& headers) {
    const char* reason = status == 200 ? "OK" : status == 404 ? "Not Found" : "Error";
    return "HTTP/1.1 " + std::to_string(status) + " " + reason + "\r\n" + headers + "\r\n" + body;
}
