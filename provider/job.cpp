// Jobs, their settings, records and the error texts.
#include <cstdlib>
#include <new>

#include "provider/job.h"

int32_t hip_new_job(HipJob* parent, HipCallback callback, HipJobBlock*, HipJob** out) {
    if (!out) return HIP_ERR_ARGUMENT;
    *out = nullptr;
    if (parent || callback) return HIP_ERR_NESTED;
    auto* job = static_cast<HipJob*>(std::calloc(1, sizeof(HipJob)));
    if (!job) return HIP_ERR_MEMORY;
    *out = new (job) HipJob{};
    return HIP_OK;
}

int32_t hip_set_attribute(HipJob* job, int32_t attribute, int32_t value) {
    if (!job) return HIP_ERR_NO_JOB;
    int32_t* slot = nullptr;
    switch (attribute) {
        case HIP_ATTR_STRICT_ADDRESSES: slot = &job->strict_addresses; break;
        case HIP_ATTR_QUOTED: slot = &job->quoted; break;
        case HIP_ATTR_FULL_DIGEST: slot = &job->full_digest; break;
        case HIP_ATTR_GROUPED: slot = &job->grouped; break;
        default: return HIP_ERR_ATTRIBUTE;
    }
    if (value != 0 && value != 1) return HIP_ERR_ATTRIBUTE_VALUE;
    *slot = value;
    return HIP_OK;
}

int32_t hip_set_hostid_components(HipJob* job, const int32_t* types, int32_t count) {
    if (!job) return HIP_ERR_NO_JOB;
    if (!types || count < 1 || count > 3) return HIP_ERR_ARGUMENT;
    bool volume = false, adapter = false, smbios_uuid = false;
    for (int32_t i = 0; i < count; ++i) {
        switch (types[i]) {
            case HIP_COMPONENT_VOLUME: volume = true; break;
            case HIP_COMPONENT_ADAPTER: adapter = true; break;
            case HIP_COMPONENT_SMBIOS_UUID: smbios_uuid = true; break;
            default: return HIP_ERR_COMPONENT;
        }
    }
    job->volume = volume;
    job->adapter = adapter;
    job->smbios_uuid = smbios_uuid;
    job->components_set = true;
    return HIP_OK;
}

void hip_free_job(HipJob* job) { std::free(job); }

ProviderHostIdRecord* hip_alloc_record() {
    return static_cast<ProviderHostIdRecord*>(std::calloc(1, sizeof(ProviderHostIdRecord)));
}

void hip_free_hostid_list(HipJob*, ProviderHostIdRecord* first) {
    while (first) {
        ProviderHostIdRecord* next = first->next;
        std::free(first);
        first = next;
    }
}

const HipErrorText hip_error_texts[] = {
    {HIP_ERR_NO_JOB, "no job"},
    {HIP_ERR_ARGUMENT, "invalid argument"},
    {HIP_ERR_MEMORY, "out of memory"},
    {HIP_ERR_NESTED, "parent jobs and callbacks are not supported"},
    {HIP_ERR_ATTRIBUTE, "unknown attribute"},
    {HIP_ERR_ATTRIBUTE_VALUE, "attribute value out of range"},
    {HIP_ERR_COMPONENT, "unknown host-ID component type"},
    {HIP_ERR_NO_COMPONENTS, "host-ID components not set"},
    {HIP_ERR_HOSTID_TYPE, "unknown host-ID type"},
    {HIP_ERR_ADAPTERS, "network adapters not available"},
    {HIP_ERR_VOLUME, "system volume identity not available"},
    {HIP_ERR_SMBIOS_UUID, "SMBIOS UUID not available"},
    {HIP_ERR_DIGEST, "digest not available"},
    {HIP_ERR_TEXT_TOO_LONG, "host-ID text too long"},
};
const size_t hip_error_text_count = sizeof hip_error_texts / sizeof hip_error_texts[0];
