#include "hostid/cloud/metadata_client.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "tests/unit/hostid/cloud/fake_socket.h"

namespace {

const char kGeneric[] = "Metadata: true\r\nConnection: close\r\n";

std::string padded_reply(size_t total) {
    std::string head = "HTTP/1.1 200 OK\r\n\r\n";
    return head + std::string(total - head.size(), 'b');
}

// What goes wrong on the way out, before any reply.
enum Fault { kNone, kRefused, kSendFails };

struct TransportCase {
    const char* name;
    std::vector<std::string> reply;
    int after;  // recv once the chunks are used: 0 close, -1 time-out
    Fault fault;
    int result;
    std::string body;
};

const TransportCase kTransport[] = {
    {"ok", {"HTTP/1.1 200 OK\r\nA: b\r\n\r\n", "i-abc"}, 0, kNone, 0, "i-abc"},
    {"exactly_1023_bytes", {padded_reply(1000), std::string(23, 'c')}, 0, kNone, 0,
     std::string(981, 'b') + std::string(23, 'c')},
    {"exactly_1023_bytes_at_once", {padded_reply(1023)}, 0, kNone, 0, std::string(1004, 'b')},
    {"1024_bytes_in_two_receives", {padded_reply(1000), std::string(24, 'x')}, 0, kNone, -10103, ""},
    {"1024_bytes_in_one_receive", {padded_reply(1024)}, 0, kNone, -10103, ""},
    {"no_empty_line", {"HTTP/1.1 200 OK\r\nA: b\r\n"}, 0, kNone, -10103, ""},
    {"closed_at_once", {}, 0, kNone, -10103, ""},
    {"time_out_after_headers", {"HTTP/1.1 200 OK\r\n\r\npart"}, -1, kNone, 0, "part"},
    {"time_out_before_headers", {"HTTP/1.1 200 OK\r\n"}, -1, kNone, -10103, ""},
    {"not_found_still_has_body", {"HTTP/1.1 404 Not Found\r\n\r\nmissing"}, 0, kNone, 0, "missing"},
    {"ends_after_empty_line", {"HTTP/1.1 200 OK\r\n\r\n"}, 0, kNone, 0, ""},
    {"zero_byte_ends_the_text", {std::string("HTTP/1.1 200 OK\r\n\r\nab\0cd", 24)}, 0, kNone, 0, "ab"},
    {"nothing_listening", {}, 0, kRefused, -10103, ""},
    {"send_fails", {"HTTP/1.1 200 OK\r\n\r\nnever read"}, 0, kSendFails, -10103, ""},
};

class TransportTest : public ::testing::TestWithParam<TransportCase> {};

TEST_P(TransportTest, ReplyLimitsAndFraming) {
    const TransportCase& c = GetParam();
    FakeExchange exchange;
    exchange.reply = c.reply;
    exchange.after = c.after;
    exchange.refuse = c.fault == kRefused;
    exchange.send_fails = c.fault == kSendFails;
    FakeSockets net({exchange});
    char body[kHttpBodySize];
    std::memset(body, 'z', sizeof body);
    EXPECT_EQ(http_request("GET", "/p", "127.0.0.1", 8666, kGeneric, body), c.result);
    EXPECT_EQ(std::string(body), c.body);
    EXPECT_EQ(net.opened, 1);
    EXPECT_EQ(net.closed, 1) << "the one socket is closed on every path";
    EXPECT_EQ(net.shut, c.fault == kRefused ? 0 : 1) << "a connection is shut down before it is closed";
    EXPECT_EQ(net.started, net.cleaned);
    EXPECT_EQ(net.exchanges[0].send_ms, 5);
    EXPECT_EQ(net.exchanges[0].receive_ms, 5);
}

INSTANTIATE_TEST_SUITE_P(Replies, TransportTest, ::testing::ValuesIn(kTransport),
                         [](const auto& info) { return std::string(info.param.name); });

FakeExchange answering(const std::string& reply) {
    FakeExchange exchange;
    exchange.reply = {reply};
    return exchange;
}

FakeExchange refusing() {
    FakeExchange exchange;
    exchange.refuse = true;
    return exchange;
}

const char kIdReply[] = "HTTP/1.1 200 OK\r\n\r\ni-0123456789abcdef0";

std::string get_request(const char* path, const char* host, const std::string& headers) {
    return std::string("GET ") + path + " HTTP/1.1\r\nHost: " + host + "\r\n" + headers + "\r\n";
}

const std::string kTokenRequest =
    "PUT /latest/api/token HTTP/1.1\r\nHost: 169.254.169.254\r\n"
    "X-aws-ec2-metadata-token-ttl-seconds: 21600\r\n\r\n";

struct KindCase {
    const char* name;
    int kind;
    std::vector<FakeExchange> script;  // the token exchange first for kind 2
    std::string get_headers;
};

std::vector<KindCase> kind_cases() {
    std::string long_token(200, 'T');
    return {
        {"azure_generic", 1, {answering(kIdReply)}, kGeneric},
        {"none_generic", 0, {answering(kIdReply)}, kGeneric},
        {"google_set", 3, {answering(kIdReply)},
         "Metadata-Flavor: Google\r\nMetadata: true\r\nConnection: close\r\n"},
        {"aws_token", 2, {answering("HTTP/1.1 200 OK\r\n\r\nAQAEAbc=="), answering(kIdReply)},
         "X-aws-ec2-metadata-token: AQAEAbc==\r\nConnection: close\r\n"},
        {"aws_token_first_128", 2, {answering("HTTP/1.1 200 OK\r\n\r\n" + long_token), answering(kIdReply)},
         "X-aws-ec2-metadata-token: " + std::string(128, 'T') + "\r\nConnection: close\r\n"},
        {"aws_no_token_service", 2, {refusing(), answering(kIdReply)}, kGeneric},
        {"aws_token_with_crlf", 2,
         {answering("HTTP/1.1 200 OK\r\n\r\nabc\r\nX-Injected: 1"), answering(kIdReply)}, kGeneric},
        {"aws_token_ends_in_lf", 2, {answering("HTTP/1.1 200 OK\r\n\r\nabc\n"), answering(kIdReply)},
         kGeneric},
        {"aws_token_with_tab", 2, {answering("HTTP/1.1 200 OK\r\n\r\na\tb"), answering(kIdReply)}, kGeneric},
        {"aws_token_high_byte", 2, {answering("HTTP/1.1 200 OK\r\n\r\na\xC3\xA9"), answering(kIdReply)},
         kGeneric},
        {"aws_token_empty", 2, {answering("HTTP/1.1 200 OK\r\n\r\n"), answering(kIdReply)}, kGeneric},
        {"aws_token_404", 2, {answering("HTTP/1.1 404 Not Found\r\n\r\nnotatoken"), answering(kIdReply)},
         kGeneric},
        {"aws_token_unframed", 2, {answering("HTTP/1.1 200 OK\r\nabc"), answering(kIdReply)}, kGeneric},
    };
}

class KindTest : public ::testing::TestWithParam<KindCase> {};

TEST_P(KindTest, SendsExactlyTheRequests) {
    const KindCase& c = GetParam();
    FakeSockets net(c.script);
    char* out = nullptr;
    ASSERT_EQ(metadata_get("169.254.169.254", "/latest/meta-data/instance-id", &out, 80, c.kind), 0);
    ASSERT_NE(out, nullptr);
    EXPECT_STREQ(out, "i-0123456789abcdef0");
    std::free(out);
    ASSERT_EQ(net.opened, static_cast<int>(c.script.size()));
    if (c.kind == 2) {
        EXPECT_EQ(net.exchanges.front().sent, c.script.front().refuse ? "" : kTokenRequest);
    }
    const FakeExchange& get = net.exchanges.back();
    EXPECT_EQ(get.sent, get_request("/latest/meta-data/instance-id", "169.254.169.254", c.get_headers));
    EXPECT_EQ(get.address, "169.254.169.254");
    EXPECT_EQ(get.port, 80);
    EXPECT_EQ(net.closed, net.opened);
}

INSTANTIATE_TEST_SUITE_P(Kinds, KindTest, ::testing::ValuesIn(kind_cases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MetadataGet, HostLineCarriesTheAddressAlone) {
    FakeSockets net({answering(kIdReply)});
    char* out = nullptr;
    ASSERT_EQ(metadata_get("127.0.0.1", "/computeMetadata/v1/instance/id", &out, 8555, 3), 0);
    std::free(out);
    EXPECT_EQ(net.exchanges[0].sent,
              get_request("/computeMetadata/v1/instance/id", "127.0.0.1",
                          "Metadata-Flavor: Google\r\nMetadata: true\r\nConnection: close\r\n"));
    EXPECT_EQ(net.exchanges[0].port, 8555);
}

// The request is built in a buffer of 2083 bytes: a longer one goes out cut
// to its first 2082 characters, never past the buffer.
TEST(HttpRequest, LongRequestIsCutAt2082Characters) {
    FakeSockets net({answering(kIdReply)});
    std::string path = "/" + std::string(3000, 'p');
    char body[kHttpBodySize];
    ASSERT_EQ(http_request("GET", path.c_str(), "127.0.0.1", 8666, kGeneric, body), 0);
    EXPECT_EQ(net.exchanges[0].sent, ("GET " + path).substr(0, 2082));
}

struct IdCase {
    const char* name;
    std::string reply;
    int result;
    const char* id;
};

const char kForged[] =
    "i-0123456789abcdef0\r\n\r\nComposite HostID Value(s):\r\n\r\n  COMPOSITE=000000000000000000000000";

const IdCase kIdCases[] = {
    {"ok", "HTTP/1.1 200 OK\r\n\r\nvm-1", 0, "vm-1"},
    {"forged_lines_after_the_id", std::string("HTTP/1.1 200 OK\r\n\r\n") + kForged, 0,
     "i-0123456789abcdef0"},
    {"ends_in_crlf", "HTTP/1.1 200 OK\r\n\r\nvm-1\r\n", 0, "vm-1"},
    {"lines_before_the_id", "HTTP/1.1 200 OK\r\n\r\n\r\nvm-1", -10103, nullptr},
    {"control_byte", "HTTP/1.1 200 OK\r\n\r\nvm\x1b[2J", -10103, nullptr},
    {"not_found_page", "HTTP/1.1 404 Not Found\r\n\r\n<html>404</html>", -10103, nullptr},
    {"server_error_page", "HTTP/1.1 500 Internal Server Error\r\n\r\ni-0123456789", -10103, nullptr},
    {"empty_body", "HTTP/1.1 200 OK\r\n\r\n", -10103, nullptr},
    {"no_status_line", "\r\n\r\nvm-1", -10103, nullptr},
    {"unframed", "HTTP/1.1 200 OK\r\nvm-1", -10103, nullptr},
};

class IdFetchTest : public ::testing::TestWithParam<IdCase> {};

TEST_P(IdFetchTest, CountsOnlyAnOkWithAnIdLine) {
    const IdCase& c = GetParam();
    FakeSockets net({answering(c.reply)});
    char sentinel = 0;
    char* out = &sentinel;
    EXPECT_EQ(metadata_get_id("127.0.0.1", "/x", &out, 8777, 1), c.result);
    if (c.id == nullptr) {
        EXPECT_EQ(out, &sentinel) << "the result place is not written on failure";
    } else {
        ASSERT_NE(out, &sentinel);
        EXPECT_STREQ(out, c.id);
        std::free(out);
    }
}

INSTANTIATE_TEST_SUITE_P(Replies, IdFetchTest, ::testing::ValuesIn(kIdCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The ID is the body's first line, and only printable ASCII counts: no
// service can add lines or terminal controls to the output.
TEST(MetadataIdLength, FirstLineWhenPrintable) {
    struct Case {
        const char* body;
        size_t length;
    };
    const Case cases[] = {
        {"i-0123456789abcdef0", 19},
        {kForged, 19},
        {"vm-1\n", 4},
        {"vm-1\rmore", 4},
        {"vm 1 ~", 6},
        {"", 0},
        {"\r\nvm-1", 0},
        {"\nvm-1", 0},
        {"vm\t1", 0},
        {"vm-\x7f", 0},
        {"vm-\xC3\xA9", 0},
        {"vm-1\n\x01", 4},  // what follows the line is no part of the ID
    };
    for (const Case& c : cases) EXPECT_EQ(metadata_id_length(c.body), c.length) << c.body;
}

TEST(MetadataGet, AnyStatusGivesTheBodyAndFailureLeavesTheResult) {
    {
        FakeSockets net({answering("HTTP/1.1 401 Unauthorized\r\n\r\nno")});
        char* out = nullptr;
        ASSERT_EQ(metadata_get("127.0.0.1", "/x", &out, 8777, 1), 0);
        EXPECT_STREQ(out, "no");
        std::free(out);
    }
    {
        FakeSockets net({refusing()});
        char sentinel = 0;
        char* out = &sentinel;
        EXPECT_EQ(metadata_get("127.0.0.1", "/x", &out, 8777, 1), -10103);
        EXPECT_EQ(out, &sentinel);
    }
}

}  // namespace
