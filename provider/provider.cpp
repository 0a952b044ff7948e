#include "provider/provider.h"

int32_t hip_new_job(HipJob*, HipCallback, HipJobBlock*, HipJob** out) {
    if (out) *out = nullptr;
    return -1;
}
int32_t hip_set_attribute(HipJob*, int32_t, int32_t) { return -1; }
int32_t hip_set_hostid_components(HipJob*, const int32_t*, int32_t) { return -1; }
int32_t hip_get_hostid(HipJob*, int32_t, char*) { return -1; }
ProviderHostIdRecord* hip_alloc_record() { return nullptr; }
void hip_free_hostid_list(HipJob*, ProviderHostIdRecord*) {}
void hip_free_job(HipJob*) {}

const HipErrorText hip_error_texts[] = {{-1, "Provider not available"}};
const size_t hip_error_text_count = 1;
