#include "hostid/cloud/probes.h"

#include <cstdlib>
#include <cstring>

#include "foundation/errors.h"
#include "foundation/strutil.h"
#include "hostid/cloud/cloud_state.h"
#include "hostid/cloud/metadata_client.h"
#include "hostid/cloud/wmi_query.h"

namespace {

const char kAzureAssetTag[] = "7783-7084-3265-9085-8269-3286-77";

bool is_letter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

int azure_test() {
    char* tag = nullptr;
    int result = wmi_query_property(u"SELECT * FROM Win32_SystemEnclosure", u"SMBIOSAssetTag", &tag);
    if (result != 0) return result;
    if (tag == nullptr) return PKV_ERR_NOT_CLOUD;
    result = std::strcmp(tag, kAzureAssetTag) == 0 ? 0 : PKV_ERR_NOT_CLOUD;
    std::free(tag);
    return result;
}

int aws_test() {
    char* text = nullptr;
    int result =
        metadata_get(kMetadataHost, kAwsInstanceIdPath, &text, kMetadataPort, CLOUD_TEST_AWS);
    if (result != 0) return result;
    result = is_aws_instance_id(text) ? 0 : PKV_ERR_NOT_CLOUD;
    std::free(text);
    return result;
}

// Only Google's own metadata service sets Metadata-Flavor: Google on its
// replies; any other service at the address (or an error page) is no yes.
int google_test() {
    char* text = nullptr;
    HttpReplyFacts facts{};
    int result = metadata_get_facts(kMetadataHost, kGoogleInstanceIdPath, &text, kMetadataPort,
                                    CLOUD_TEST_GOOGLE, &facts);
    if (result != 0) return result;
    std::free(text);
    return facts.google_flavor ? 0 : PKV_ERR_NOT_CLOUD;
}

int probe(Cloud cloud, CloudTestMode mode, int (*test)()) {
    const CloudVerdict verdict = cloud_verdict(cloud);
    if (verdict != -1) return verdict == 1 ? 0 : PKV_ERR_NOT_CLOUD;
    if (cloud_test_mode() == mode) return 0;
    int result = test();
    set_cloud_verdict(cloud, result == 0 ? 1 : 0);
    return result;
}

}  // namespace

int is_aws_instance_id(const char* text) {
    size_t length = std::strlen(text);
    if (length < 10 || length > 40) return 0;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    if (!is_letter(p[0]) || p[1] != '-') return 0;
    for (size_t i = 2; i < length; ++i) {
        if (!lib_isalnum(p[i])) return 0;
    }
    return 1;
}

int probe_azure() { return probe(Cloud::kAzure, CLOUD_TEST_AZURE, azure_test); }
int probe_aws() { return probe(Cloud::kAws, CLOUD_TEST_AWS, aws_test); }
int probe_google() { return probe(Cloud::kGoogle, CLOUD_TEST_GOOGLE, google_test); }
