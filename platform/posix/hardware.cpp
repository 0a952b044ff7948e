#include "platform/hardware.h"

namespace platform {
namespace {
int system_volume_id(char*, size_t) { return 1; }
int smbios_uuid(char*, size_t) { return 1; }
}  // namespace
HardwareOps hardware_ops = {system_volume_id, smbios_uuid};
}  // namespace platform
