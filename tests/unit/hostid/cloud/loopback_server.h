// Test support for the posix socket backend: a scripted TCP server on
// 127.0.0.1 and a look at a socket's options.
#pragma once

#include <string>
#include <thread>
#include <vector>

#include "platform/socket.h"

namespace platform_testing {

struct ServedConnection {
    enum Action { kAnswer, kSilent, kCloseAtOnce };
    Action action = kAnswer;
    std::string reply;   // sent after the request's empty line arrived
    int delay_ms = 0;    // before the reply
    std::string request; // recorded
};

// Serves one connection per script entry, in order, on 127.0.0.1 at an
// ephemeral port. Every wait is bounded (a second or two).
class LoopbackServer {
public:
    explicit LoopbackServer(std::vector<ServedConnection> script);
    ~LoopbackServer();  // joins the serving thread
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int port() const { return port_; }
    // Waits for the serving thread; afterwards script() holds the requests.
    const std::vector<ServedConnection>& finish();

private:
    void serve();
    std::vector<ServedConnection> script_;
    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
};

// A port on 127.0.0.1 with nothing listening on it.
int closed_loopback_port();
// The socket's SO_SNDTIMEO in milliseconds, -1 when it can't be read.
int send_timeout_ms(platform::SocketHandle socket);

}  // namespace platform_testing
