#include <gtest/gtest.h>

#include "hostid/cloud/cloud_id.h"
#include "hostid/cloud/cloud_state.h"
#include "hostid/cloud_strings.h"
#include "hostid/hostid.h"
#include "platform/cpuid.h"
#include "platform/seam.h"

namespace {

// A processor without the hypervisor bit: the listing ends before any probe,
// so nothing is ever sent.
void no_hypervisor(uint32_t, uint32_t regs[4]) { regs[0] = regs[1] = regs[2] = regs[3] = 0; }

TEST(CloudList, RefusesNullOutPointers) {
    platform::ScopedOps<platform::CpuidOps> cpu(platform::cpuid_ops);
    cpu->cpuid = no_hypervisor;
    char** array = nullptr;
    uint32_t count = 0;
    EXPECT_EQ(cloud_hostid_strings(nullptr, &count), PKV_ERR_NULL_POINTER);
    EXPECT_EQ(cloud_hostid_strings(&array, nullptr), PKV_ERR_NULL_POINTER);
    EXPECT_EQ(cloud_hostid_strings(&array, &count), PKV_ERR_NOT_CLOUD);
    EXPECT_EQ(array, nullptr);
    EXPECT_EQ(count, 0u);
    clear_cloud_id_cache();
}

TEST(CloudSwitches, SettersOnlySetTheirVariables) {
    reset_cloud_state();
    set_cloud_test_azure();
    EXPECT_EQ(cloud_test_mode(), CLOUD_TEST_AZURE);
    set_cloud_test_google();
    EXPECT_EQ(cloud_test_mode(), CLOUD_TEST_GOOGLE);
    set_cloud_test_aws();
    EXPECT_EQ(cloud_test_mode(), CLOUD_TEST_AWS);
    EXPECT_EQ(cloud_forced(), 0);
    set_cloud_forced(1);
    EXPECT_EQ(cloud_forced(), 1);
    set_cloud_forced(0);
    EXPECT_EQ(cloud_forced(), 0);
    EXPECT_EQ(cloud_test_mode(), CLOUD_TEST_AWS);
    reset_cloud_state();
    EXPECT_EQ(cloud_test_mode(), CLOUD_TEST_NONE);
}

}  // namespace
