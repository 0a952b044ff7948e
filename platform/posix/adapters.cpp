// Adapters from getifaddrs: one entry per interface that is not a loopback,
// in the order the kernel lists them, with the link-layer address when the
// interface has one.
#include "platform/adapters.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netpacket/packet.h>
#include <sys/socket.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

namespace platform {
namespace {

void copy_text(char* out, size_t size, const char* text) {
    const size_t length = std::min(std::strlen(text), size - 1);
    std::memcpy(out, text, length);
    out[length] = '\0';
}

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
            entries.emplace_back();
            entry = &entries.back();
            std::memset(entry, 0, sizeof *entry);
            copy_text(entry->name, sizeof entry->name, item->ifa_name);
            copy_text(entry->description, sizeof entry->description, item->ifa_name);
        }
        if (item->ifa_addr && item->ifa_addr->sa_family == AF_PACKET) {
            const auto* link = reinterpret_cast<const sockaddr_ll*>(item->ifa_addr);
            uint32_t length = link->sll_halen;
            if (length > kAdapterAddressSize) length = kAdapterAddressSize;
            entry->address_length = length;
            std::memcpy(entry->address, link->sll_addr, length);
        }
    }
    freeifaddrs(list);

    if (entries.empty()) return kAdapterNoData;
    const uint64_t needed = uint64_t{kAdapterEntrySize} * entries.size();
    if (needed > UINT32_MAX) return kAdapterNoData;
    if (!block || *size < needed) {
        *size = static_cast<uint32_t>(needed);
        return kAdapterBufferOverflow;
    }
    auto* out = static_cast<AdapterEntry*>(block);
    for (size_t i = 0; i < entries.size(); ++i) {
        out[i] = entries[i];
        out[i].next = i + 1 < entries.size() ? &out[i + 1] : nullptr;
    }
    return kAdapterOk;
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
