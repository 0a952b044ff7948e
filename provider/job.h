// What a job holds, shared by the provider's own files.
#pragma once

#include <cstdint>

#include "provider/provider.h"

struct HipJob {
    int32_t strict_addresses;  // attribute 203
    int32_t quoted;            // attribute 69
    int32_t full_digest;       // attribute 71
    int32_t grouped;           // attribute 76
    bool components_set;
    bool volume;       // component 2
    bool adapter;      // component 6
    bool smbios_uuid;  // component 11
};
