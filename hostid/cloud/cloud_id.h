// The cloud host ID text: the ID files, the hypervisor check and the
// environment's test switches (get_cloud_id itself is in hostid/cloud_strings.h).
#pragma once

// Releases the cached cloud ID (nothing when none is cached).
void clear_cloud_id_cache();
// 1 when CPUID reports a known hypervisor (or a test mode / forced switch).
int hypervisor_is_known();
// The first line of the file (at most 1032 bytes), held in a buffer that the
// next read overwrites; null when the file can't be opened.
const char* read_first_line(const char* path);
// The test mode the environment switches ask for (1 Azure, 2 AWS, 3 Google,
// the first present wins), 0 when none is set.
int cloud_test_switch_from_environment();
// Sets the test mode the environment switches ask for; a mode set before
// stays when none is set.
void apply_cloud_test_switch();
