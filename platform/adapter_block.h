// What both adapter backends share: filling an AdapterEntry and packing the
// entries into the caller's block with the two-call protocol.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/adapters.h"

namespace platform {

// Name and description, each cut to its field and terminated.
void set_adapter_texts(AdapterEntry* entry, const char* name, const char* description);

// The address when it fits the entry; a longer one (an InfiniBand port's
// 20 bytes) is not stored, since its first bytes alone don't tell ports
// apart: the entry then has no address, and no host ID is made from it.
void set_adapter_address(AdapterEntry* entry, const uint8_t* address, uint32_t length);

// Copies the entries into `block`, linked in order, and answers kAdapterOk;
// answers kAdapterBufferOverflow with *size raised to the size needed when
// there is no block or it is too small, and `too_large` when that size does
// not fit in 32 bits.
uint32_t pack_adapter_block(const AdapterEntry* entries, size_t count, void* block,
                            uint32_t* size, uint32_t too_large);

}  // namespace platform
