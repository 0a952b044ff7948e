// Network adapter enumeration, in the shape of IP Helper's GetAdaptersInfo:
// the caller offers a block and its size; the call answers 0 with a linked
// list of AdapterEntry written into the block, 111 with *size raised to the
// size needed, or another failure code.
//
// Every reader in a process sees one snapshot of the adapters: the system's
// list is read at the first use and served from then on, so adapters that
// come, go or are replaced while the program runs can't make two readers
// disagree (an ID printed beside another adapter's name and address). The
// snapshot lasts until forget_adapter_snapshot.
#pragma once

#include <cstdint>
#include <vector>

namespace platform {

constexpr uint32_t kAdapterOk = 0;
constexpr uint32_t kAdapterBufferOverflow = 111;
constexpr uint32_t kAdapterNoData = 232;

constexpr int kAdapterNameSize = 260;
constexpr int kAdapterDescriptionSize = 132;
constexpr int kAdapterAddressSize = 8;

// One adapter; the same 704 bytes as one IP_ADAPTER_INFO entry on 64-bit
// Windows, so the two-call protocol sizes blocks the way Windows does.
struct AdapterEntry {
    AdapterEntry* next;
    char name[kAdapterNameSize];                // interface name, terminated
    char description[kAdapterDescriptionSize];  // terminated
    uint32_t address_length;                    // 0 to 8
    uint8_t address[kAdapterAddressSize];
    // 1 when a physical device backs the adapter. Linux: the interface has
    // /sys/class/net/NAME/device. Windows: IP Helper reports the type
    // Ethernet or IEEE 802.11 and no word of the description is Virtual,
    // VirtualBox, VMware or VPN (any case), which leaves out Hyper-V,
    // VirtualBox and VMware host adapters and VPN clients.
    uint32_t physical;
    uint8_t reserved[288];
};
static_assert(sizeof(AdapterEntry) == 704, "one adapter entry is 704 bytes");

constexpr uint32_t kAdapterEntrySize = sizeof(AdapterEntry);

struct AdapterOps {
    // The process's snapshot in the two-call protocol: what every reader calls.
    uint32_t (*get_adapters_info)(void* block, uint32_t* size);
    // The system's adapters at this moment, in the system's order, read in
    // one go (one getifaddrs on Linux): kAdapterOk with at least one entry,
    // kAdapterNoData when there is none, another code on failure. The
    // entries' `next` is not used. The snapshot is read through it.
    uint32_t (*list_system_adapters)(std::vector<AdapterEntry>* out);
};

extern AdapterOps adapter_ops;

// The snapshot behind adapter_ops' default get_adapters_info.
uint32_t snapshot_adapters_info(void* block, uint32_t* size);
// Drops the snapshot; the next reader reads the system again. One thread
// at a time, like every reader.
void forget_adapter_snapshot();

}  // namespace platform
