// The host-identity provider: computes the machine's host-ID texts from its
// hardware, driven through jobs. (Numbers and formats: see provider.cpp's
// header comment; it is the one place that documents them.)
#pragma once

#include <cstddef>
#include <cstdint>

constexpr size_t kHipTextSize = 4096;        // get_hostid writes at most 4095 chars + 0
constexpr size_t kHipRecordTextSize = 1033;  // 1032 chars + 0

struct HipJob;
using HipCallback = void (*)(HipJob* job, int32_t event);

// The caller-supplied block a job is made from; its bytes are the provider's.
struct HipJobBlock {
    uint8_t bytes[64];
};

// A host ID in record form.
struct ProviderHostIdRecord {
    uint16_t flags;      // the provider's
    uint16_t type_code;  // VendorHostIdCode
    char text[kHipRecordTextSize];
    uint32_t reserved;   // the provider's
    ProviderHostIdRecord* next;
};

int32_t hip_new_job(HipJob* parent, HipCallback callback, HipJobBlock* block, HipJob** out);
int32_t hip_set_attribute(HipJob* job, int32_t attribute, int32_t value);
int32_t hip_set_hostid_components(HipJob* job, const int32_t* types, int32_t count);
int32_t hip_get_hostid(HipJob* job, int32_t type, char text[kHipTextSize]);
ProviderHostIdRecord* hip_alloc_record();
void hip_free_hostid_list(HipJob* job, ProviderHostIdRecord* first);
void hip_free_job(HipJob* job);

// The provider's error texts, one row per error code (codes are negative).
struct HipErrorText {
    int32_t code;
    const char* text;
};
extern const HipErrorText hip_error_texts[];
extern const size_t hip_error_text_count;
