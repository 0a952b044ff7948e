// The list builder behind pkv_get_hostid_list, and the release of its lists.
#pragma once

#include <cstdint>

#include "hostid/hostid.h"

// Appends the host IDs of `type` to the caller's empty list (null, 0).
PkvErrorCode build_hostid_list(HostIdType type, int32_t flag, HostIdRecord** list_out,
                               uint32_t* count_out);
// Releases the texts of the first `count` records, then the array.
void free_hostid_records(HostIdRecord* records, int32_t count);
