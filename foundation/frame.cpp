#include "foundation/frame.h"

#include "foundation/alloc.h"
#include "foundation/trug_status.h"

namespace {

PkvStateFlags pkv_state = 0x2 | 0x8;
PkvErrorCode pkv_frame_result = PKV_OK;
bool pkv_in_call = false;
bool pkv_trace_enabled = false;
TraceSink trace_sink = nullptr;
int32_t note_enabled = 0;

constexpr size_t kTraceLineSize = 1024;

}  // namespace

PkvErrorCode pkv_enter(uint32_t function_id, PkvStateFlags required) {
    if (pkv_trace_enabled) trace_log("Entering PKV function %d", static_cast<int>(function_id));
    if (pkv_in_call) {
        // Goes to the sink even with tracing off: a nested call is a caller bug.
        trace_log("recursive call to %d", static_cast<int>(function_id));
        return PKV_ERR_RECURSIVE;
    }
    pkv_in_call = true;
    if ((pkv_state & required) == required) return pkv_frame_result;
    // Reported by what was required, not by what is missing.
    if (required & 0x1) return PKV_ERR_SERVER_NOT_CONNECTED;
    if (required & 0x2) return PKV_ERR_BEFORE_CONNECT;
    return PKV_ERR_CLOUD_MODE_ONLY;
}

PkvErrorCode pkv_leave(uint32_t function_id, int32_t result) {
    if (pkv_trace_enabled) {
        trace_log("Leaving PKV function %d with %d", static_cast<int>(function_id), result);
    }
    // A refused nested call must not end the call that is still running.
    if (result != PKV_ERR_RECURSIVE) pkv_in_call = false;
    return result;
}

bool pkv_is_in_call() { return pkv_in_call; }

void trace_log_v(const char* format, va_list arguments) {
    if (!trace_sink) return;
    char line[kTraceLineSize];
    format_bounded_v(line, sizeof line, format, arguments);
    trace_sink(line);
}

void trace_log(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    trace_log_v(format, arguments);
    va_end(arguments);
}

void log_note(const char* format, ...) {
    if (note_enabled == 0 || !trace_sink) return;
    va_list arguments;
    va_start(arguments, format);
    trace_log_v(format, arguments);
    va_end(arguments);
}

int32_t get_note_flag(int32_t* out) {
    if (!out) return TRUG_ERR_NULL_OUT;
    *out = note_enabled;
    return TRUG_OK;
}

void set_trace_sink(TraceSink sink) { trace_sink = sink; }
void set_pkv_trace_enabled(bool on) { pkv_trace_enabled = on; }
void set_note_enabled(int32_t on) { note_enabled = on; }
void set_pkv_state(PkvStateFlags state) { pkv_state = state; }
