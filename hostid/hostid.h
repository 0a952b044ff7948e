// The host-ID API: ask for a list of host IDs of one type, hand it back.
#pragma once

#include <cstdint>

#include "foundation/errors.h"

constexpr int kHostIdMacSize = 16;

struct HostIdRecord {
    char* label;                // adapter description or cloud label; may be null
    char mac[kHostIdMacSize];   // upper-case hex, no separators; "" without adapter
    char* value;                // the host ID (null only in adapter lists)
    char* adapter_name;         // interface name; may be null
};

using HostIdType = int32_t;
enum : HostIdType {
    HOSTID_TYPE_COMPOSITE = 0,
    HOSTID_TYPE_CLOUD = 5,
    HOSTID_TYPE_COMPOSITE2 = 6,
};

using CloudTestMode = int32_t;
enum : CloudTestMode {
    CLOUD_TEST_NONE = 0,
    CLOUD_TEST_AZURE = 1,
    CLOUD_TEST_AWS = 2,
    CLOUD_TEST_GOOGLE = 3,
};

// Function id 90. On any non-zero result the list is empty (null, 0).
PkvErrorCode pkv_get_hostid_list(HostIdType type, int32_t flag, HostIdRecord** list_out,
                                 uint32_t* count_out);
// Function id 112. Releases the list and nulls the caller's pointer.
PkvErrorCode pkv_free_hostid_list(HostIdRecord** list, int32_t count);

// Cloud switches: no frame, no result.
void set_cloud_test_azure();
void set_cloud_test_aws();
void set_cloud_test_google();
void set_cloud_forced(int32_t on);
