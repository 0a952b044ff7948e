#include "hostid/cloud/cloud_state.h"

#include <cstdlib>

namespace {

struct CloudState {
    CloudTestMode test_mode = CLOUD_TEST_NONE;
    int32_t forced = 0;
    CloudVerdict verdicts[3] = {-1, -1, -1};  // by Cloud
    char* cached_id = nullptr;
};

CloudState state;

}  // namespace

CloudTestMode cloud_test_mode() { return state.test_mode; }
void set_cloud_test_mode(CloudTestMode mode) { state.test_mode = mode; }
int32_t cloud_forced() { return state.forced; }

CloudVerdict cloud_verdict(Cloud cloud) { return state.verdicts[static_cast<int>(cloud)]; }
void set_cloud_verdict(Cloud cloud, CloudVerdict verdict) {
    state.verdicts[static_cast<int>(cloud)] = verdict;
}

const char* cached_cloud_id() { return state.cached_id; }
void replace_cached_cloud_id(char* text) {
    std::free(state.cached_id);
    state.cached_id = text;
}

void reset_cloud_state() {
    replace_cached_cloud_id(nullptr);
    state = CloudState{};
}

// The API's cloud switches. Nothing sets the mode back to none: a test mode
// lasts for the process.
void set_cloud_test_azure() { set_cloud_test_mode(CLOUD_TEST_AZURE); }
void set_cloud_test_aws() { set_cloud_test_mode(CLOUD_TEST_AWS); }
void set_cloud_test_google() { set_cloud_test_mode(CLOUD_TEST_GOOGLE); }
void set_cloud_forced(int32_t on) { state.forced = on; }
