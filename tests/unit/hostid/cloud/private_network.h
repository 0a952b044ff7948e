// Tests that open real sockets first prove they run in a private network
// namespace, one that can reach nothing outside itself.
#pragma once

#include <string>

// Empty when this process's network namespace can reach nothing but itself:
// no default route and every IPv4 route on lo (a fresh `unshare --net`, or
// one with address-less test veths); else why not.
std::string why_not_private_network();

// In a test body: skip, saying why, unless the namespace is private.
#define SKIP_UNLESS_PRIVATE_NETWORK()                                                      \
    do {                                                                                   \
        std::string why_ = why_not_private_network();                                      \
        if (!why_.empty()) {                                                               \
            GTEST_SKIP() << "not run: opens sockets, needs a private network namespace ("  \
                         << why_ << "); run it under `unshare --net`";                     \
        }                                                                                  \
    } while (0)
