// The cloud's state for the process: the test mode and the forced switch
// (set by the API's cloud switches and the environment's test switches),
// each probe's verdict and the cached cloud ID. One thread at a time; no lock.
#pragma once

#include <cstdint>

#include "hostid/hostid.h"

using CloudVerdict = int;  // -1 not yet probed, 1 yes, 0 no

enum class Cloud { kAzure, kAws, kGoogle };

CloudTestMode cloud_test_mode();
void set_cloud_test_mode(CloudTestMode mode);
int32_t cloud_forced();

// Nothing in the library resets a verdict once it is stored.
CloudVerdict cloud_verdict(Cloud cloud);
void set_cloud_verdict(Cloud cloud, CloudVerdict verdict);

// The cached cloud ID (a heap text), or null.
const char* cached_cloud_id();
// Takes `text` (from malloc, or null) as the cached ID; frees the one before.
void replace_cached_cloud_id(char* text);

// Back to the state at load: no test mode, not forced, nothing probed, no
// cached ID. For tests, which need each case to start afresh.
void reset_cloud_state();
