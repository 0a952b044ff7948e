// Adapters from getifaddrs: one entry per interface that is not a loopback,
// in the order the kernel lists them, with the link-layer address when the
// interface has one that an entry holds (8 bytes at most).
#include "platform/adapters.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netpacket/packet.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <new>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/adapter_block.h"

namespace platform {
namespace {

// The kernel links a network interface to its device here only when one
// backs it; veth, bridges, tunnels and the like have none.
bool has_device(const char* name) {
    const std::string path = std::string("/sys/class/net/") + name + "/device";
    return access(path.c_str(), F_OK) == 0;
}

uint32_t list_adapters(std::vector<AdapterEntry>* entries) {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return kAdapterNoData;
    const std::unique_ptr<ifaddrs, void (*)(ifaddrs*)> owned(list, freeifaddrs);

    // getifaddrs repeats an interface once per address family; gather by name.
    size_t items = 0;
    for (const ifaddrs* item = list; item; item = item->ifa_next) ++items;
    entries->reserve(items);
    std::unordered_map<std::string, size_t> by_name;
    for (const ifaddrs* item = list; item; item = item->ifa_next) {
        if (!item->ifa_name || (item->ifa_flags & IFF_LOOPBACK)) continue;
        const auto found = by_name.emplace(item->ifa_name, entries->size());
        if (found.second) {
            AdapterEntry& added = entries->emplace_back();  // zeroed
            set_adapter_texts(&added, item->ifa_name, item->ifa_name);
            added.physical = has_device(item->ifa_name) ? 1 : 0;
        }
        AdapterEntry& entry = (*entries)[found.first->second];
        if (item->ifa_addr && item->ifa_addr->sa_family == AF_PACKET) {
            const auto* link = reinterpret_cast<const sockaddr_ll*>(item->ifa_addr);
            set_adapter_address(&entry, link->sll_addr, link->sll_halen);
        }
    }
    return entries->empty() ? kAdapterNoData : kAdapterOk;
}

uint32_t list_system_adapters(std::vector<AdapterEntry>* entries) {
    entries->clear();
    try {
        return list_adapters(entries);
    } catch (const std::bad_alloc&) {
        entries->clear();
        return kAdapterNoData;
    }
}

}  // namespace
AdapterOps adapter_ops = {snapshot_adapters_info, list_system_adapters};
}  // namespace platform
