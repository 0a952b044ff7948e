// Parsing of a raw SMBIOS table (as GetSystemFirmwareTable('RSMB') gives
// it): pure functions over bytes, shared by the backends.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

// Text of a UUID in the canonical form: 36 characters and a terminator.
constexpr size_t kUuidTextSize = 37;

// Finds the type-1 (System Information) structure and writes its UUID in the
// canonical upper-case 8-4-4-4-12 form. 0 on success; non-zero when the table
// is malformed, has no type-1 structure, or the UUID is all zeros or all ones
// (SMBIOS: "not present" / "not set").
//
// The table is the RSMB block: an 8-byte header (calling method, major and
// minor version, DMI revision, 32-bit table length) and the structures.
int smbios_uuid_from_table(const uint8_t* table, size_t length, char* out, size_t size);

// Checks a UUID text (surrounding white space allowed) and writes it in the
// same canonical upper-case form; all zeros and all ones count as absent.
// 0 on success, non-zero otherwise.
int normalise_uuid_text(const char* text, char* out, size_t size);

}  // namespace platform
