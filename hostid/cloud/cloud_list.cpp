#include "hostid/sources.h"

namespace {

struct CloudLabel {
    const char* prefix;
    const char* display;
};

constexpr CloudLabel kCloudLabels[] = {
    {"AZRE_ID", "(Microsoft Azure)"},
    {"AMZN_ID", "(Amazon Web Services)"},
    {"GOOGLE_ID", "(Google Cloud Platform)"},
};

// Exact and case-sensitive; a text shorter than the prefix never matches.
bool starts_with(const char* text, const char* prefix) {
    for (; *prefix; ++text, ++prefix) {
        if (*text != *prefix) return false;
    }
    return true;
}

}  // namespace

// No cloud is detected yet: every machine answers as off the cloud.
PkvErrorCode cloud_hostid_strings(char*** array_out, uint32_t* count_out) {
    if (!array_out || !count_out) return PKV_ERR_NULL_POINTER;
    return PKV_ERR_NOT_CLOUD;
}

const char* cloud_label_for_id(const char* text) {
    if (!text) return nullptr;
    for (const CloudLabel& label : kCloudLabels) {
        if (starts_with(text, label.prefix)) return label.display;
    }
    return nullptr;
}
