#include "provider/addresses.h"

#include <algorithm>
#include <cstring>
#include <memory>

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

// The address bytes as one number, the first byte highest; with the length
// after it this orders addresses as their bytes (and hex texts) do.
uint64_t order_key(const HipAddress& address) {
    uint64_t key = 0;
    for (uint32_t i = 0; i < platform::kAdapterAddressSize; ++i) {
        key = (key << 8) | (i < address.length ? address.bytes[i] : 0);
    }
    return key;
}

struct Keyed {
    uint64_t key;
    HipAddress address;
};

bool less(const Keyed& a, const Keyed& b) {
    return a.key != b.key ? a.key < b.key : a.address.length < b.address.length;
}

// The key holds every byte, so with the length it tells one address.
bool same(const Keyed& a, const Keyed& b) {
    return a.key == b.key && a.address.length == b.address.length;
}

// Sorted by address, each address once; physical when any of its adapters is.
void merge_repeated(std::vector<Keyed>* addresses) {
    std::sort(addresses->begin(), addresses->end(), less);
    size_t kept = 0;
    for (size_t i = 0; i < addresses->size(); ++i) {
        Keyed& next = (*addresses)[i];
        if (kept > 0 && same((*addresses)[kept - 1], next)) {
            (*addresses)[kept - 1].address.physical |= next.address.physical;
        } else {
            (*addresses)[kept++] = next;
        }
    }
    addresses->resize(kept);
}

}  // namespace

int32_t eligible_addresses(bool strict, std::vector<HipAddress>* out) {
    out->clear();
    uint32_t size = platform::kAdapterEntrySize;
    // Left unset: the platform writes what it answers with, and a host with
    // hundreds of adapters needs a large block.
    std::unique_ptr<unsigned char[]> block(new unsigned char[size]);
    uint32_t answer = platform::kAdapterBufferOverflow;
    for (int round = 0; round < kFetchRounds && answer == platform::kAdapterBufferOverflow;
         ++round) {
        answer = platform::adapter_ops.get_adapters_info(block.get(), &size);
        if (answer == platform::kAdapterBufferOverflow) block.reset(new unsigned char[size]);
    }
    if (answer == platform::kAdapterNoData) return HIP_OK;
    if (answer != platform::kAdapterOk) return HIP_ERR_ADAPTERS;

    std::vector<Keyed> found;
    for (auto* entry = reinterpret_cast<const platform::AdapterEntry*>(block.get()); entry;
         entry = entry->next) {
        if (!eligible(*entry, strict)) continue;
        Keyed keyed{};
        keyed.address.length = entry->address_length;
        std::memcpy(keyed.address.bytes, entry->address, keyed.address.length);
        keyed.address.physical = entry->physical != 0;
        keyed.key = order_key(keyed.address);
        found.push_back(keyed);
    }
    merge_repeated(&found);
    // The adapters that identify the machine lead, and they are the ones kept
    // when there are more than a text can hold.
    std::stable_partition(found.begin(), found.end(),
                          [](const Keyed& keyed) { return keyed.address.physical; });
    if (found.size() > kHipMaxAdapters) found.resize(kHipMaxAdapters);
    for (const Keyed& keyed : found) out->push_back(keyed.address);
    return HIP_OK;
}
