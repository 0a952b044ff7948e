// Inside the host-ID library: the list builder and the sources it asks.
// Every source fills a counted array of counted texts and a count.
#pragma once

#include <cstdint>

#include "hostid/hostid.h"
#include "provider/provider.h"

extern CloudTestMode cloud_test_mode;
extern int32_t cloud_forced;

PkvErrorCode build_hostid_list(HostIdType type, int32_t flag, HostIdRecord** list_out,
                               uint32_t* count_out);
void free_hostid_records(HostIdRecord* records, int32_t count);

// Composite and default host IDs (the i-th default ID names the adapter of
// the i-th composite ID).
PkvErrorCode composite_hostid_strings(char*** array_out, uint32_t* count_out, int16_t attribute);
PkvErrorCode default_hostid_strings(char*** array_out, uint32_t* count_out, int16_t attribute);
void split_hostid_text(const char* text, char** array_out);
// Blanks separate the provider's IDs; double quotes around an ID are dropped.
constexpr char kHostIdDelimiters[] = " \"";
// The number of IDs in `text`; tokenising overwrites its delimiters.
uint32_t count_hostid_tokens(char* text);

// The machine's network adapters as records (value null).
void list_adapters(HostIdRecord** records_out, uint32_t* count_out, int32_t keep_all);

// Secondary composite host IDs: the provider's text, fetched until one fetch
// succeeds and then kept for the process.
extern char provider_composite_text[kHipTextSize];
extern int32_t provider_composite_fetched;
int32_t fetch_provider_composite(int32_t flag);
// "COMPOSITE2=<value>" texts, one per host ID of the stored text.
PkvErrorCode secondary_composite_strings(char*** list_out, uint32_t* count_out, int32_t flag);
// The same host IDs as provider records (VENDOR_HOSTID_COMPOSITE2); null when none.
ProviderHostIdRecord* secondary_composite_records();
char* format_alloc(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Cloud host ID: "<LABEL>=<id>" texts, and the display label of such a text.
PkvErrorCode cloud_hostid_strings(char*** array_out, uint32_t* count_out);
const char* cloud_label_for_id(const char* text);

// The VendorHostIdCode values the library makes records of.
enum : int16_t {
    VENDOR_HOSTID_AWS = 1003,
    VENDOR_HOSTID_AZURE = 1004,
    VENDOR_HOSTID_COMPOSITE2 = 1005,
    VENDOR_HOSTID_GOOGLE = 1010,
};

// Vendor-defined host-ID records for a VendorHostIdCode; null when none.
ProviderHostIdRecord* vendor_hostid_records(int16_t code);
