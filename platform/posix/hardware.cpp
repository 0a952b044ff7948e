// Hardware identity on Linux: the root file system's id and the DMI UUID
// the kernel exports from the SMBIOS table.
#include "platform/hardware.h"

#include <sys/statvfs.h>

#include <cstdio>

#include "platform/posix/dmi_file.h"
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
    char text[kDmiFileLimit + 1];
    int length = 0;
    if (read_dmi_file(kDmiProductUuid, text, &length) != 1) return 1;
    return normalise_uuid_text(text, out, size);
}

}  // namespace
HardwareOps hardware_ops = {system_volume_id, smbios_uuid};
}  // namespace platform
