#include "foundation/registration.h"

// Constant-initialised, so a node registered by any static initialiser finds
// its list ready.
ShutdownHook* shutdown_hook_list = nullptr;
ErrorRange* error_range_list = nullptr;
NamedValueSlot* named_value_list = nullptr;

ShutdownHook* register_shutdown_hook(ShutdownHook* node, int32_t phase, ShutdownCallback callback) {
    node->phase = phase;
    node->callback = callback;
    node->next = shutdown_hook_list;
    shutdown_hook_list = node;
    return node;
}

ErrorRange* register_error_range(ErrorRange* node, int32_t low, int32_t high, ErrorTextLookup lookup) {
    node->low = low;
    node->high = high;
    node->lookup = lookup;
    node->next = error_range_list;
    error_range_list = node;
    return node;
}

NamedValueSlot* register_named_value(NamedValueSlot* node, const char* name, TrugUtil::Value** slot) {
    node->name = name;
    node->slot = slot;
    node->next = named_value_list;
    named_value_list = node;
    return node;
}

ShutdownHook::ShutdownHook(int32_t phase, void (*callback)()) {
    register_shutdown_hook(this, phase, ShutdownCallback{callback, nullptr});
}

ShutdownHook::ShutdownHook(int32_t phase, int32_t (*callback)()) {
    register_shutdown_hook(this, phase, ShutdownCallback{nullptr, callback});
}

ErrorRange::ErrorRange(int32_t low, int32_t high, ErrorTextLookup lookup) {
    register_error_range(this, low, high, lookup);
}

NamedValueSlot::NamedValueSlot(const char* name, TrugUtil::Value** slot) {
    register_named_value(this, name, slot);
}
