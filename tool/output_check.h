// The exit code once the output has been handed to the system: a run whose
// output was lost must not look like a success.
#pragma once

#include <cstdio>

// Flushes `out`; when it can't be flushed or an earlier write to it failed,
// prints one line naming `program` to `errors` and returns 1, else `code`.
int exit_code_after_flush(FILE* out, FILE* errors, const char* program, int code);
