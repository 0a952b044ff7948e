// A scripted SocketOps: each connection replays its own list of receive
// results and records the bytes sent to it.
#pragma once

#include <string>
#include <vector>

#include "platform/seam.h"
#include "platform/socket.h"

struct FakeExchange {
    bool refuse = false;             // connect fails
    bool send_fails = false;         // send reports an error
    std::vector<std::string> reply;  // one recv result per element
    int after = 0;                   // what recv answers once the chunks are used: 0 close, -1 time-out
    // Recorded:
    std::string sent;
    std::string address;
    int port = 0;
    int send_ms = 0;
    int receive_ms = 0;
};

class FakeSockets {
public:
    explicit FakeSockets(std::vector<FakeExchange> exchanges);
    ~FakeSockets();
    FakeSockets(const FakeSockets&) = delete;
    FakeSockets& operator=(const FakeSockets&) = delete;

    std::vector<FakeExchange> exchanges;
    int opened = 0;      // sockets created
    int closed = 0;      // sockets closed
    int shut = 0;        // shutdown calls
    int started = 0;     // startup calls
    int cleaned = 0;     // cleanup calls

private:
    platform::ScopedOps<platform::SocketOps> ops_;
};
