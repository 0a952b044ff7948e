// The library's own text, character and memory operations (ASCII rules:
// only A-Z and a-z have case; bytes are compared as unsigned).
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/localtime.h"

int lib_isalnum(int c);
int lib_isdigit(int c);
int lib_tolower(int c);
int lib_toupper(int c);
uint64_t lib_strlen(const char* text);
void lib_strcpy(char* destination, const char* source);
char* lib_strchr(const char* text, int c);
char* lib_strstr(const char* text, const char* pattern);
// Splits in place; one remembered position per thread.
char* lib_strtok(char* text, const char* delimiters);
void* lib_memchr(const void* block, char value, size_t count);
int lib_memcmp(const void* a, const void* b, size_t count);
void* lib_memcpy(void* destination, const void* source, size_t count);
void* lib_memset(void* destination, int value, size_t count);
int lib_stricmp(const char* a, const char* b);
int lib_strnicmp(const char* a, const char* b, uint64_t n);
int lib_strcmp(const char* a, const char* b);
void lib_strlwr(char* text);
// 0 when the whole source fit, non-zero when it was cut; always terminated.
int lib_strncpy_bounded(char* destination, uint64_t capacity, const char* source);

// Broken-down local time: the platform's calendar fields, all 32-bit signed.
using LibTime = platform::LocalCalendar;
// Seconds since 1970-01-01 00:00:00 UTC, or -1 outside 1970 .. 3001-01-19 07:59:59 UTC.
int64_t lib_mktime(LibTime* time);

// printf into a caller's buffer of `capacity` bytes; see the .cpp for the
// fit rules (-1 when the text is longer than the capacity). Allocates
// nothing. The format is checked against the run-time's own printf.
int format_into(char* buffer, uint64_t capacity, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
