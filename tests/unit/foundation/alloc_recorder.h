// Installs an allocation hook that records every call and can refuse
// allocations; puts the default hook back afterwards.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/alloc.h"

struct AllocCall {
    bool had_block;
    size_t size;  // 0: a release
    std::string tag;
};

class AllocRecorder {
public:
    AllocRecorder() {
        active() = this;
        set_alloc_hook(hook, 0);
    }
    ~AllocRecorder() {
        set_alloc_hook(nullptr, 0);
        active() = nullptr;
    }
    AllocRecorder(const AllocRecorder&) = delete;
    AllocRecorder& operator=(const AllocRecorder&) = delete;

    std::vector<AllocCall> calls;
    // Answers true for an allocation that is to fail.
    std::function<bool(size_t size, const char* tag)> refuse;

    std::vector<AllocCall> releases() const {
        std::vector<AllocCall> out;
        for (const AllocCall& call : calls) {
            if (call.size == 0) out.push_back(call);
        }
        return out;
    }

private:
    static AllocRecorder*& active() {
        static AllocRecorder* recorder = nullptr;
        return recorder;
    }
    static void* hook(void* block, size_t size, const char* tag, uint64_t user) {
        AllocRecorder* self = active();
        self->calls.push_back({block != nullptr, size, tag});
        if (size != 0 && self->refuse && self->refuse(size, tag)) return nullptr;
        return default_alloc_hook(block, size, tag, user);
    }
};
