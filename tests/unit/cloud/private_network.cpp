#include "tests/unit/cloud/private_network.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace {

std::string namespace_of(const char* link) {
    std::error_code error;
    std::filesystem::path target = std::filesystem::read_symlink(link, error);
    return error ? std::string() : target.string();
}

}  // namespace

std::string why_not_private_network() {
    // Process 1's namespace may be hidden from us; the routes decide then.
    std::string own = namespace_of("/proc/self/ns/net");
    if (own.empty()) return "the network namespace can't be read";
    if (own == namespace_of("/proc/1/ns/net")) return "this is the network namespace of process 1";

    std::ifstream routes("/proc/self/net/route");
    if (!routes) return "no IPv4 route table";
    std::string line;
    std::getline(routes, line);  // heading
    while (std::getline(routes, line)) {
        std::istringstream fields(line);
        std::string device, destination;
        fields >> device >> destination;
        if (destination == "00000000") return "there is a default route on " + device;
        if (device != "lo") return "there is a route on " + device;
    }
    std::ifstream routes6("/proc/self/net/ipv6_route");
    while (std::getline(routes6, line)) {
        std::istringstream fields(line);
        std::string destination, length, rest, device;
        fields >> destination >> length;
        for (int i = 0; i < 8 && fields >> rest; ++i) device = rest;
        if (destination == std::string(32, '0') && length == "00" && device != "lo") {
            return "there is an IPv6 default route on " + device;
        }
    }
    return std::string();
}
