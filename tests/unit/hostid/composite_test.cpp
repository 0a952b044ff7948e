#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/unit/foundation/alloc_recorder.h"
#include "tests/unit/hostid/fakes.h"
#include "foundation/alloc.h"
#include "hostid/composite.h"

namespace {

std::vector<std::string> texts_of(char** array, uint32_t count) {
    std::vector<std::string> out;
    for (uint32_t i = 0; i < count; ++i) out.emplace_back(array[i]);
    return out;
}

struct SplitCase {
    const char* text;
    std::vector<std::string> ids;
};

TEST(CompositeSources, SplitAtBlanksAndQuotes) {
    const SplitCase cases[] = {
        {"\"ID1=AB\" \"ID2=CD\"", {"ID1=AB", "ID2=CD"}},
        {"   a   b  c ", {"a", "b", "c"}},
        {"x\"y", {"x", "y"}},
        {"one", {"one"}},
        {"tab\tstays,in", {"tab\tstays,in"}},
        {"", {}},
        {" \" \"\" ", {}},
    };
    for (const SplitCase& c : cases) {
        const int32_t live_before = live_allocation_count();
        ScopedFakeProvider provider;
        provider->defaults[1] = c.text;
        provider->composites[1] = c.text;
        for (auto source : {composite_hostid_strings, default_hostid_strings}) {
            char** array = reinterpret_cast<char**>(&array);
            uint32_t count = 9;
            ASSERT_EQ(source(&array, &count, 1), PKV_OK) << c.text;
            EXPECT_EQ(count, c.ids.size()) << c.text;
            if (c.ids.empty()) {
                EXPECT_EQ(array, nullptr) << c.text;
            } else {
                EXPECT_EQ(texts_of(array, count), c.ids) << c.text;
            }
            EXPECT_EQ(free_string_array(&array, static_cast<int32_t>(count)), PKV_OK);
        }
        EXPECT_EQ(provider->jobs_made, 2);
        EXPECT_EQ(provider->jobs_freed, 2);
        EXPECT_EQ(live_allocation_count(), live_before) << c.text;
    }
}

TEST(CompositeSources, AskTheProviderInOrder) {
    ScopedFakeProvider provider;
    provider->defaults[0] = "A";
    provider->composites[0] = "C";
    char** array = nullptr;
    uint32_t count = 0;
    ASSERT_EQ(composite_hostid_strings(&array, &count, 0), PKV_OK);
    EXPECT_EQ(provider->attributes, std::vector<int32_t>{0});
    EXPECT_EQ(provider->components, (std::vector<int32_t>{6, 2}));
    EXPECT_EQ(provider->types_asked, (std::vector<int32_t>{2, -1, 31}));
    free_string_array(&array, static_cast<int32_t>(count));

    provider->types_asked.clear();
    ASSERT_EQ(default_hostid_strings(&array, &count, 1), PKV_OK);
    EXPECT_EQ(provider->types_asked, std::vector<int32_t>{-1});
    free_string_array(&array, static_cast<int32_t>(count));
}

struct RefusalCase {
    const char* name;
    bool make_job;
    int32_t components_result;
    const char* alias;
    int32_t fail_type;
    PkvErrorCode composite;
    PkvErrorCode defaults;
};

TEST(CompositeSources, ProviderRefusalsEndTheFetch) {
    const RefusalCase cases[] = {
        {"components refused", true, 5, nullptr, 0, PKV_ERR_COMPOSITE_INIT, PKV_OK},
        {"no job", false, 0, nullptr, 0, PKV_ERR_COMPOSITE_INIT, PKV_ERR_HOSTID_RETRIEVAL},
        {"alias differs in case", true, 0, "aabbccddeeff", 0, PKV_ERR_HOSTID_RETRIEVAL, PKV_OK},
        {"alias fails", true, 0, nullptr, 2, PKV_ERR_HOSTID_RETRIEVAL, PKV_OK},
        {"default fails", true, 0, nullptr, -1, PKV_ERR_HOSTID_RETRIEVAL,
         PKV_ERR_HOSTID_RETRIEVAL},
        {"composite fails", true, 0, nullptr, 31, PKV_ERR_HOSTID_RETRIEVAL, PKV_OK},
    };
    for (const RefusalCase& c : cases) {
        const int32_t live_before = live_allocation_count();
        ScopedFakeProvider provider;
        provider->make_job = c.make_job;
        provider->components_result = c.components_result;
        provider->alias = c.alias;
        provider->fail_type = c.fail_type;
        provider->defaults[1] = "AABBCCDDEEFF";
        provider->composites[1] = "C1";

        char** array = nullptr;
        uint32_t count = 9;
        EXPECT_EQ(composite_hostid_strings(&array, &count, 1), c.composite) << c.name;
        if (c.composite != PKV_OK) {
            EXPECT_EQ(count, 0u) << c.name;
            EXPECT_EQ(array, nullptr) << c.name;
        }
        free_string_array(&array, static_cast<int32_t>(count));
        count = 9;
        EXPECT_EQ(default_hostid_strings(&array, &count, 1), c.defaults) << c.name;
        if (c.defaults != PKV_OK) {
            EXPECT_EQ(count, 0u) << c.name;
        }
        free_string_array(&array, static_cast<int32_t>(count));

        EXPECT_EQ(provider->jobs_made, provider->jobs_freed) << c.name;
        if (!c.make_job) {
            EXPECT_EQ(provider->calls, 0) << "a call went to the provider without a job";
        }
        EXPECT_EQ(live_allocation_count(), live_before) << c.name;
    }
}

TEST(CompositeSources, NullOutPointersMakeNoJob) {
    ScopedFakeProvider provider;
    char** array = nullptr;
    uint32_t count = 3;
    for (auto source : {composite_hostid_strings, default_hostid_strings}) {
        EXPECT_EQ(source(&array, nullptr, 1), PKV_ERR_NULL_POINTER);
        EXPECT_EQ(source(nullptr, &count, 1), PKV_ERR_NULL_POINTER);
    }
    EXPECT_EQ(count, 3u);
    EXPECT_EQ(provider->jobs_made, 0);
}

TEST(CompositeSources, ShortMemoryHandsOverNothing) {
    ScopedFakeProvider provider;
    provider->defaults[1] = "A B C";
    const int32_t live_before = live_allocation_count();
    AllocRecorder recorder;
    size_t allocations_seen = 0;
    size_t fail_from_index = SIZE_MAX;
    // Fails every allocation from the given index on.
    recorder.refuse = [&](size_t, const char*) { return allocations_seen++ >= fail_from_index; };
    for (size_t index = 0; index < 4; ++index) {  // the array, then each of three texts
        fail_from_index = index;
        allocations_seen = 0;
        char** array = nullptr;
        uint32_t count = 0;
        EXPECT_EQ(default_hostid_strings(&array, &count, 1), PKV_ERR_HOSTID_RETRIEVAL) << index;
        EXPECT_EQ(array, nullptr);
        EXPECT_EQ(count, 0u);
        EXPECT_EQ(live_allocation_count(), live_before) << index;
    }
}

}  // namespace
