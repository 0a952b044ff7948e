// The library's calls into the host-identity provider.
#pragma once

#include <cstdint>

#include "foundation/errors.h"
#include "provider/provider.h"

// The provider's host-ID operations, in table order.
struct ProviderDispatchTable {
    void (*free_hostid_list)(HipJob* job, ProviderHostIdRecord* first);
    void (*free_job)(HipJob* job);
    int32_t (*get_hostid)(HipJob* job, int32_t type, char text[kHipTextSize]);
    int32_t (*new_job)(HipJob* parent, HipCallback callback, HipJobBlock* block, HipJob** out);
    int32_t (*set_attribute)(HipJob* job, int32_t attribute, int32_t value);
    ProviderHostIdRecord* (*alloc_record)();
    int32_t (*set_hostid_components)(HipJob* job, const int32_t* types, int32_t count);
};

// The table the wrappers call through: the provider's own from load.
const ProviderDispatchTable* current_provider_dispatch();
// Points the wrappers at another table (tests install a scripted provider).
void use_provider_dispatch(const ProviderDispatchTable* table);
// Points the wrappers at the provider's own operations again.
void select_provider_dispatch();

// Wrappers through the current table; a null job gives -10046.
int32_t provider_new_job(HipJob* parent, HipCallback callback, HipJobBlock* block, HipJob** out);
int32_t provider_set_attribute(HipJob* job, int32_t attribute, int32_t value);
int32_t provider_set_hostid_components(HipJob* job, const int32_t* types, int32_t count);
int32_t provider_get_hostid(HipJob* job, int32_t type, char text[kHipTextSize]);
void provider_free_job(HipJob* job);
void provider_free_hostid_list(HipJob* job, ProviderHostIdRecord* first);
