// The API frame (pkv_enter / pkv_leave) and the trace channel.
#pragma once

#include <cstdarg>
#include <cstdint>

#include "foundation/errors.h"

using PkvStateFlags = uint32_t;
using TraceSink = void (*)(const char* line);

// First step of every API function: trace, recursion guard, state check.
PkvErrorCode pkv_enter(uint32_t function_id, PkvStateFlags required);
// Last step of every API function; answers `result` unchanged.
PkvErrorCode pkv_leave(uint32_t function_id, int32_t result);

// True while an API call is between its pkv_enter and pkv_leave.
bool pkv_is_in_call();

void trace_log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void trace_log_v(const char* format, va_list arguments) __attribute__((format(printf, 1, 0)));
void log_note(const char* format, ...) __attribute__((format(printf, 1, 2)));
// TrugStatus: 0, or 51 for a null out-pointer.
int32_t get_note_flag(int32_t* out);

// Setters for the frame's switches; nothing in the program calls them, the
// tests and embedding applications may.
void set_trace_sink(TraceSink sink);
void set_pkv_trace_enabled(bool on);
void set_note_enabled(int32_t on);
void set_pkv_state(PkvStateFlags state);
