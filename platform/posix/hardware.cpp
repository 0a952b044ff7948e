// Hardware identity on Linux: the root file system's id and the DMI UUID
// the kernel exports from the SMBIOS table.
#include "platform/hardware.h"

#include <sys/statvfs.h>

#include <cstdio>

#include "platform/smbios_table.h"

namespace platform {
namespace {

int system_volume_id(char* out, size_t size) {
    if (!out || size < 17) return 1;
    struct statvfs info;
    if (statvfs("/", &info) != 0) return 1;
    const unsigned long long id = info.f_fsid;
    if (id == 0) return 1;  // the file system gives no id
    std::snprintf(out, size, "%016llX", id);
    return 0;
}

int smbios_uuid(char* out, size_t size) {
    FILE* file = std::fopen("/sys/class/dmi/id/product_uuid", "r");
    if (!file) return 1;
    char line[128] = {};
    const bool read = std::fgets(line, sizeof line, file) != nullptr;
    std::fclose(file);
    if (!read) return 1;
    return normalise_uuid_text(line, out, size);
}

}  // namespace
HardwareOps hardware_ops = {system_volume_id, smbios_uuid};
}  // namespace platform
