#include "hostid/provider_dispatch.h"

namespace {

const ProviderDispatchTable kProviderTable = {
    hip_free_hostid_list, hip_free_job,     hip_get_hostid,           hip_new_job,
    hip_set_attribute,    hip_alloc_record, hip_set_hostid_components,
};

const ProviderDispatchTable* provider_dispatch = &kProviderTable;

}  // namespace

const ProviderDispatchTable* current_provider_dispatch() { return provider_dispatch; }

void use_provider_dispatch(const ProviderDispatchTable* table) { provider_dispatch = table; }

void select_provider_dispatch() { provider_dispatch = &kProviderTable; }

int32_t provider_new_job(HipJob* parent, HipCallback callback, HipJobBlock* block, HipJob** out) {
    return provider_dispatch->new_job(parent, callback, block, out);
}

int32_t provider_set_attribute(HipJob* job, int32_t attribute, int32_t value) {
    if (!job) return PKV_ERR_JOB_NULL;
    return provider_dispatch->set_attribute(job, attribute, value);
}

int32_t provider_set_hostid_components(HipJob* job, const int32_t* types, int32_t count) {
    if (!job) return PKV_ERR_JOB_NULL;
    return provider_dispatch->set_hostid_components(job, types, count);
}

int32_t provider_get_hostid(HipJob* job, int32_t type, char text[kHipTextSize]) {
    if (!job) return PKV_ERR_JOB_NULL;
    return provider_dispatch->get_hostid(job, type, text);
}

void provider_free_job(HipJob* job) {
    if (job) provider_dispatch->free_job(job);
}

// Records are the provider's whether or not a job made them.
void provider_free_hostid_list(HipJob* job, ProviderHostIdRecord* first) {
    provider_dispatch->free_hostid_list(job, first);
}
