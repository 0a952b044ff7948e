// Fakes for the host-ID tests: a scripted provider behind provider_dispatch
// and scripted adapters behind platform::adapter_ops.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "hostid/provider_dispatch.h"
#include "platform/adapters.h"
#include "platform/seam.h"

struct FakeProvider {
    bool make_job = true;
    int32_t components_result = 0;
    // Texts by attribute 203 (index 0 or 1); type 2 answers `alias` when set.
    std::string defaults[2];
    std::string composites[2];
    const char* alias = nullptr;
    int32_t fail_type = 0;  // this host-ID type answers -1 (0: none fails)
    int fail_from = 1;      // ... from its fail_from-th request on

    int jobs_made = 0;
    int jobs_freed = 0;
    int calls = 0;  // every table call but new_job and free_job
    std::vector<int32_t> attributes;  // 203 values, in order
    std::vector<int32_t> types_asked;
    std::vector<int32_t> components;
};

// Installs a FakeProvider for the guard's lifetime.
class ScopedFakeProvider {
public:
    ScopedFakeProvider();
    ~ScopedFakeProvider();
    FakeProvider* operator->() { return &state_; }

private:
    const ProviderDispatchTable* saved_;
    FakeProvider state_;
};

struct FakeAdapter {
    std::string name;
    std::string description;
    std::vector<uint8_t> address;
};

struct FakeAdapters {
    std::vector<FakeAdapter> adapters;
    bool overflow_first = false;  // the first call answers 111 whatever the size
    uint32_t second_answer = 0;   // non-zero: the second call fails with it
    std::vector<uint32_t> sizes_offered;
};

class ScopedFakeAdapters {
public:
    explicit ScopedFakeAdapters(std::vector<FakeAdapter> adapters = {});
    FakeAdapters* operator->();

private:
    platform::ScopedOps<platform::AdapterOps> ops_;
};
