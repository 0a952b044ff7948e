// Secondary composite host IDs: the provider's text, fetched until one fetch
// succeeds and then kept for the process.
#pragma once

#include <cstdint>

#include "foundation/errors.h"
#include "provider/provider.h"

// 0 once the text is stored; -10057 when the provider made no job or
// refused the components; else the provider's own code.
int32_t fetch_provider_composite(int32_t flag);
// "COMPOSITE2=<value>" texts, one per host ID of the stored text.
PkvErrorCode secondary_composite_strings(char*** list_out, uint32_t* count_out, int32_t flag);
// The same host IDs as provider records (VENDOR_HOSTID_COMPOSITE2); null when none.
ProviderHostIdRecord* secondary_composite_records();
// A counted text of at most 1023 characters, or null.
char* format_alloc(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The stored text, or null before a fetch has succeeded.
const char* stored_provider_composite();
// Stores `text` as a successful fetch would, so tests can plant a provider
// text; null forgets the stored one, as at load.
void reset_provider_composite(const char* text);
