#include "tests/unit/hostid/cloud/fake_socket.h"

#include <cstring>

namespace {

FakeSockets* active = nullptr;
size_t next_chunk = 0;

FakeExchange& current() { return active->exchanges.at(static_cast<size_t>(active->opened - 1)); }

int startup() { ++active->started; return 0; }
void cleanup() { ++active->cleaned; }
platform::SocketHandle open_tcp() {
    if (static_cast<size_t>(active->opened) >= active->exchanges.size()) return platform::kInvalidSocket;
    ++active->opened;
    next_chunk = 0;
    return active->opened;
}
void set_timeouts(platform::SocketHandle, int send_ms, int receive_ms) {
    current().send_ms = send_ms;
    current().receive_ms = receive_ms;
}
int connect_ipv4(platform::SocketHandle, const char* address, int port) {
    current().address = address;
    current().port = port;
    return current().refuse ? -1 : 0;
}
int send(platform::SocketHandle, const char* data, int length) {
    if (current().send_fails) return -1;
    current().sent.append(data, static_cast<size_t>(length));
    return length;
}
int recv(platform::SocketHandle, char* buffer, int size) {
    FakeExchange& exchange = current();
    if (next_chunk >= exchange.reply.size()) return exchange.after;
    const std::string& chunk = exchange.reply[next_chunk++];
    if (chunk.size() > static_cast<size_t>(size)) return -1;  // scripts keep chunks within one receive
    std::memcpy(buffer, chunk.data(), chunk.size());
    return static_cast<int>(chunk.size());
}
void shutdown_both(platform::SocketHandle) { ++active->shut; }
void close_socket(platform::SocketHandle) { ++active->closed; }

}  // namespace

FakeSockets::FakeSockets(std::vector<FakeExchange> scripted)
    : exchanges(std::move(scripted)), ops_(platform::socket_ops) {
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

FakeSockets::~FakeSockets() { active = nullptr; }
