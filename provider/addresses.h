// The adapter addresses the provider's host IDs are made from.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/adapters.h"

struct HipAddress {
    uint32_t length;
    uint8_t bytes[platform::kAdapterAddressSize];
};

// The eligible addresses, distinct and in ascending byte order. `strict`
// also drops all-zero and multicast addresses. 0 or a HIP_ERR_ code.
int32_t eligible_addresses(bool strict, std::vector<HipAddress>* out);
