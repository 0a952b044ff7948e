// The allocation hook and counted allocation.
//
// Every heap block of the library goes through one AllocHook. Blocks that
// reach a caller (host-ID lists and their texts) and the list builders'
// working blocks are "counted": each adds one to the live count until a
// counted release gives it back.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdint>

#include "foundation/errors.h"

// (block, size, tag, user): null block allocates, size 0 releases, else resize.
using AllocHook = void* (*)(void* block, size_t size, const char* tag, uint64_t user);

void* default_alloc_hook(void* block, size_t size, const char* tag, uint64_t user);
// Replaces the hook (null restores the default); for tests and embedders.
void set_alloc_hook(AllocHook hook, uint64_t user);

void* lib_malloc(size_t size);
void* lib_calloc(size_t count, size_t size);
void* lib_realloc(void* block, size_t size);
void lib_free(void* block);
// hook(null, size, tag): objects use "new", released with lib_free_tagged.
void* lib_malloc_tagged(size_t size, const char* tag);
void lib_free_tagged(void* block, const char* tag);
char* lib_strdup_tagged(const char* text, const char* tag);

void* counted_malloc(size_t size);
void* counted_calloc(size_t count, size_t size);
void* counted_realloc(void* block, size_t size);
void counted_free(void* block);
char* counted_strdup(const char* text, const char* fallback);
char* format_new_string(const char* format, ...) __attribute__((format(printf, 1, 2)));
uint32_t format_bounded_v(char* buffer, size_t size, const char* format, va_list arguments)
    __attribute__((format(printf, 3, 0)));
PkvErrorCode free_string_array(char*** reference, int32_t count);

struct StringTriple {
    char* first;
    char* second;
    char* third;
};
StringTriple* copy_string_triple(const StringTriple* source);
void free_string_triple(StringTriple** reference);

bool has_live_allocations();
int32_t live_allocation_count();
PkvErrorCode reset_allocation_check();
