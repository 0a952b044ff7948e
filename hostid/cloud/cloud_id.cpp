#include "hostid/cloud/cloud_id.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "hostid/cloud/metadata_client.h"
#include "hostid/cloud/probes.h"
#include "hostid/cloud/wmi_query.h"
#include "hostid/sources.h"
#include "platform/cpuid.h"
#include "platform/paths.h"
#include "platform/text_file.h"

namespace {

constexpr size_t kLineLimit = 1032;

char* cloud_id_cache = nullptr;
char cloud_line_buffer[kLineLimit + 1];

const char kTestHost[] = "127.0.0.1";

struct TestFetch {
    int port;
    const char* path;
};

// Indexed by test mode.
const TestFetch kTestFetches[] = {
    {0, nullptr},
    {8777, "/metadata/instance/compute/vmId?api-version=2021-02-01&format=text"},
    {8666, kAwsInstanceIdPath},
    {8555, kGoogleInstanceIdPath},
};

const char* const kHypervisors[] = {"Microsoft Hv", "XenVMMXenVMM", "VMwareVMware", "KVMKVMKVM"};

void cache_replace(char* text) {
    std::free(cloud_id_cache);
    cloud_id_cache = text;
}

}  // namespace

void clear_cloud_id_cache() { cache_replace(nullptr); }

int hypervisor_is_known() {
    if (cloud_test_mode != CLOUD_TEST_NONE || cloud_forced != 0) return 1;
    uint32_t regs[4] = {0, 0, 0, 0};
    platform::cpuid_ops.cpuid(1, regs);
    if ((regs[2] & 0x80000000u) == 0) return 0;
    platform::cpuid_ops.cpuid(0x40000000u, regs);
    char vendor[13];
    std::memcpy(vendor, &regs[1], 4);
    std::memcpy(vendor + 4, &regs[2], 4);
    std::memcpy(vendor + 8, &regs[3], 4);
    vendor[12] = 0;
    for (const char* known : kHypervisors) {
        if (std::strcmp(vendor, known) == 0) return 1;
    }
    return 0;
}

const char* read_first_line(const char* path) {
    int got = platform::text_file_ops.read_text(path, cloud_line_buffer, static_cast<int>(kLineLimit));
    if (got < 0) return nullptr;
    cloud_line_buffer[got] = 0;
    char* end = std::strstr(cloud_line_buffer, "\r\n");
    if (end == nullptr) end = std::strchr(cloud_line_buffer, '\n');
    if (end != nullptr) *end = 0;
    return cloud_line_buffer;
}

int cloud_test_switch_from_environment() {
    if (std::getenv("TRUGHOSTIDCLOUDAZURETEST") != nullptr) return CLOUD_TEST_AZURE;
    if (std::getenv("TRUGHOSTIDCLOUDAWSTEST") != nullptr) return CLOUD_TEST_AWS;
    if (std::getenv("TRUGHOSTIDCLOUDGOOGLETEST") != nullptr) return CLOUD_TEST_GOOGLE;
    return CLOUD_TEST_NONE;
}

void apply_cloud_test_switch() {
    int switched = cloud_test_switch_from_environment();
    if (switched != CLOUD_TEST_NONE) cloud_test_mode = switched;
}

const char* get_cloud_id() {
    const char* line = read_first_line(platform::path_ops.container_id_file());
    if (line != nullptr) return line;
    const char* id_file = std::getenv("TRUG_CLOUD_ID");
    if (id_file != nullptr) return read_first_line(id_file);

    apply_cloud_test_switch();

    if (cloud_test_mode >= CLOUD_TEST_AZURE && cloud_test_mode <= CLOUD_TEST_GOOGLE) {
        const TestFetch& fetch = kTestFetches[cloud_test_mode];
        char* text = nullptr;
        if (metadata_get_id(kTestHost, fetch.path, &text, fetch.port, cloud_test_mode) == 0) {
            cache_replace(text);
        }
    } else if (!hypervisor_is_known()) {
        return nullptr;
    }
    if (cloud_id_cache != nullptr) return cloud_id_cache;

    if (probe_azure() == 0) {
        wmi_query_property(u"SELECT * FROM Win32_ComputerSystemProduct", u"UUID", &cloud_id_cache);
        return cloud_id_cache;
    }
    if (probe_aws() == 0) {
        metadata_get_id(kMetadataHost, kAwsInstanceIdPath, &cloud_id_cache, kMetadataPort,
                        CLOUD_TEST_AWS);
        return cloud_id_cache;
    }
    if (probe_google() == 0) {
        metadata_get_id(kMetadataHost, kGoogleInstanceIdPath, &cloud_id_cache, kMetadataPort,
                        CLOUD_TEST_GOOGLE);
        return cloud_id_cache;
    }
    return nullptr;
}
