// Parsing of a raw SMBIOS table (as GetSystemFirmwareTable('RSMB') gives
// it): pure functions over bytes, shared by the backends.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

// Finds the type-1 (System Information) structure and writes its UUID in the
// canonical upper-case 8-4-4-4-12 form. 0 on success; non-zero when the table
// is malformed, has no type-1 structure, or the UUID is all zeros or all ones
// (SMBIOS: "not present" / "not set").
int smbios_uuid_from_table(const uint8_t* table, size_t length, char* out, size_t size);

}  // namespace platform
