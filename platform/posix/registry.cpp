#include "platform/registry.h"

// Linux has no registry: every key is missing.
namespace platform {
namespace {
int32_t open_local_machine_key(const char16_t*, uint32_t, RegistryKey*) { return kRegistryNotFound; }
int32_t query_value(RegistryKey, const char16_t*, uint32_t*, uint32_t*, uint32_t*) {
    return kRegistryNotFound;
}
int32_t close_key(RegistryKey) { return kRegistryNotFound; }
}  // namespace
RegistryOps registry_ops = {open_local_machine_key, query_value, close_key};
}  // namespace platform
