// The host-identity provider: computes the machine's host-ID texts from its
// hardware, driven through jobs.
//
// Jobs
//   hip_new_job makes a job on the heap; hip_free_job releases it (null is
//   fine). The parent job and the callback are not supported and must be
//   null; the caller's job block may be null and is left untouched. A job
//   holds its attributes and its host-ID components; every text is computed
//   afresh by hip_get_hostid from what the machine reports at that moment.
//
// Attributes (hip_set_attribute; each takes 0 or 1, default 0)
//   203  address filter. 0: every adapter with an address of 1 to 8 bytes.
//        1: in addition, drop all-zero addresses and addresses with the
//        multicast (group) bit, bit 0 of the first byte, set.
//    69  1: each type-31 token is written in double quotes.
//    71  digest length of a type-31 token. 0: the first 12 bytes of the
//        digest (24 hex digits); 1: all 32 bytes (64 hex digits).
//    76  1: a dash between groups of 4 hex digits of a type-31 digest.
//   Any other attribute number is refused (HIP_ERR_ATTRIBUTE), as is any
//   other value (HIP_ERR_ATTRIBUTE_VALUE); the job keeps its old value.
//
// Host-ID components (hip_set_hostid_components: 1 to 3 types, a repeated
// type counts once; replaces the job's set; an unknown type refuses the whole
// call and leaves the set as it was)
//     2  the system volume: the serial of the Windows volume as 8 hex digits
//        on Windows, the root file system's id as 16 hex digits on Linux.
//     6  the adapter's address, as in a default ID.
//    11  the system board's SMBIOS UUID, canonical 8-4-4-4-12 upper case.
//
// Eligible adapters: those the platform lists that pass attribute 203,
// one per distinct address. The adapters backed by a physical device come
// first (an address counts as physical when any adapter that has it is; see
// platform/adapters.h for how each system tells), then the others, each
// group in ascending order of the address bytes (which is also the order of
// their hex texts). Only the first kHipMaxAdapters (44) of that order are
// used: 44 tokens of the longest form any job can ask for (a quoted, grouped
// full digest, kHipLongestToken = 91 characters) with their blanks take 4047
// of the 4095 characters, so a host with hundreds of adapters still gets its
// texts, and every job lists the same adapters in the same order whatever
// its attributes 69, 71 and 76 (type -1 pairs with type 31 token by token).
// The platform's listing order does not matter, so the texts are the same
// on every run.
//
// Host-ID types (hip_get_hostid; the text is terminated and at most 4095
// characters; tokens are separated by one blank, no leading or trailing
// blank; no eligible adapter gives the empty text)
//    -1  default IDs: one per eligible adapter, its address as two upper-case
//        hex digits per byte, no separators: "020000ABCD0E 02000000BEEF".
//     2  the same text as -1.
//    31  composite IDs: one per eligible adapter, in the order of type -1,
//        each "COMPOSITE=<digest>". The digest is SHA-256 over the canonical
//        text of the job's components in ascending type order, one line
//        "<type>=<value>\n" each, for example
//            "2=43000000\n6=020000ABCD0E\n11=3D1219C7-C4C5-404A-AA1F-6D2A48ADFDA4\n"
//        shown as upper-case hex as attributes 71 and 76 say, and quoted as
//        attribute 69 says. Without component 6 every adapter gets the
//        same digest. The components must have been set first
//        (HIP_ERR_NO_COMPONENTS). A component the machine can't give fails
//        the call with that component's own error; no weaker ID is made.
//   Any other type: HIP_ERR_HOSTID_TYPE. A text that would not fit in 4095
//   characters: HIP_ERR_TEXT_TOO_LONG (nothing is cut). On any failure the
//   text is empty.
//
// Records: hip_alloc_record gives one zeroed record from calloc, or null;
// hip_free_hostid_list frees a chain of them (the job is not needed and
// may be null).
//
// Results: 0 on success, else one of the negative HIP_ERR_ codes below;
// hip_error_texts has one row per code.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr size_t kHipTextSize = 4096;        // get_hostid writes at most 4095 chars + 0
constexpr size_t kHipRecordTextSize = 1033;  // 1032 chars + 0
constexpr size_t kHipLongestToken = 91;      // "\"COMPOSITE=" + 64 digits, 15 dashes + "\""
constexpr size_t kHipMaxAdapters = kHipTextSize / (kHipLongestToken + 1);
static_assert(kHipMaxAdapters == 44, "44 of the longest tokens and their blanks fit a text");

enum : int32_t {
    HIP_OK = 0,
    HIP_ERR_NO_JOB = -1,
    HIP_ERR_ARGUMENT = -2,
    HIP_ERR_MEMORY = -3,
    HIP_ERR_NESTED = -4,
    HIP_ERR_ATTRIBUTE = -5,
    HIP_ERR_ATTRIBUTE_VALUE = -6,
    HIP_ERR_COMPONENT = -7,
    HIP_ERR_NO_COMPONENTS = -8,
    HIP_ERR_HOSTID_TYPE = -9,
    HIP_ERR_ADAPTERS = -10,
    HIP_ERR_VOLUME = -11,
    HIP_ERR_SMBIOS_UUID = -12,
    HIP_ERR_DIGEST = -13,
    HIP_ERR_TEXT_TOO_LONG = -14,
};

enum : int32_t {
    HIP_ATTR_QUOTED = 69,
    HIP_ATTR_FULL_DIGEST = 71,
    HIP_ATTR_GROUPED = 76,
    HIP_ATTR_STRICT_ADDRESSES = 203,
};

enum : int32_t {
    HIP_COMPONENT_VOLUME = 2,
    HIP_COMPONENT_ADAPTER = 6,
    HIP_COMPONENT_SMBIOS_UUID = 11,
};

enum : int32_t {
    HIP_HOSTID_DEFAULT = -1,
    HIP_HOSTID_DEFAULT_ALIAS = 2,
    HIP_HOSTID_COMPOSITE = 31,
};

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
