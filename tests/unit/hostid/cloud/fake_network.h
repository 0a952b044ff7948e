// A fake network through the socket seam: endpoints ("address:port") answer
// each request with a whole reply text; every request is recorded.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/seam.h"
#include "platform/socket.h"

struct SentRequest {
    std::string endpoint;  // "169.254.169.254:80"
    std::string bytes;
};

using Endpoint = std::function<std::string(const std::string& request)>;

class FakeNetwork {
public:
    FakeNetwork();
    ~FakeNetwork();
    FakeNetwork(const FakeNetwork&) = delete;
    FakeNetwork& operator=(const FakeNetwork&) = delete;

    // An endpoint without a handler refuses the connection.
    std::map<std::string, Endpoint> endpoints;
    std::vector<SentRequest> sent;
    int open_sockets = 0;

private:
    platform::ScopedOps<platform::SocketOps> ops_;
};

// A reply: status line, the header lines given (each ending in \r\n), an
// empty line and the body.
std::string http_reply(int status, const std::string& body, const std::string& headers = "");
