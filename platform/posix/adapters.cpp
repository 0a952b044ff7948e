// Adapters from getifaddrs: one entry per interface that is not a loopback,
// in the order the kernel lists them, with the link-layer address when the
// interface has one.
#include "platform/adapters.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netpacket/packet.h>
#include <sys/socket.h>

#include <cstring>
#include <new>
#include <vector>

#include "platform/adapter_block.h"

namespace platform {
namespace {

AdapterEntry* find_by_name(std::vector<AdapterEntry>& entries, const char* name) {
    for (AdapterEntry& entry : entries) {
        if (std::strncmp(entry.name, name, kAdapterNameSize - 1) == 0) return &entry;
    }
    return nullptr;
}

uint32_t list_adapters(void* block, uint32_t* size) {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return kAdapterNoData;

    // getifaddrs repeats an interface once per address family; gather by name.
    std::vector<AdapterEntry> entries;
    for (const ifaddrs* item = list; item; item = item->ifa_next) {
        if (!item->ifa_name || (item->ifa_flags & IFF_LOOPBACK)) continue;
        AdapterEntry* entry = find_by_name(entries, item->ifa_name);
        if (!entry) {
            entry = &entries.emplace_back();  // zeroed
            set_adapter_texts(entry, item->ifa_name, item->ifa_name);
        }
        if (item->ifa_addr && item->ifa_addr->sa_family == AF_PACKET) {
            const auto* link = reinterpret_cast<const sockaddr_ll*>(item->ifa_addr);
            set_adapter_address(entry, link->sll_addr, link->sll_halen);
        }
    }
    freeifaddrs(list);

    if (entries.empty()) return kAdapterNoData;
    return pack_adapter_block(entries.data(), entries.size(), block, size, kAdapterNoData);
}

uint32_t get_adapters_info(void* block, uint32_t* size) {
    if (!size) return kAdapterNoData;
    try {
        return list_adapters(block, size);
    } catch (const std::bad_alloc&) {
        return kAdapterNoData;
    }
}

}  // namespace
AdapterOps adapter_ops = {get_adapters_info};
}  // namespace platform
