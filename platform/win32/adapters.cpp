// Adapters from IP Helper. GetAdaptersInfo fills the backend's own buffer;
// each adapter becomes an AdapterEntry of the snapshot, which callers read
// with the same two-call protocol and entry size as GetAdaptersInfo's.
#include "platform/adapters.h"

#include <winsock2.h>
#include <iphlpapi.h>

#include <cstring>
#include <new>
#include <vector>

#include "platform/adapter_block.h"

namespace platform {
namespace {

// Words in the descriptions of adapters that software provides: Hyper-V,
// VirtualBox and VMware host adapters, VPN clients.
constexpr const char* kVirtualWords[] = {"Virtual", "VirtualBox", "VMware", "VPN"};

bool same_word(const char* word, size_t length, const char* wanted) {
    return std::strlen(wanted) == length && _strnicmp(word, wanted, length) == 0;
}

bool has_virtual_word(const char* description) {
    for (const char* p = description; *p;) {
        while (*p == ' ') ++p;
        const char* word = p;
        while (*p && *p != ' ') ++p;
        for (const char* wanted : kVirtualWords) {
            if (p > word && same_word(word, static_cast<size_t>(p - word), wanted)) return true;
        }
    }
    return false;
}

bool is_physical(const IP_ADAPTER_INFO& info) {
    const bool wired = info.Type == MIB_IF_TYPE_ETHERNET;
    const bool wireless = info.Type == IF_TYPE_IEEE80211;
    return (wired || wireless) && !has_virtual_word(info.Description);
}

// Adapters can appear between the size query and the fetch; a few rounds
// of the two calls settle that.
constexpr int kFetchRounds = 4;

uint32_t list_adapters(std::vector<AdapterEntry>* entries) {
    ULONG bytes = sizeof(IP_ADAPTER_INFO);
    std::vector<unsigned char> own(bytes);
    ULONG answer = ERROR_BUFFER_OVERFLOW;
    for (int round = 0; round < kFetchRounds && answer == ERROR_BUFFER_OVERFLOW; ++round) {
        answer = GetAdaptersInfo(reinterpret_cast<IP_ADAPTER_INFO*>(own.data()), &bytes);
        if (answer == ERROR_BUFFER_OVERFLOW) own.resize(bytes);
    }
    if (answer != ERROR_SUCCESS) return answer;

    for (auto* info = reinterpret_cast<IP_ADAPTER_INFO*>(own.data()); info; info = info->Next) {
        AdapterEntry& entry = entries->emplace_back();  // zeroed
        set_adapter_texts(&entry, info->AdapterName, info->Description);
        set_adapter_address(&entry, info->Address, info->AddressLength);
        entry.physical = is_physical(*info) ? 1 : 0;
    }
    return entries->empty() ? ERROR_NO_DATA : ERROR_SUCCESS;
}

uint32_t list_system_adapters(std::vector<AdapterEntry>* entries) {
    entries->clear();
    try {
        return list_adapters(entries);
    } catch (const std::bad_alloc&) {
        entries->clear();
        return ERROR_NOT_ENOUGH_MEMORY;
    }
}

}  // namespace
AdapterOps adapter_ops = {snapshot_adapters_info, list_system_adapters};
}  // namespace platform
