#include "tests/unit/hostid/fakes.h"

#include <cstring>

namespace {

FakeProvider* provider = nullptr;
FakeAdapters adapters_state;
char job_token;

HipJob* fake_job() { return reinterpret_cast<HipJob*>(&job_token); }

int32_t new_job(HipJob*, HipCallback, HipJobBlock*, HipJob** out) {
    if (!provider->make_job) return -1;
    ++provider->jobs_made;
    *out = fake_job();
    return 0;
}

void free_job(HipJob* job) {
    if (job == fake_job()) ++provider->jobs_freed;
}

int32_t attribute_index() {
    // The attribute last set; the composite sources set it on every job.
    return provider->attributes.empty() || provider->attributes.back() == 0 ? 0 : 1;
}

int32_t set_attribute(HipJob*, int32_t attribute, int32_t value) {
    ++provider->calls;
    if (attribute == 203) provider->attributes.push_back(value);
    return 0;
}

int32_t set_components(HipJob*, const int32_t* types, int32_t count) {
    ++provider->calls;
    provider->components.assign(types, types + count);
    return provider->components_result;
}

int32_t get_hostid(HipJob*, int32_t type, char text[kHipTextSize]) {
    ++provider->calls;
    provider->types_asked.push_back(type);
    if (type == provider->fail_type) {
        int asked = 0;
        for (int32_t t : provider->types_asked) asked += t == type;
        if (asked >= provider->fail_from) return -1;
    }
    std::string answer;
    if (type == 31) answer = provider->composites[attribute_index()];
    if (type == -1) answer = provider->defaults[attribute_index()];
    if (type == 2) answer = provider->alias ? provider->alias : provider->defaults[attribute_index()];
    strncpy(text, answer.c_str(), kHipTextSize - 1);
    text[kHipTextSize - 1] = '\0';
    return 0;
}

ProviderHostIdRecord* alloc_record() {
    ++provider->calls;
    return nullptr;
}

void free_list(HipJob*, ProviderHostIdRecord*) { ++provider->calls; }

const ProviderDispatchTable kFakeTable = {free_list,     free_job,     get_hostid,     new_job,
                                          set_attribute, alloc_record, set_components};

uint32_t get_adapters_info(void* block, uint32_t* size) {
    FakeAdapters& fake = adapters_state;
    fake.sizes_offered.push_back(*size);
    const bool first = fake.sizes_offered.size() == 1;
    if (!first && fake.second_answer != 0) return fake.second_answer;
    if (fake.adapters.empty()) return platform::kAdapterNoData;
    const uint32_t needed = static_cast<uint32_t>(fake.adapters.size()) * platform::kAdapterEntrySize;
    if ((first && fake.overflow_first) || *size < needed) {
        *size = needed;
        return platform::kAdapterBufferOverflow;
    }
    auto* entries = static_cast<platform::AdapterEntry*>(block);
    for (size_t i = 0; i < fake.adapters.size(); ++i) {
        platform::AdapterEntry& entry = entries[i];
        memset(&entry, 0, sizeof entry);
        const FakeAdapter& a = fake.adapters[i];
        strncpy(entry.name, a.name.c_str(), sizeof entry.name - 1);
        strncpy(entry.description, a.description.c_str(), sizeof entry.description - 1);
        entry.address_length = static_cast<uint32_t>(a.address.size());
        if (!a.address.empty()) memcpy(entry.address, a.address.data(), a.address.size());
        entry.next = i + 1 < fake.adapters.size() ? &entries[i + 1] : nullptr;
    }
    return platform::kAdapterOk;
}

}  // namespace

ScopedFakeProvider::ScopedFakeProvider() : saved_(current_provider_dispatch()) {
    provider = &state_;
    use_provider_dispatch(&kFakeTable);
}

ScopedFakeProvider::~ScopedFakeProvider() {
    use_provider_dispatch(saved_);
    provider = nullptr;
}

ScopedFakeAdapters::ScopedFakeAdapters(std::vector<FakeAdapter> adapters)
    : ops_(platform::adapter_ops) {
    adapters_state = FakeAdapters{};
    adapters_state.adapters = std::move(adapters);
    ops_->get_adapters_info = get_adapters_info;
}

FakeAdapters* ScopedFakeAdapters::operator->() { return &adapters_state; }
