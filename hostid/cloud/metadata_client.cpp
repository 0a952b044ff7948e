#include "hostid/cloud/metadata_client.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "foundation/errors.h"
#include "hostid/hostid.h"
#include "platform/socket.h"

namespace {

constexpr int kRequestSize = 2083;
constexpr int kReceiveSize = 1024;
constexpr int kReplySize = 1024;
constexpr int kTimeoutMs = 5;
constexpr int kTokenHeaderSize = 256;

const char kGenericHeaders[] = "Metadata: true\r\nConnection: close\r\n";
const char kGoogleHeaders[] = "Metadata-Flavor: Google\r\nMetadata: true\r\nConnection: close\r\n";
const char kTokenTtlHeader[] = "X-aws-ec2-metadata-token-ttl-seconds: 21600\r\n";

// Fills `reply` until the peer closes or a receive fails or times out: 0, or
// -1 once the reply would reach kReplySize bytes (that pass is not kept).
int receive_reply(platform::SocketHandle socket, char (&reply)[kReplySize]) {
    const platform::SocketOps& net = platform::socket_ops;
    char chunk[kReceiveSize];
    std::memset(chunk, 0, sizeof chunk);
    int total = 0;
    for (;;) {
        int n = net.recv(socket, chunk, kReceiveSize);
        if (total + n >= kReplySize) return -1;
        if (n <= 0) return 0;
        std::memcpy(reply + total, chunk, static_cast<size_t>(n));
        total += n;
        reply[total] = 0;
    }
}

bool is_printable_ascii(char c) {
    unsigned char byte = static_cast<unsigned char>(c);
    return byte >= 0x20 && byte <= 0x7E;
}

// A header line may only come from this client: a token with a control
// byte (CR or LF above all) or nothing at all is no token.
bool is_usable_token(const HttpReplyFacts& facts, const char* body) {
    if (facts.status != 200 || body[0] == 0) return false;
    for (const char* p = body; *p != 0; ++p) {
        if (!is_printable_ascii(*p)) return false;
    }
    return true;
}

}  // namespace

int http_request_facts(const char* method, const char* path, const char* host, int port,
                       const char* extra_headers, char body[kHttpBodySize],
                       HttpReplyFacts* facts) {
    const platform::SocketOps& net = platform::socket_ops;
    std::memset(body, 0, kHttpBodySize);
    char reply[kReplySize];
    std::memset(reply, 0, sizeof reply);
    char request[kRequestSize];
    std::snprintf(request, sizeof request, "%s %s HTTP/1.1\r\nHost: %s\r\n%s\r\n", method, path,
                  host, extra_headers);

    if (net.startup() != 0) return PKV_ERR_CLOUD_ID;
    platform::SocketHandle socket = net.open_tcp();
    if (socket == platform::kInvalidSocket) {
        net.cleanup();
        return PKV_ERR_CLOUD_ID;
    }
    net.set_timeouts(socket, kTimeoutMs, kTimeoutMs);
    if (net.connect_ipv4(socket, host, port) != 0) {
        net.close(socket);
        net.cleanup();
        return PKV_ERR_CLOUD_ID;
    }
    if (net.send(socket, request, static_cast<int>(std::strlen(request))) < 0) {
        net.shutdown_both(socket);
        net.close(socket);
        net.cleanup();
        return PKV_ERR_CLOUD_ID;
    }
    int received = receive_reply(socket, reply);
    net.shutdown_both(socket);
    net.close(socket);
    net.cleanup();
    if (received != 0) return PKV_ERR_CLOUD_ID;

    HttpReplyFacts parsed{};
    if (parse_http_reply(reply, &parsed) != 0) return PKV_ERR_CLOUD_ID;
    std::snprintf(body, kHttpBodySize, "%s", parsed.body);
    parsed.body = nullptr;
    if (facts != nullptr) *facts = parsed;
    return 0;
}

int http_request(const char* method, const char* path, const char* host, int port,
                 const char* extra_headers, char body[kHttpBodySize]) {
    return http_request_facts(method, path, host, port, extra_headers, body, nullptr);
}

int metadata_get_facts(const char* host, const char* path, char** out, int port, int kind,
                       HttpReplyFacts* facts) {
    char body[kHttpBodySize];
    std::memset(body, 0, sizeof body);
    char token_headers[kTokenHeaderSize];
    const char* headers = kGenericHeaders;
    if (kind == CLOUD_TEST_GOOGLE) {
        headers = kGoogleHeaders;
    } else if (kind == CLOUD_TEST_AWS) {
        char token_reply[kHttpBodySize];
        HttpReplyFacts token_facts{};
        if (http_request_facts("PUT", "/latest/api/token", host, port, kTokenTtlHeader,
                               token_reply, &token_facts) == 0 &&
            is_usable_token(token_facts, token_reply)) {
            // The token is the body's first 128 characters.
            std::snprintf(token_headers, sizeof token_headers,
                          "X-aws-ec2-metadata-token: %.128s\r\nConnection: close\r\n", token_reply);
            headers = token_headers;
        }
    }
    HttpReplyFacts got{};
    int result = http_request_facts("GET", path, host, port, headers, body, &got);
    if (result != 0) return result;
    size_t length = std::strlen(body);
    char* copy = static_cast<char*>(std::malloc(length + 1));
    if (copy == nullptr) return PKV_ERR_CLOUD_ID;
    std::memcpy(copy, body, length + 1);
    *out = copy;
    if (facts != nullptr) *facts = got;
    return 0;
}

int metadata_get(const char* host, const char* path, char** out, int port, int kind) {
    return metadata_get_facts(host, path, out, port, kind, nullptr);
}

int metadata_get_id(const char* host, const char* path, char** out, int port, int kind) {
    char* text = nullptr;
    HttpReplyFacts facts{};
    int result = metadata_get_facts(host, path, &text, port, kind, &facts);
    if (result != 0) return result;
    size_t length = facts.status == 200 ? metadata_id_length(text) : 0;
    if (length == 0) {
        std::free(text);
        return PKV_ERR_CLOUD_ID;
    }
    text[length] = 0;
    *out = text;
    return 0;
}

size_t metadata_id_length(const char* body) {
    size_t length = 0;
    for (; body[length] != 0 && body[length] != '\r' && body[length] != '\n'; ++length) {
        if (!is_printable_ascii(body[length])) return 0;
    }
    return length;
}
