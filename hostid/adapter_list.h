// The machine's network adapters as host-ID records.
#pragma once

#include <cstdint>

#include "hostid/hostid.h"

// One record per adapter (value null), virtual, infrared and VPN adapters
// dropped by their description's words unless `keep_all`; an empty list
// when nothing could be read.
void list_adapters(HostIdRecord** records_out, uint32_t* count_out, int32_t keep_all);
