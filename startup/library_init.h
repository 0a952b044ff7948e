// The library's static start-up: everything it registers before main, in
// the order of library_init.cpp, and the operations it registers.
#pragma once

#include <cstdint>

#include "foundation/errors.h"

namespace TrugUtil {
class Value;
}

// Phase 3 hook: releases the cached cloud ID, drops the adapter snapshot,
// points the provider dispatch at the provider again, then answers the
// live-block check (0 or -10095).
PkvErrorCode library_reset();
// Phase 1 hooks: give up the references their value variables hold.
void release_value_global();
void release_value_globals();
// Error numbers 1000..1999: number n is the provider's code 1000 - n.
const char* provider_error_message(int32_t number);

// The value variables set to nil at start-up, with the words beside them.
namespace library_values {
extern TrugUtil::Value* released_value;  // release_value_global's
extern TrugUtil::Value* named_li;        // registered as "li"
extern TrugUtil::Value* limited_value;
extern int32_t limited_value_seconds;    // 1800
extern TrugUtil::Value* value_table[7];
extern uint64_t value_table_word;
extern TrugUtil::Value* loose_a;
extern TrugUtil::Value* loose_b;
extern TrugUtil::Value* loose_c;
extern TrugUtil::Value* loose_d;
extern TrugUtil::Value* released_first;  // release_value_globals'
extern TrugUtil::Value* released_second;
extern TrugUtil::Value* released_third;
extern int32_t released_word;
extern TrugUtil::Value* loose_e;
}  // namespace library_values
