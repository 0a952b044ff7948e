#include "startup/library_init.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "foundation/alloc.h"
#include "foundation/registration.h"
#include "foundation/value.h"
#include "hostid/cloud/cloud_id.h"
#include "hostid/cloud/cloud_state.h"
#include "hostid/provider_dispatch.h"
#include "hostid/cloud_strings.h"
#include "platform/adapters.h"
#include "platform/cpuid.h"
#include "platform/paths.h"
#include "platform/seam.h"
#include "platform/socket.h"
#include "platform/wmi.h"
#include "provider/provider.h"
#include "tests/unit/foundation/alloc_recorder.h"

namespace {

using TrugUtil::Value;

// Each test runs in a process of its own, so each sees the state that the
// static initialisers left.

TEST(StartUp, ShutdownHooksStandNewestFirst) {
    struct Expected {
        int32_t phase;
        void (*plain)();
        int32_t (*coded)();
    };
    const std::vector<Expected> expected = {{1, release_value_globals, nullptr},
                                            {1, release_value_global, nullptr},
                                            {3, nullptr, library_reset}};
    size_t index = 0;
    for (const ShutdownHook* node = shutdown_hook_list; node != nullptr; node = node->next, ++index) {
        ASSERT_LT(index, expected.size());
        EXPECT_EQ(node->phase, expected[index].phase) << index;
        EXPECT_EQ(node->callback.plain, expected[index].plain) << index;
        EXPECT_EQ(node->callback.coded, expected[index].coded) << index;
    }
    EXPECT_EQ(index, expected.size());
}

TEST(StartUp, ErrorRangesLookUpTheLibraryThenTheProvider) {
    const ErrorRange* library = error_range_list;
    ASSERT_NE(library, nullptr);
    const ErrorRange* provider = library->next;
    ASSERT_NE(provider, nullptr);
    EXPECT_EQ(provider->next, nullptr);

    EXPECT_EQ(library->low, 2000);
    EXPECT_EQ(library->high, 2999);
    EXPECT_EQ(library->lookup, error_message_for_code);
    EXPECT_STREQ(library->lookup(2004), "License Error, server not connected.");
    EXPECT_EQ(library->lookup(2000), nullptr);

    EXPECT_EQ(provider->low, 1000);
    EXPECT_EQ(provider->high, 1999);
    EXPECT_EQ(provider->lookup, provider_error_message);
    ASSERT_GT(hip_error_text_count, 0u);
    for (size_t row = 0; row < hip_error_text_count; ++row) {
        const int32_t number = 1000 - hip_error_texts[row].code;
        EXPECT_STREQ(provider->lookup(number), hip_error_texts[row].text) << number;
    }
    // Numbers whose code has no row answer null.
    for (int32_t number : {1000, 1999}) {
        bool has_row = false;
        for (size_t row = 0; row < hip_error_text_count; ++row) {
            has_row = has_row || hip_error_texts[row].code == 1000 - number;
        }
        if (!has_row) {
            EXPECT_EQ(provider->lookup(number), nullptr) << number;
        }
    }
}

TEST(StartUp, OneNamedValue) {
    ASSERT_NE(named_value_list, nullptr);
    EXPECT_STREQ(named_value_list->name, "li");
    EXPECT_EQ(named_value_list->slot, &library_values::named_li);
    EXPECT_EQ(named_value_list->next, nullptr);
}

TEST(StartUp, EveryValueVariableHoldsNilWhoseCountIsStillOne) {
    using namespace library_values;
    std::vector<Value*> variables = {released_value,  named_li,       limited_value, loose_a,
                                     loose_b,         loose_c,        loose_d,       released_first,
                                     released_second, released_third, loose_e};
    variables.insert(variables.end(), std::begin(value_table), std::end(value_table));
    ASSERT_EQ(variables.size(), 18u);
    for (size_t i = 0; i < variables.size(); ++i) {
        EXPECT_EQ(variables[i], TrugUtil::nil_value()) << i;
    }
    for (Value* singleton : TrugUtil::value_singletons) {
        EXPECT_EQ(singleton->reference_count(), 1);
        EXPECT_EQ(singleton->live_mark(), TrugUtil::VALUE_LIVE_MARK);
    }
    EXPECT_EQ(limited_value_seconds, 1800);
    EXPECT_EQ(value_table_word, 0u);
    EXPECT_EQ(released_word, 0);
}

const ProviderDispatchTable kElsewhere = {};

// The Azure road with a known verdict: each SMBIOS UUID query answers a new
// text, so a fresh query shows that the cached cloud ID was given up.
int uuid_queries = 0;
int numbered_uuid(const char16_t*, const char16_t*, platform::WmiValueFn each, void* context) {
    const std::u16string uuid = u"uuid-" + std::u16string(1, static_cast<char16_t>(u'0' + ++uuid_queries));
    each(context, uuid.c_str(), static_cast<int>(uuid.size()));
    return 0;
}
void no_hypervisor(uint32_t, uint32_t regs[4]) { regs[0] = regs[1] = regs[2] = regs[3] = 0; }
const char* no_container_file() { return "/nonexistent/hostprint/vendrik_container_id.txt"; }
platform::SocketHandle no_socket() { return platform::kInvalidSocket; }
int system_listings = 0;
uint32_t no_adapters(std::vector<platform::AdapterEntry>*) {
    ++system_listings;
    return platform::kAdapterNoData;
}

struct ResetCase {
    const char* what;
    int live_blocks;
    PkvErrorCode result;
};

class Reset : public ::testing::TestWithParam<ResetCase> {
protected:
    void SetUp() override {
        cpuid_->cpuid = no_hypervisor;
        wmi_->query_property = numbered_uuid;
        paths_->container_id_file = no_container_file;
        sockets_->open_tcp = no_socket;
        for (const char* name : {"TRUGHOSTIDCLOUDAZURETEST", "TRUGHOSTIDCLOUDAWSTEST",
                                 "TRUGHOSTIDCLOUDGOOGLETEST", "TRUG_CLOUD_ID"}) {
            unsetenv(name);
        }
        uuid_queries = 0;
        system_listings = 0;
        adapters_->list_system_adapters = no_adapters;
        platform::forget_adapter_snapshot();
        reset_cloud_state();
        set_cloud_forced(1);
        set_cloud_verdict(Cloud::kAzure, 1);
    }
    void TearDown() override {
        reset_cloud_state();
        platform::forget_adapter_snapshot();
    }

    // Reads the adapters twice: the second read is served from the snapshot
    // unless something dropped it.
    static int listings_for_two_reads() {
        const int before = system_listings;
        for (int read = 0; read < 2; ++read) {
            uint32_t size = 0;
            platform::adapter_ops.get_adapters_info(nullptr, &size);
        }
        return system_listings - before;
    }

private:
    platform::ScopedOps<platform::CpuidOps> cpuid_{platform::cpuid_ops};
    platform::ScopedOps<platform::WmiOps> wmi_{platform::wmi_ops};
    platform::ScopedOps<platform::PathOps> paths_{platform::path_ops};
    platform::ScopedOps<platform::SocketOps> sockets_{platform::socket_ops};
    platform::ScopedOps<platform::AdapterOps> adapters_{platform::adapter_ops};
};

TEST_P(Reset, RunsEveryStepAndAnswersTheLiveBlockCheck) {
    ASSERT_STREQ(get_cloud_id(), "uuid-1");
    ASSERT_STREQ(get_cloud_id(), "uuid-1") << "the ID is cached";
    std::vector<void*> blocks;
    for (int i = 0; i < GetParam().live_blocks; ++i) blocks.push_back(counted_malloc(8));
    const ProviderDispatchTable* const providers_own = current_provider_dispatch();
    EXPECT_EQ(listings_for_two_reads(), 1);
    for (int call = 0; call < 2; ++call) {
        use_provider_dispatch(&kElsewhere);
        EXPECT_EQ(library_reset(), GetParam().result) << "call " << call;
        EXPECT_EQ(current_provider_dispatch(), providers_own) << "the dispatch pointer is set again";
        EXPECT_EQ(listings_for_two_reads(), 1) << "the adapter snapshot was dropped";
    }
    EXPECT_STREQ(get_cloud_id(), "uuid-2") << "the cached cloud ID was released";
    for (void* block : blocks) counted_free(block);
    EXPECT_EQ(library_reset(), PKV_OK);
    EXPECT_STREQ(get_cloud_id(), "uuid-3");
}

INSTANTIATE_TEST_SUITE_P(LiveBlocks, Reset,
                         ::testing::Values(ResetCase{"none live", 0, PKV_OK},
                                           ResetCase{"one live", 1, PKV_ERR_MEMORY_ALLOCATED}));

TEST(ReleaseHooks, GiveUpTheirReferencesAndLeaveNil) {
    using namespace library_values;
    release_value_global();
    EXPECT_EQ(released_value, TrugUtil::nil_value());
    EXPECT_EQ(TrugUtil::nil_value()->reference_count(), 1);

    AllocRecorder recorder;
    void* storage = lib_malloc_tagged(sizeof(TrugUtil::BooleanValue), "new");
    released_first = new (storage) TrugUtil::BooleanValue(true);
    released_second = TrugUtil::value_singletons[1];
    released_word = 5;
    release_value_globals();

    std::vector<std::string> hook_calls;
    for (const AllocCall& call : recorder.calls) {
        hook_calls.push_back((call.size == 0 ? "release " : "alloc ") + call.tag);
    }

    EXPECT_EQ(hook_calls, (std::vector<std::string>{"alloc new", "release new"}));
    EXPECT_EQ(released_first, TrugUtil::nil_value());
    EXPECT_EQ(released_second, TrugUtil::nil_value());
    EXPECT_EQ(released_third, TrugUtil::nil_value());
    EXPECT_EQ(released_word, 0);
    EXPECT_EQ(TrugUtil::value_singletons[1]->reference_count(), 1);
    // Running a hook again is harmless.
    release_value_globals();
    EXPECT_EQ(released_first, TrugUtil::nil_value());
}

void report_destroyed(const Value* value) {
    const char* const names[] = {"nil", "true", "false"};
    for (int i = 0; i < 3; ++i) {
        if (value == TrugUtil::value_singletons[i]) {
            fprintf(stderr, "destroyed %s\n", names[i]);
            return;
        }
    }
    fprintf(stderr, "destroyed something else\n");
}

// Every destructor run is reported, so a second destruction by the
// compiler's exit-time code would show up as a further line.
TEST(ExitPath, SingletonsAreDestroyedOnceEachFalseTrueNil) {
    EXPECT_EXIT(
        {
            TrugUtil::set_value_destroy_observer(report_destroyed);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "^destroyed false\ndestroyed true\ndestroyed nil\n$");
}

}  // namespace
