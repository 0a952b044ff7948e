// Hardware identity components read by the host-identity provider.
#pragma once

#include <cstddef>

namespace platform {

struct HardwareOps {
    // Identity of the system volume as a terminated text: the volume serial
    // of the Windows drive on Windows, the root file system's id on Linux.
    // 0 on success; non-zero when the machine can't give it.
    int (*system_volume_id)(char* out, size_t size);
    // The system board's SMBIOS UUID as a terminated text in the canonical
    // 8-4-4-4-12 upper-case form. 0 on success; non-zero when absent.
    int (*smbios_uuid)(char* out, size_t size);
};

extern HardwareOps hardware_ops;

}  // namespace platform
