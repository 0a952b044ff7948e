// The three registration lists filled by the static initialisers: shutdown
// hooks, error-number ranges and named value variables.
//
// Nodes are static objects; registering pushes a node at the head of its
// list, so a list runs from the last registered node to the first. Nothing
// is allocated and no node is ever removed.
#pragma once

#include <cstdint>

namespace TrugUtil {
class Value;
}

// A hook either answers nothing or a result code; exactly one is set, so a
// walker can act on the code.
struct ShutdownCallback {
    void (*plain)();
    int32_t (*coded)();
};

struct ShutdownHook {
    int32_t phase;
    ShutdownCallback callback;
    ShutdownHook* next;

    ShutdownHook(int32_t phase, void (*callback)());
    ShutdownHook(int32_t phase, int32_t (*callback)());
};

using ErrorTextLookup = const char* (*)(int32_t number);

struct ErrorRange {
    int32_t low;
    int32_t high;
    ErrorTextLookup lookup;
    ErrorRange* next;

    ErrorRange(int32_t low, int32_t high, ErrorTextLookup lookup);
};

struct NamedValueSlot {
    const char* name;  // static lifetime
    TrugUtil::Value** slot;
    NamedValueSlot* next;

    NamedValueSlot(const char* name, TrugUtil::Value** slot);
};

extern ShutdownHook* shutdown_hook_list;
extern ErrorRange* error_range_list;
extern NamedValueSlot* named_value_list;

// What the constructors above do; each answers the node.
ShutdownHook* register_shutdown_hook(ShutdownHook* node, int32_t phase, ShutdownCallback callback);
ErrorRange* register_error_range(ErrorRange* node, int32_t low, int32_t high, ErrorTextLookup lookup);
NamedValueSlot* register_named_value(NamedValueSlot* node, const char* name, TrugUtil::Value** slot);
