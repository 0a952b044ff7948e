#include <gtest/gtest.h>

#include "tests/unit/hostid/fakes.h"
#include "hostid/provider_dispatch.h"

namespace {

TEST(ProviderDispatch, OperationsOnANullJobNeverReachTheProvider) {
    ScopedFakeProvider provider;
    char text[kHipTextSize] = "untouched";
    const int32_t types[] = {6, 2};
    EXPECT_EQ(provider_set_attribute(nullptr, 203, 1), PKV_ERR_JOB_NULL);
    EXPECT_EQ(provider_set_hostid_components(nullptr, types, 2), PKV_ERR_JOB_NULL);
    EXPECT_EQ(provider_get_hostid(nullptr, 31, text), PKV_ERR_JOB_NULL);
    provider_free_job(nullptr);
    EXPECT_EQ(provider->calls, 0);
    EXPECT_EQ(provider->jobs_freed, 0);
    EXPECT_STREQ(text, "untouched");

    // Records belong to the provider with or without a job.
    provider_free_hostid_list(nullptr, nullptr);
    EXPECT_EQ(provider->calls, 1);
}

TEST(ProviderDispatch, WrappersReachTheTableWithAJob) {
    ScopedFakeProvider provider;
    provider->defaults[1] = "AABB";
    HipJob* job = nullptr;
    HipJobBlock block = {};
    EXPECT_EQ(provider_new_job(nullptr, nullptr, &block, &job), 0);
    ASSERT_NE(job, nullptr);
    EXPECT_EQ(provider_set_attribute(job, 203, 1), 0);
    char text[kHipTextSize] = {};
    EXPECT_EQ(provider_get_hostid(job, -1, text), 0);
    EXPECT_STREQ(text, "AABB");
    provider_free_job(job);
    EXPECT_EQ(provider->jobs_freed, 1);
}

TEST(ProviderDispatch, SelectPointsBackAtTheProvider) {
    const ProviderDispatchTable* real = current_provider_dispatch();
    ASSERT_NE(real, nullptr);
    EXPECT_EQ(real->get_hostid, hip_get_hostid);
    EXPECT_EQ(real->new_job, hip_new_job);
    EXPECT_EQ(real->free_hostid_list, hip_free_hostid_list);
    {
        ScopedFakeProvider provider;
        EXPECT_NE(current_provider_dispatch(), real);
        select_provider_dispatch();
        EXPECT_EQ(current_provider_dispatch(), real);
    }
    EXPECT_EQ(current_provider_dispatch(), real);
}

}  // namespace
