// Read-only registry access under HKEY_LOCAL_MACHINE, in the shape of
// RegOpenKeyExW / RegQueryValueExW / RegCloseKey. Keys are opened for reading
// only; every call answers 0 on success or the system's failure code.
#pragma once

#include <cstdint>

namespace platform {

constexpr int32_t kRegistryOk = 0;
constexpr int32_t kRegistryNotFound = 2;   // ERROR_FILE_NOT_FOUND
constexpr int32_t kRegistryMoreData = 234; // ERROR_MORE_DATA

constexpr uint32_t kRegistryTypeText = 1;  // REG_SZ
constexpr uint32_t kRegistryTypeDword = 4; // REG_DWORD

// An open key; only the backend knows what it points to.
using RegistryKey = void*;

struct RegistryOps {
    // Opens `path` (terminated UTF-16) under HKEY_LOCAL_MACHINE for reading,
    // with the given options; *key is set on success.
    int32_t (*open_local_machine_key)(const char16_t* path, uint32_t options, RegistryKey* key);
    // Reads the value `name` into a 32-bit buffer. *size is the buffer size in
    // bytes on entry (at most 4) and the size of the stored data on return;
    // data larger than *size fails with kRegistryMoreData. *type is the
    // stored type.
    int32_t (*query_value)(RegistryKey key, const char16_t* name, uint32_t* type,
                           uint32_t* value, uint32_t* size);
    int32_t (*close_key)(RegistryKey key);
};

extern RegistryOps registry_ops;

}  // namespace platform
