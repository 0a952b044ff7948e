#include "platform/registry.h"

#include <windows.h>

namespace platform {
namespace {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "UTF-16 units are wchar_t on Windows");
static_assert(kRegistryNotFound == ERROR_FILE_NOT_FOUND, "codes are the system's");
static_assert(kRegistryMoreData == ERROR_MORE_DATA, "codes are the system's");
static_assert(kRegistryTypeText == REG_SZ && kRegistryTypeDword == REG_DWORD, "types are the system's");

int32_t open_local_machine_key(const char16_t* path, uint32_t options, RegistryKey* key) {
    HKEY opened = nullptr;
    LONG rc = RegOpenKeyExW(HKEY_LOCAL_MACHINE, reinterpret_cast<const wchar_t*>(path), options,
                            KEY_READ, &opened);
    if (rc == ERROR_SUCCESS) *key = opened;
    return rc;
}

int32_t query_value(RegistryKey key, const char16_t* name, uint32_t* type, uint32_t* value,
                    uint32_t* size) {
    // The buffer behind `value` is 4 bytes whatever the caller says.
    DWORD data_size = *size < sizeof *value ? *size : sizeof *value;
    DWORD data_type = 0;
    DWORD data = 0;
    LONG rc = RegQueryValueExW(static_cast<HKEY>(key), reinterpret_cast<const wchar_t*>(name), nullptr,
                               &data_type, reinterpret_cast<BYTE*>(&data), &data_size);
    *type = data_type;
    *size = data_size;
    if (rc == ERROR_SUCCESS) *value = data;
    return rc;
}

int32_t close_key(RegistryKey key) { return RegCloseKey(static_cast<HKEY>(key)); }

}  // namespace
RegistryOps registry_ops = {open_local_machine_key, query_value, close_key};
}  // namespace platform
