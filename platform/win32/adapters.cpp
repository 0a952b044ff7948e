// Adapters from IP Helper. GetAdaptersInfo fills the backend's own buffer;
// the entries are then packed into the caller's block as AdapterEntry, so
// callers see the same two-call protocol and entry size as on Windows.
#include "platform/adapters.h"

#include <winsock2.h>
#include <iphlpapi.h>

#include <new>
#include <vector>

#include "platform/adapter_block.h"

namespace platform {
namespace {

uint32_t list_adapters(void* block, uint32_t* size) {
    ULONG bytes = sizeof(IP_ADAPTER_INFO);
    std::vector<unsigned char> own(bytes);
    ULONG answer = GetAdaptersInfo(reinterpret_cast<IP_ADAPTER_INFO*>(own.data()), &bytes);
    if (answer == ERROR_BUFFER_OVERFLOW) {
        own.resize(bytes);
        answer = GetAdaptersInfo(reinterpret_cast<IP_ADAPTER_INFO*>(own.data()), &bytes);
    }
    if (answer != ERROR_SUCCESS) return answer;

    std::vector<AdapterEntry> entries;
    for (auto* info = reinterpret_cast<IP_ADAPTER_INFO*>(own.data()); info; info = info->Next) {
        AdapterEntry& entry = entries.emplace_back();  // zeroed
        set_adapter_texts(&entry, info->AdapterName, info->Description);
        set_adapter_address(&entry, info->Address, info->AddressLength);
    }
    return pack_adapter_block(entries.data(), entries.size(), block, size,
                              ERROR_NOT_ENOUGH_MEMORY);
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
