// Host IDs of the vendor-defined host-ID types, as provider records.
#pragma once

#include <cstdint>

#include "provider/provider.h"

// The VendorHostIdCode values the library makes records of.
enum : int16_t {
    VENDOR_HOSTID_AWS = 1003,
    VENDOR_HOSTID_AZURE = 1004,
    VENDOR_HOSTID_COMPOSITE2 = 1005,
    VENDOR_HOSTID_GOOGLE = 1010,
};

// The records for a VendorHostIdCode (1003, 1004, 1008 and 1010: the cloud
// host ID; 1005: the secondary composite IDs); null when none.
ProviderHostIdRecord* vendor_hostid_records(int16_t code);
