#include "platform/adapters.h"

namespace platform {
namespace {
uint32_t get_adapters_info(void*, uint32_t*) { return kAdapterNoData; }
}  // namespace
AdapterOps adapter_ops = {get_adapters_info};
}  // namespace platform
