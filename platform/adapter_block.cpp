#include "platform/adapter_block.h"

#include <algorithm>
#include <cstring>

namespace platform {
namespace {

void copy_text(char* out, size_t size, const char* text) {
    const size_t length = std::min(std::strlen(text), size - 1);
    std::memcpy(out, text, length);
    out[length] = '\0';
}

}  // namespace

void set_adapter_texts(AdapterEntry* entry, const char* name, const char* description) {
    copy_text(entry->name, sizeof entry->name, name);
    copy_text(entry->description, sizeof entry->description, description);
}

void set_adapter_address(AdapterEntry* entry, const uint8_t* address, uint32_t length) {
    if (length > kAdapterAddressSize) length = 0;
    entry->address_length = length;
    std::memcpy(entry->address, address, length);
}

uint32_t pack_adapter_block(const AdapterEntry* entries, size_t count, void* block,
                            uint32_t* size, uint32_t too_large) {
    const uint64_t needed = uint64_t{kAdapterEntrySize} * count;
    if (needed > UINT32_MAX) return too_large;
    if (!block || *size < needed) {
        *size = static_cast<uint32_t>(needed);
        return kAdapterBufferOverflow;
    }
    auto* out = static_cast<AdapterEntry*>(block);
    for (size_t i = 0; i < count; ++i) {
        std::memcpy(&out[i], &entries[i], sizeof out[i]);
        out[i].next = i + 1 < count ? &out[i + 1] : nullptr;
    }
    return kAdapterOk;
}

}  // namespace platform
