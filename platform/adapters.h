// Network adapter enumeration, in the shape of IP Helper's GetAdaptersInfo:
// the caller offers a block and its size; the call answers 0 with a linked
// list of AdapterEntry written into the block, 111 with *size raised to the
// size needed, or another failure code.
#pragma once

#include <cstdint>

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
    uint8_t reserved[292];
};
static_assert(sizeof(AdapterEntry) == 704, "one adapter entry is 704 bytes");

constexpr uint32_t kAdapterEntrySize = sizeof(AdapterEntry);

struct AdapterOps {
    uint32_t (*get_adapters_info)(void* block, uint32_t* size);
};

extern AdapterOps adapter_ops;

}  // namespace platform
