// Hardware identity on Windows: the serial of the volume that holds the
// Windows directory, and the UUID of the firmware's SMBIOS table.
#include "platform/hardware.h"

#include <windows.h>

#include <cstdio>
#include <new>
#include <vector>

#include "platform/smbios_table.h"

namespace platform {
namespace {

constexpr DWORD kRawSmbios = 0x52534D42;  // 'RSMB'

int system_volume_id(char* out, size_t size) {
    if (!out || size < 9) return 1;
    wchar_t directory[MAX_PATH + 1] = {};
    const UINT length = GetSystemWindowsDirectoryW(directory, MAX_PATH + 1);
    if (length < 2 || length > MAX_PATH || directory[1] != L':') return 1;
    const wchar_t root[4] = {directory[0], L':', L'\\', L'\0'};
    DWORD serial = 0;
    if (!GetVolumeInformationW(root, nullptr, 0, &serial, nullptr, nullptr, nullptr, 0)) return 1;
    std::snprintf(out, size, "%08lX", static_cast<unsigned long>(serial));
    return 0;
}

int smbios_uuid(char* out, size_t size) {
    const UINT needed = GetSystemFirmwareTable(kRawSmbios, 0, nullptr, 0);
    if (needed == 0) return 1;
    try {
        std::vector<uint8_t> table(needed);
        const UINT got = GetSystemFirmwareTable(kRawSmbios, 0, table.data(), needed);
        if (got == 0 || got > needed) return 1;
        return smbios_uuid_from_table(table.data(), got, out, size);
    } catch (const std::bad_alloc&) {
        return 1;
    }
}

}  // namespace
HardwareOps hardware_ops = {system_volume_id, smbios_uuid};
}  // namespace platform
