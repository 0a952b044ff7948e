// The cloud host ID text and its cache.
#pragma once

// Releases the cached cloud ID (nothing when none is cached).
void clear_cloud_id_cache();
// 1 when CPUID reports a known hypervisor (or a test mode / forced switch).
int hypervisor_is_known();
// The cloud ID text, borrowed; null when there is none.
const char* get_cloud_id();
