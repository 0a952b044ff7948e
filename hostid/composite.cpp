#include "foundation/alloc.h"
#include "foundation/strutil.h"
#include "hostid/composite.h"
#include "hostid/provider_dispatch.h"

namespace {

uint32_t count_tokens(const char* text) {
    // Tokenising writes into the text, so count on a copy.
    char spare[kHipTextSize];
    lib_strncpy_bounded(spare, sizeof spare, text);
    return count_hostid_tokens(spare);
}

// Hands over one counted text per token; on short memory nothing is handed
// over and the fetch fails, so no caller meets a hole in the array.
PkvErrorCode split_into(const char* text, char*** array_out, uint32_t* count_out) {
    const uint32_t count = count_tokens(text);
    auto** array = static_cast<char**>(counted_calloc(count, sizeof(char*)));
    if (count > 0 && !array) return PKV_ERR_HOSTID_RETRIEVAL;
    split_hostid_text(text, array);
    for (uint32_t i = 0; i < count; ++i) {
        if (!array[i]) {
            free_string_array(&array, static_cast<int32_t>(count));
            return PKV_ERR_HOSTID_RETRIEVAL;
        }
    }
    *array_out = array;
    *count_out = count;
    return PKV_OK;
}

HipJob* start_job(int16_t attribute) {
    HipJob* job = nullptr;
    HipJobBlock block = {};
    provider_new_job(nullptr, nullptr, &block, &job);
    provider_set_attribute(job, HIP_ATTR_STRICT_ADDRESSES, attribute);
    return job;
}

// One host-ID text of `type`, split; the job ends here either way.
PkvErrorCode fetch_and_split(HipJob* job, int32_t type, char*** array_out, uint32_t* count_out) {
    char text[kHipTextSize] = {};
    const PkvErrorCode result = provider_get_hostid(job, type, text) == 0
                                    ? split_into(text, array_out, count_out)
                                    : PKV_ERR_HOSTID_RETRIEVAL;
    provider_free_job(job);
    return result;
}

}  // namespace

uint32_t count_hostid_tokens(char* text) {
    uint32_t count = 0;
    for (char* t = lib_strtok(text, kHostIdDelimiters); t;
         t = lib_strtok(nullptr, kHostIdDelimiters)) {
        ++count;
    }
    return count;
}

void split_hostid_text(const char* text, char** array_out) {
    char spare[kHipTextSize];
    lib_strncpy_bounded(spare, sizeof spare, text);
    uint32_t i = 0;
    for (char* t = lib_strtok(spare, kHostIdDelimiters); t;
         t = lib_strtok(nullptr, kHostIdDelimiters)) {
        char* copy = static_cast<char*>(counted_malloc(lib_strlen(t) + 1));
        if (copy) lib_strcpy(copy, t);
        array_out[i++] = copy;
    }
}

PkvErrorCode composite_hostid_strings(char*** array_out, uint32_t* count_out, int16_t attribute) {
    if (!array_out || !count_out) return PKV_ERR_NULL_POINTER;
    *count_out = 0;
    HipJob* job = start_job(attribute);

    const int32_t components[] = {HIP_COMPONENT_ADAPTER, HIP_COMPONENT_VOLUME};
    if (provider_set_hostid_components(job, components, 2) != 0) {
        provider_free_job(job);
        return PKV_ERR_COMPOSITE_INIT;
    }

    char alias[kHipTextSize] = {};
    char defaults[kHipTextSize] = {};
    const int32_t alias_result = provider_get_hostid(job, HIP_HOSTID_DEFAULT_ALIAS, alias);
    const int32_t default_result = provider_get_hostid(job, HIP_HOSTID_DEFAULT, defaults);
    if (lib_strcmp(alias, defaults) != 0 || alias_result != 0 || default_result != 0) {
        provider_free_job(job);
        return PKV_ERR_HOSTID_RETRIEVAL;
    }

    return fetch_and_split(job, HIP_HOSTID_COMPOSITE, array_out, count_out);
}

PkvErrorCode default_hostid_strings(char*** array_out, uint32_t* count_out, int16_t attribute) {
    if (!array_out || !count_out) return PKV_ERR_NULL_POINTER;
    *count_out = 0;
    return fetch_and_split(start_job(attribute), HIP_HOSTID_DEFAULT, array_out, count_out);
}
