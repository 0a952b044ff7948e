#include "tool/random_mac.h"

#include <cstdint>
#include <cstdio>

#include "platform/registry.h"
#include "platform/text.h"

namespace {

const char16_t kGroupPolicyKey[] = u"SOFTWARE\\Policies\\Microsoft\\Windows\\WlanSvc\\GroupPolicy";
const char16_t kGlobalConfigKey[] = u"SOFTWARE\\Microsoft\\WcmSvc\\wifinetworkmanager\\config";
const char16_t kEnableRandomization[] = u"EnableRandomization";
const char16_t kRandomMacState[] = u"RandomMacState";

constexpr int kPathSize = 256;

enum : int { kStateOff = 0, kStateOn = 1, kStateUndetermined = 2 };

// Opens the key, reads one 32-bit value and closes the key again, once,
// whatever the read gave. The size starts at 4 for every read: a failed read
// leaves the stored size behind and must not carry it over.
int32_t read_value(const char16_t* path, const char16_t* name, uint32_t* type, uint32_t* value) {
    platform::RegistryKey key = nullptr;
    int32_t rc = platform::registry_ops.open_local_machine_key(path, 0, &key);
    if (rc != platform::kRegistryOk) return rc;
    uint32_t size = sizeof *value;
    rc = platform::registry_ops.query_value(key, name, type, value, &size);
    platform::registry_ops.close_key(key);
    return rc;
}

bool randomization_enabled(const char16_t* path) {
    uint32_t type = 0;
    uint32_t value = 0;
    return read_value(path, kEnableRandomization, &type, &value) == platform::kRegistryOk &&
           type == platform::kRegistryTypeDword && value == 1;
}

}  // namespace

int query_random_mac_state(const char* adapter_name) {
    // A path longer than the buffer is cut; the cut path names no interface.
    char path[kPathSize];
    std::snprintf(path, sizeof path, "SOFTWARE\\Microsoft\\WlanSvc\\Interfaces\\%s", adapter_name);
    char16_t wide[kPathSize];
    if (platform::text_ops.utf8_to_utf16(path, -1, wide, kPathSize) == 0) return kStateUndetermined;

    uint32_t type = 0;
    uint32_t value = 0;
    if (read_value(wide, kRandomMacState, &type, &value) != platform::kRegistryOk) return kStateUndetermined;
    if (type != platform::kRegistryTypeDword) return kStateUndetermined;
    return value == 1 ? kStateOn : kStateOff;
}

void print_random_mac_warning(const char* adapter_name) {
    if (randomization_enabled(kGroupPolicyKey)) {
        std::fputs("WARNING: Random MAC Address is enforced by Group Policy for all adapters.\n", stdout);
        return;
    }
    if (randomization_enabled(kGlobalConfigKey)) {
        // Only an interface that turns it off explicitly is spared.
        if (query_random_mac_state(adapter_name) != kStateOff)
            std::fputs("WARNING: Random MAC Address is enabled by global config.\n", stdout);
        return;
    }
    if (query_random_mac_state(adapter_name) == kStateOn)
        std::fputs("WARNING: Random MAC Address is enabled for this interface.\n", stdout);
}
