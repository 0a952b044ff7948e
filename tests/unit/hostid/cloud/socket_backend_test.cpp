// The real socket backend against a scripted server on 127.0.0.1, through
// the metadata client, inside a private network namespace only.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "hostid/cloud/metadata_client.h"
#include "tests/unit/hostid/cloud/loopback_server.h"
#include "platform/socket.h"
#include "tests/unit/hostid/cloud/private_network.h"

namespace {

using platform_testing::LoopbackServer;
using platform_testing::ServedConnection;

const char kGeneric[] = "Metadata: true\r\nConnection: close\r\n";

ServedConnection answer(std::string reply, int delay_ms = 0) {
    ServedConnection connection;
    connection.reply = std::move(reply);
    connection.delay_ms = delay_ms;
    return connection;
}

ServedConnection with_action(ServedConnection::Action action) {
    ServedConnection connection;
    connection.action = action;
    return connection;
}

struct BackendCase {
    const char* name;
    ServedConnection served;
    int result;
    const char* body;
};

const BackendCase kCases[] = {
    {"answer", answer("HTTP/1.1 200 OK\r\nA: b\r\n\r\ni-0abc"), 0, "i-0abc"},
    {"answer_of_1024_bytes", answer("HTTP/1.1 200 OK\r\n\r\n" + std::string(1005, 'x')), -10103, ""},
    {"answer_without_empty_line", answer("HTTP/1.1 200 OK\r\nA: b\r\n"), -10103, ""},
    {"answer_later_than_the_time_out", answer("HTTP/1.1 200 OK\r\n\r\nlate", 300), -10103, ""},
    {"silent", with_action(ServedConnection::kSilent), -10103, ""},
    {"close_at_once", with_action(ServedConnection::kCloseAtOnce), -10103, ""},
};

class SocketBackendTest : public ::testing::TestWithParam<BackendCase> {};

TEST_P(SocketBackendTest, RealExchange) {
    SKIP_UNLESS_PRIVATE_NETWORK();
    const BackendCase& c = GetParam();
    LoopbackServer server({c.served});
    ASSERT_GT(server.port(), 0);
    char body[kHttpBodySize];
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(http_request("GET", "/latest/meta-data/instance-id", "127.0.0.1", server.port(), kGeneric,
                           body),
              c.result);
    auto took = std::chrono::steady_clock::now() - start;
    EXPECT_STREQ(body, c.body);
    EXPECT_LT(took, std::chrono::milliseconds(250)) << "5 ms time-outs bound every wait";
    const std::vector<ServedConnection>& done = server.finish();
    if (c.served.action != ServedConnection::kCloseAtOnce) {
        EXPECT_EQ(done[0].request,
                  "GET /latest/meta-data/instance-id HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                  "Metadata: true\r\nConnection: close\r\n\r\n");
    }
}

INSTANTIATE_TEST_SUITE_P(Server, SocketBackendTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SocketBackend, NothingListeningFails) {
    SKIP_UNLESS_PRIVATE_NETWORK();
    int port = platform_testing::closed_loopback_port();
    ASSERT_GT(port, 0);
    char body[kHttpBodySize];
    EXPECT_EQ(http_request("GET", "/", "127.0.0.1", port, kGeneric, body), -10103);
}

TEST(SocketBackend, AddressMustBeDottedIpv4) {
    SKIP_UNLESS_PRIVATE_NETWORK();
    char body[kHttpBodySize];
    EXPECT_EQ(http_request("GET", "/", "localhost", 80, kGeneric, body), -10103);
}

// The send time-out is the socket's again once connect has returned, while
// connect itself ran without it (as on Windows).
TEST(SocketBackend, ConnectKeepsTheSendTimeOut) {
    SKIP_UNLESS_PRIVATE_NETWORK();
    LoopbackServer server({with_action(ServedConnection::kCloseAtOnce)});
    const platform::SocketOps& net = platform::socket_ops;
    platform::SocketHandle socket = net.open_tcp();
    ASSERT_NE(socket, platform::kInvalidSocket);
    net.set_timeouts(socket, 5, 5);
    EXPECT_EQ(net.connect_ipv4(socket, "127.0.0.1", server.port()), 0);
    // Linux rounds the time-out up to whole clock ticks.
    int send_ms = platform_testing::send_timeout_ms(socket);
    EXPECT_GE(send_ms, 5);
    EXPECT_LE(send_ms, 20);
    net.shutdown_both(socket);
    net.close(socket);
}

}  // namespace
