// The cloud host-ID listing: which cloud, then "<LABEL>=<id>".
#include <cstring>

#include "foundation/alloc.h"
#include "hostid/cloud/cloud_id.h"
#include "hostid/cloud/probes.h"
#include "hostid/cloud_strings.h"
#include "hostid/provider_dispatch.h"
#include "hostid/vendor_records.h"

namespace {

struct CloudLabel {
    int16_t code;
    const char* label;
    const char* display;
};

const CloudLabel kClouds[] = {
    {VENDOR_HOSTID_AZURE, "AZRE_ID", "(Microsoft Azure)"},
    {VENDOR_HOSTID_AWS, "AMZN_ID", "(Amazon Web Services)"},
    {VENDOR_HOSTID_GOOGLE, "GOOGLE_ID", "(Google Cloud Platform)"},
};

const CloudLabel& cloud_for_code(int16_t code) {
    for (const CloudLabel& cloud : kClouds) {
        if (cloud.code == code) return cloud;
    }
    return kClouds[0];
}

}  // namespace

PkvErrorCode cloud_hostid_strings(char*** array_out, uint32_t* count_out) {
    if (array_out == nullptr || count_out == nullptr) return PKV_ERR_NULL_POINTER;
    apply_cloud_test_switch();
    if (!hypervisor_is_known()) return PKV_ERR_NOT_CLOUD;

    int16_t code = 0;
    if (probe_azure() == 0) {
        code = VENDOR_HOSTID_AZURE;
    } else if (probe_aws() == 0) {
        code = VENDOR_HOSTID_AWS;
    } else {
        int google = probe_google();
        if (google != 0) return google;
        code = VENDOR_HOSTID_GOOGLE;
    }
    ProviderHostIdRecord* records = vendor_hostid_records(code);
    if (records == nullptr) return PKV_ERR_CLOUD_ID;

    const CloudLabel& cloud = cloud_for_code(code);
    char** list = nullptr;
    uint32_t count = 0;
    PkvErrorCode result = PKV_OK;
    for (ProviderHostIdRecord* record = records; record != nullptr; record = record->next) {
        char** grown = static_cast<char**>(counted_realloc(list, (count + 1) * sizeof(char*)));
        char* text = grown != nullptr ? format_new_string("%s=%s", cloud.label, record->text) : nullptr;
        if (grown != nullptr) list = grown;
        if (text == nullptr) {
            // A list cut short would pass for the whole one.
            free_string_array(&list, static_cast<int32_t>(count));
            result = PKV_ERR_CLOUD_ID;
            break;
        }
        list[count++] = text;
    }
    provider_free_hostid_list(nullptr, records);
    if (result != PKV_OK) return result;
    *array_out = list;
    *count_out = count;
    return PKV_OK;
}

const char* cloud_label_for_id(const char* text) {
    if (text == nullptr) return nullptr;
    for (const CloudLabel& cloud : kClouds) {
        if (std::strncmp(text, cloud.label, std::strlen(cloud.label)) == 0) return cloud.display;
    }
    return nullptr;
}
