#include "platform/smbios_table.h"

namespace platform {
int smbios_uuid_from_table(const uint8_t*, size_t, char*, size_t) { return 1; }
}  // namespace platform
