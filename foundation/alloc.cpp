#include "foundation/alloc.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

AllocHook alloc_hook = default_alloc_hook;
uint64_t alloc_hook_user = 0;
int32_t live_count = 0;

constexpr size_t kFormatBufferSize = 2048;

void count_block(const void* block) {
    if (block) ++live_count;
}

}  // namespace

void* default_alloc_hook(void* block, size_t size, const char*, uint64_t) {
    if (size == 0) {
        free(block);
        return nullptr;
    }
    return realloc(block, size);
}

void set_alloc_hook(AllocHook hook, uint64_t user) {
    alloc_hook = hook ? hook : default_alloc_hook;
    alloc_hook_user = user;
}

void* lib_malloc(size_t size) { return alloc_hook(nullptr, size, "", alloc_hook_user); }

void* lib_calloc(size_t count, size_t size) {
    // A product that wraps around would hand out a block smaller than asked.
    if (size != 0 && count > SIZE_MAX / size) return nullptr;
    void* block = alloc_hook(nullptr, count * size, "", alloc_hook_user);
    if (block) memset(block, 0, count * size);
    return block;
}

void* lib_realloc(void* block, size_t size) { return alloc_hook(block, size, "", alloc_hook_user); }

void lib_free(void* block) { alloc_hook(block, 0, "", alloc_hook_user); }

void* lib_malloc_tagged(size_t size, const char* tag) {
    return alloc_hook(nullptr, size, tag, alloc_hook_user);
}

void lib_free_tagged(void* block, const char* tag) { alloc_hook(block, 0, tag, alloc_hook_user); }

char* lib_strdup_tagged(const char* text, const char* tag) {
    if (!text) return nullptr;
    size_t size = strlen(text) + 1;
    char* copy = static_cast<char*>(alloc_hook(nullptr, size, tag, alloc_hook_user));
    if (copy) memcpy(copy, text, size);
    return copy;
}

void* counted_malloc(size_t size) {
    void* block = lib_malloc(size);
    count_block(block);
    return block;
}

void* counted_calloc(size_t count, size_t size) {
    void* block = lib_calloc(count, size);
    count_block(block);
    return block;
}

void* counted_realloc(void* block, size_t size) {
    void* result = lib_realloc(block, size);
    // A resize keeps the block's one count, wherever it moved to.
    if (!block) count_block(result);
    return result;
}

void counted_free(void* block) {
    if (!block) return;
    --live_count;
    lib_free(block);
}

char* counted_strdup(const char* text, const char* fallback) {
    // The empty tag is what lib_malloc hands the hook.
    char* copy = lib_strdup_tagged(text ? text : fallback, "");
    count_block(copy);
    return copy;
}

char* format_new_string(const char* format, ...) {
    char text[kFormatBufferSize];
    va_list arguments;
    va_start(arguments, format);
    format_bounded_v(text, sizeof text, format, arguments);
    va_end(arguments);
    return counted_strdup(text, nullptr);
}

uint32_t format_bounded_v(char* buffer, size_t size, const char* format, va_list arguments) {
    buffer[0] = '\0';
    vsnprintf(buffer, size, format, arguments);
    buffer[size - 1] = '\0';
    return static_cast<uint32_t>(strlen(buffer));
}

PkvErrorCode free_string_array(char*** reference, int32_t count) {
    if (!reference) return PKV_ERR_FREE_NULL;
    if (count < 0) return PKV_ERR_NEGATIVE_COUNT;
    char** array = *reference;
    if (!array) return PKV_OK;
    for (int32_t i = 0; i < count; ++i) {
        counted_free(array[i]);
        array[i] = nullptr;
    }
    counted_free(array);
    *reference = nullptr;
    return PKV_OK;
}

StringTriple* copy_string_triple(const StringTriple* source) {
    if (!source) return nullptr;
    auto* copy = static_cast<StringTriple*>(lib_malloc(sizeof(StringTriple)));
    if (!copy) return nullptr;
    count_block(copy);
    copy->first = counted_strdup(source->first, nullptr);
    copy->second = counted_strdup(source->second, nullptr);
    copy->third = counted_strdup(source->third, nullptr);
    return copy;
}

void free_string_triple(StringTriple** reference) {
    if (!reference || !*reference) return;
    StringTriple* triple = *reference;
    counted_free(triple->first);
    counted_free(triple->second);
    counted_free(triple->third);
    counted_free(triple);
    *reference = nullptr;
}

bool has_live_allocations() { return live_count > 0; }

int32_t live_allocation_count() { return live_count; }

PkvErrorCode reset_allocation_check() {
    return has_live_allocations() ? PKV_ERR_MEMORY_ALLOCATED : PKV_OK;
}
