#include "tool/output_check.h"

int exit_code_after_flush(FILE* out, FILE* errors, const char* program, int code) {
    // fflush reports what was still buffered; ferror what an earlier write lost
    // (the Windows run-time writes each printf to a file or pipe at once and
    // only marks the stream, so its fflush has nothing left to fail on).
    const bool lost = fflush(out) != 0 || ferror(out) != 0;
    if (!lost) return code;
    fprintf(errors, "%s: could not write to standard output\n", program);
    return 1;
}
