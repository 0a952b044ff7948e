// The library's static initialisers. They run before main in the order in
// which they stand in this file, which is why they share one translation
// unit.
#include "startup/library_init.h"

#include <cstdlib>

#include "foundation/alloc.h"
#include "foundation/registration.h"
#include "foundation/value.h"
#include "hostid/cloud/cloud_id.h"
#include "hostid/provider_dispatch.h"
#include "platform/adapters.h"
#include "provider/provider.h"

using TrugUtil::Value;

// Null at load; each gets nil from its own step below.
namespace library_values {
Value* released_value = nullptr;
Value* named_li = nullptr;
Value* limited_value = nullptr;
int32_t limited_value_seconds = 0;
Value* value_table[7] = {};
uint64_t value_table_word = 0;
Value* loose_a = nullptr;
Value* loose_b = nullptr;
Value* loose_c = nullptr;
Value* loose_d = nullptr;
Value* released_first = nullptr;
Value* released_second = nullptr;
Value* released_third = nullptr;
int32_t released_word = 0;
Value* loose_e = nullptr;
}  // namespace library_values

namespace {

int32_t library_reset_word = 0;

}  // namespace

PkvErrorCode library_reset() {
    library_reset_word = 0;
    clear_cloud_id_cache();
    platform::forget_adapter_snapshot();
    select_provider_dispatch();
    // Decides the result only; the steps above run whatever it says.
    return reset_allocation_check();
}

void release_value_global() {
    library_values::released_value = TrugUtil::release_value(library_values::released_value);
}

void release_value_globals() {
    using namespace library_values;
    released_first = TrugUtil::release_value(released_first);
    released_second = TrugUtil::release_value(released_second);
    released_third = TrugUtil::release_value(released_third);
    released_word = 0;
}

const char* provider_error_message(int32_t number) {
    const int32_t code = 1000 - number;
    for (size_t row = 0; row < hip_error_text_count; ++row) {
        if (hip_error_texts[row].code == code) {
            return hip_error_texts[row].text;
        }
    }
    return nullptr;
}

namespace {
using namespace library_values;

struct AtExit {
    explicit AtExit(void (*destroy)()) { std::atexit(destroy); }
};

struct NilValueGlobal {
    explicit NilValueGlobal(Value** slot) { *slot = TrugUtil::nil_value(); }
};

struct NilValueWithSeconds {
    NilValueWithSeconds(Value** slot, int32_t* seconds) {
        *slot = TrugUtil::nil_value();
        *seconds = 1800;
    }
};

struct NilValueArray {
    template <size_t Count>
    NilValueArray(Value* (&slots)[Count], uint64_t* word) {
        for (Value*& slot : slots) {
            slot = TrugUtil::nil_value();
        }
        *word = 0;
    }
};

// The start-up sequence, one object per step. The singletons' destructors
// are registered in the order nil, true, false, so at exit they run false,
// true, nil.
ShutdownHook init_register_reset_hook(3, library_reset);
ErrorRange init_register_provider_error_range(1000, 1999, provider_error_message);
ErrorRange init_register_library_error_range(2000, 2999, error_message_for_code);
AtExit init_atexit_nil_singleton(TrugUtil::destroy_nil_singleton);
AtExit init_atexit_true_singleton(TrugUtil::destroy_true_singleton);
AtExit init_atexit_false_singleton(TrugUtil::destroy_false_singleton);
NilValueGlobal init_released_value(&released_value);
NilValueGlobal init_named_li(&named_li);
NilValueWithSeconds init_limited_value(&limited_value, &limited_value_seconds);
NilValueArray init_value_table(value_table, &value_table_word);
NilValueGlobal init_loose_a(&loose_a);
NilValueGlobal init_loose_b(&loose_b);
NamedValueSlot init_register_named_value("li", &named_li);
NilValueGlobal init_loose_c(&loose_c);
ShutdownHook init_register_value_release_hook(1, release_value_global);
NilValueGlobal init_loose_d(&loose_d);
NilValueGlobal init_released_first(&released_first);
NilValueGlobal init_released_second(&released_second);
NilValueGlobal init_released_third(&released_third);
ShutdownHook init_register_value_globals_release_hook(1, release_value_globals);
NilValueGlobal init_loose_e(&loose_e);

}  // namespace
