// Adapters from IP Helper. GetAdaptersInfo fills the backend's own buffer;
// the entries are then copied into the caller's block as AdapterEntry, so
// callers see the same two-call protocol and entry size as on Windows.
#include "platform/adapters.h"

#include <winsock2.h>
#include <iphlpapi.h>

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

uint32_t list_adapters(void* block, uint32_t* size) {
    ULONG bytes = sizeof(IP_ADAPTER_INFO);
    std::vector<unsigned char> own(bytes);
    ULONG answer = GetAdaptersInfo(reinterpret_cast<IP_ADAPTER_INFO*>(own.data()), &bytes);
    if (answer == ERROR_BUFFER_OVERFLOW) {
        own.resize(bytes);
        answer = GetAdaptersInfo(reinterpret_cast<IP_ADAPTER_INFO*>(own.data()), &bytes);
    }
    if (answer != ERROR_SUCCESS) return answer;

    uint32_t count = 0;
    for (auto* info = reinterpret_cast<IP_ADAPTER_INFO*>(own.data()); info; info = info->Next) {
        ++count;
    }
    const uint64_t needed = uint64_t{kAdapterEntrySize} * count;
    if (needed > UINT32_MAX) return ERROR_NOT_ENOUGH_MEMORY;
    if (!block || *size < needed) {
        *size = static_cast<uint32_t>(needed);
        return kAdapterBufferOverflow;
    }

    auto* out = static_cast<AdapterEntry*>(block);
    std::memset(out, 0, needed);
    uint32_t i = 0;
    for (auto* info = reinterpret_cast<IP_ADAPTER_INFO*>(own.data()); info;
         info = info->Next, ++i) {
        AdapterEntry& entry = out[i];
        copy_text(entry.name, sizeof entry.name, info->AdapterName);
        copy_text(entry.description, sizeof entry.description, info->Description);
        entry.address_length = info->AddressLength < kAdapterAddressSize
                                   ? info->AddressLength
                                   : kAdapterAddressSize;
        std::memcpy(entry.address, info->Address, entry.address_length);
        entry.next = i + 1 < count ? &out[i + 1] : nullptr;
    }
    return kAdapterOk;
}

uint32_t get_adapters_info(void* block, uint32_t* size) {
    if (!size) return ERROR_INVALID_PARAMETER;
    try {
        return list_adapters(block, size);
    } catch (const std::bad_alloc&) {
        return ERROR_NOT_ENOUGH_MEMORY;
    }
}

}  // namespace
AdapterOps adapter_ops = {get_adapters_info};
}  // namespace platform
