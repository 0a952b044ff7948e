#include "tests/unit/hostid/cloud/private_network.h"

#include <fstream>
#include <sstream>

std::string why_not_private_network() {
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
