#include "provider/addresses.h"

#include <algorithm>
#include <cstring>

#include "provider/provider.h"

namespace {

// Adapters can appear between the size query and the fetch; a few rounds
// of the two-call protocol settle that.
constexpr int kFetchRounds = 4;

bool eligible(const platform::AdapterEntry& entry, bool strict) {
    if (entry.address_length < 1 || entry.address_length > platform::kAdapterAddressSize)
        return false;
    if (!strict) return true;
    if (entry.address[0] & 0x01) return false;  // group (multicast) address
    for (uint32_t i = 0; i < entry.address_length; ++i) {
        if (entry.address[i] != 0) return true;
    }
    return false;
}

bool less(const HipAddress& a, const HipAddress& b) {
    return std::lexicographical_compare(a.bytes, a.bytes + a.length, b.bytes, b.bytes + b.length);
}

bool same(const HipAddress& a, const HipAddress& b) {
    return a.length == b.length && std::memcmp(a.bytes, b.bytes, a.length) == 0;
}

}  // namespace

int32_t eligible_addresses(bool strict, std::vector<HipAddress>* out) {
    out->clear();
    uint32_t size = platform::kAdapterEntrySize;
    std::vector<unsigned char> block(size);
    uint32_t answer = platform::kAdapterBufferOverflow;
    for (int round = 0; round < kFetchRounds && answer == platform::kAdapterBufferOverflow;
         ++round) {
        answer = platform::adapter_ops.get_adapters_info(block.data(), &size);
        if (answer == platform::kAdapterBufferOverflow) block.resize(size);
    }
    if (answer == platform::kAdapterNoData) return HIP_OK;
    if (answer != platform::kAdapterOk) return HIP_ERR_ADAPTERS;

    for (auto* entry = reinterpret_cast<const platform::AdapterEntry*>(block.data()); entry;
         entry = entry->next) {
        if (!eligible(*entry, strict)) continue;
        HipAddress address{};
        address.length = entry->address_length;
        std::memcpy(address.bytes, entry->address, address.length);
        out->push_back(address);
    }
    std::sort(out->begin(), out->end(), less);
    out->erase(std::unique(out->begin(), out->end(), same), out->end());
    return HIP_OK;
}
