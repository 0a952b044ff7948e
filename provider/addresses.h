// The adapter addresses the provider's host IDs are made from.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/adapters.h"

struct HipAddress {
    uint32_t length;
    uint8_t bytes[platform::kAdapterAddressSize];
    bool physical;  // some adapter with this address is backed by a device
};

// The eligible addresses, distinct, physical ones first, each group in
// ascending byte order, at most kHipMaxAdapters of them. `strict` also drops
// all-zero and multicast addresses. 0 or a HIP_ERR_ code.
int32_t eligible_addresses(bool strict, std::vector<HipAddress>* out);
