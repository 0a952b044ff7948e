#include "foundation/alloc.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct HookCall {
    bool had_block;
    size_t size;
    std::string tag;
    uint64_t user;
};

// Records every hook call; fails allocations from call number `fail_from` on.
struct Recorder {
    std::vector<HookCall> calls;
    size_t fail_from = SIZE_MAX;
};
Recorder recorder;

void* recording_hook(void* block, size_t size, const char* tag, uint64_t user) {
    recorder.calls.push_back({block != nullptr, size, tag, user});
    if (size != 0 && recorder.calls.size() > recorder.fail_from) return nullptr;
    const bool fresh = block == nullptr;
    void* result = default_alloc_hook(block, size, tag, user);
    // Fresh blocks are dirtied so that zero-filling is really checked.
    if (result && fresh) memset(result, 0xAB, size);
    return result;
}

class AllocTest : public ::testing::Test {
protected:
    void SetUp() override {
        recorder = Recorder{};
        start_ = live_allocation_count();
        set_alloc_hook(recording_hook, 77);
    }
    void TearDown() override {
        set_alloc_hook(nullptr, 0);
        EXPECT_EQ(live_allocation_count(), start_) << "a counted block leaked";
    }
    int32_t live() const { return live_allocation_count() - start_; }
    size_t releases() const {
        size_t n = 0;
        for (const HookCall& call : recorder.calls) n += call.size == 0 && call.had_block;
        return n;
    }

    int32_t start_ = 0;
};

TEST_F(AllocTest, WrappersPassTagAndUserWord) {
    char* copy = lib_strdup_tagged("setting", "cfg");
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(copy, "setting");
    lib_free_tagged(copy, "cfg");
    void* plain = lib_malloc(5);
    lib_free(plain);
    ASSERT_EQ(recorder.calls.size(), 4u);
    EXPECT_EQ(recorder.calls[0].size, 8u);
    EXPECT_EQ(recorder.calls[0].tag, "cfg");
    EXPECT_EQ(recorder.calls[1].tag, "cfg");
    EXPECT_EQ(recorder.calls[1].size, 0u);
    EXPECT_EQ(recorder.calls[2].tag, "");
    for (const HookCall& call : recorder.calls) EXPECT_EQ(call.user, 77u);
    EXPECT_EQ(live(), 0);
}

TEST_F(AllocTest, StrdupOfNullNeverCallsTheHook) {
    EXPECT_EQ(lib_strdup_tagged(nullptr, "cfg"), nullptr);
    EXPECT_TRUE(recorder.calls.empty());
}

TEST_F(AllocTest, CallocZeroFills) {
    auto* block = static_cast<unsigned char*>(lib_calloc(3, 8));
    ASSERT_NE(block, nullptr);
    ASSERT_EQ(recorder.calls.size(), 1u);
    EXPECT_EQ(recorder.calls[0].size, 24u);
    for (int i = 0; i < 24; ++i) EXPECT_EQ(block[i], 0) << i;
    lib_free(block);
}

TEST_F(AllocTest, CallocWhoseSizeOverflowsGivesNullWithoutAHookCall) {
    const size_t half = SIZE_MAX / 2 + 1;
    EXPECT_EQ(lib_calloc(half, 2), nullptr);
    EXPECT_EQ(lib_calloc(2, half), nullptr);
    EXPECT_EQ(counted_calloc(SIZE_MAX, SIZE_MAX), nullptr);
    EXPECT_TRUE(recorder.calls.empty());
    EXPECT_EQ(live(), 0);
}

TEST_F(AllocTest, CountedOperationsCountLiveBlocks) {
    void* a = counted_malloc(10);
    void* b = counted_calloc(2, 4);
    char* c = counted_strdup("abc", nullptr);
    EXPECT_EQ(live(), 3);
    EXPECT_TRUE(has_live_allocations());
    EXPECT_EQ(reset_allocation_check(), PKV_ERR_MEMORY_ALLOCATED);
    counted_free(a);
    counted_free(b);
    counted_free(c);
    counted_free(nullptr);
    EXPECT_EQ(live(), 0);
    EXPECT_FALSE(has_live_allocations());
    EXPECT_EQ(reset_allocation_check(), PKV_OK);
}

TEST_F(AllocTest, ReallocCountsOnlyAFreshBlock) {
    auto* block = static_cast<char*>(counted_realloc(nullptr, 40));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(live(), 1);
    memcpy(block, "kept", 5);
    block = static_cast<char*>(counted_realloc(block, 80));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(live(), 1);
    EXPECT_STREQ(block, "kept");
    counted_free(block);
}

TEST_F(AllocTest, StrdupFallsBackAndCountsOnlyACopy) {
    EXPECT_EQ(counted_strdup(nullptr, nullptr), nullptr);
    EXPECT_EQ(live(), 0);
    char* copy = counted_strdup(nullptr, "abc");
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(copy, "abc");
    EXPECT_EQ(live(), 1);
    counted_free(copy);
}

TEST_F(AllocTest, ExhaustedMemoryCountsNothing) {
    recorder.fail_from = 0;
    EXPECT_EQ(counted_malloc(8), nullptr);
    EXPECT_EQ(counted_calloc(2, 8), nullptr);
    EXPECT_EQ(counted_realloc(nullptr, 8), nullptr);
    EXPECT_EQ(counted_strdup("x", nullptr), nullptr);
    EXPECT_EQ(format_new_string("%d", 1), nullptr);
    const StringTriple source = {const_cast<char*>("a"), nullptr, nullptr};
    EXPECT_EQ(copy_string_triple(&source), nullptr);
    EXPECT_EQ(live(), 0);
}

TEST_F(AllocTest, FormatNewStringCutsAt2047Characters) {
    const std::string text(3000, 'q');
    char* copy = format_new_string("%s", text.c_str());
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(recorder.calls.size(), 1u);
    EXPECT_EQ(recorder.calls[0].size, 2048u);
    EXPECT_EQ(std::string(copy), std::string(2047, 'q'));
    EXPECT_EQ(live(), 1);
    counted_free(copy);

    copy = format_new_string("%s-%d", "id", 7);
    EXPECT_STREQ(copy, "id-7");
    counted_free(copy);
}

uint32_t bounded(char* buffer, size_t size, const char* format, ...) __attribute__((format(printf, 3, 4)));
uint32_t bounded(char* buffer, size_t size, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    const uint32_t length = format_bounded_v(buffer, size, format, arguments);
    va_end(arguments);
    return length;
}

TEST_F(AllocTest, FormatBoundedAlwaysTerminates) {
    char buffer[6];
    EXPECT_EQ(bounded(buffer, sizeof buffer, "%s", "abc"), 3u);
    EXPECT_STREQ(buffer, "abc");
    EXPECT_EQ(bounded(buffer, sizeof buffer, "%s", "abcdefgh"), 5u);
    EXPECT_STREQ(buffer, "abcde");
    EXPECT_EQ(bounded(buffer, 1, "%s", "abc"), 0u);
    EXPECT_STREQ(buffer, "");
}

char** make_array(std::initializer_list<const char*> texts) {
    auto** array = static_cast<char**>(counted_calloc(texts.size(), sizeof(char*)));
    size_t i = 0;
    for (const char* text : texts) array[i++] = text ? counted_strdup(text, nullptr) : nullptr;
    return array;
}

TEST_F(AllocTest, FreeStringArrayRefusesBadArguments) {
    EXPECT_EQ(free_string_array(nullptr, 1), PKV_ERR_FREE_NULL);
    char** array = make_array({"a"});
    const size_t before = recorder.calls.size();
    EXPECT_EQ(free_string_array(&array, -1), PKV_ERR_NEGATIVE_COUNT);
    EXPECT_EQ(recorder.calls.size(), before);
    EXPECT_NE(array, nullptr);
    EXPECT_EQ(free_string_array(&array, 1), PKV_OK);
}

TEST_F(AllocTest, FreeStringArrayReleasesTextsAndArray) {
    struct Case {
        std::initializer_list<const char*> texts;
        int32_t count;
        size_t released;
    };
    const Case cases[] = {
        {{"a", nullptr, "c"}, 3, 3},
        {{"a", "b"}, 2, 3},
        {{nullptr}, 0, 1},
    };
    for (const Case& c : cases) {
        char** array = make_array(c.texts);
        const size_t before = releases();
        EXPECT_EQ(free_string_array(&array, c.count), PKV_OK);
        EXPECT_EQ(array, nullptr);
        EXPECT_EQ(releases() - before, c.released);
        EXPECT_EQ(live(), 0);
    }
    char** none = nullptr;
    EXPECT_EQ(free_string_array(&none, 3), PKV_OK);
}

TEST_F(AllocTest, StringTripleCopiesAndReleasesAsAWhole) {
    EXPECT_EQ(copy_string_triple(nullptr), nullptr);
    const StringTriple source = {const_cast<char*>("one"), nullptr, const_cast<char*>("three")};
    StringTriple* copy = copy_string_triple(&source);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(live(), 3);
    EXPECT_STREQ(copy->first, "one");
    EXPECT_NE(copy->first, source.first);
    EXPECT_EQ(copy->second, nullptr);
    EXPECT_STREQ(copy->third, "three");
    free_string_triple(&copy);
    EXPECT_EQ(copy, nullptr);
    free_string_triple(&copy);
    free_string_triple(nullptr);
}

TEST_F(AllocTest, StringTripleKeepsTheRecordWhenATextCannotBeCopied) {
    recorder.fail_from = 1;  // the record succeeds, every text copy fails
    const StringTriple source = {const_cast<char*>("a"), const_cast<char*>("b"), nullptr};
    StringTriple* copy = copy_string_triple(&source);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->first, nullptr);
    EXPECT_EQ(copy->second, nullptr);
    EXPECT_EQ(live(), 1);
    free_string_triple(&copy);
}

}  // namespace
