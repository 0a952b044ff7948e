// Composite and default host IDs: the provider's type-31 and type -1 texts,
// split into one counted text per ID. The i-th default ID names the adapter
// of the i-th composite ID.
#pragma once

#include <cstdint>

#include "foundation/errors.h"

PkvErrorCode composite_hostid_strings(char*** array_out, uint32_t* count_out, int16_t attribute);
PkvErrorCode default_hostid_strings(char*** array_out, uint32_t* count_out, int16_t attribute);
// Fills array_out, made with room for every ID of the text, with a counted
// copy of each (null where memory ran out).
void split_hostid_text(const char* text, char** array_out);
// Blanks separate the provider's IDs; double quotes around an ID are dropped.
constexpr char kHostIdDelimiters[] = " \"";
// The number of IDs in `text`; tokenising overwrites its delimiters.
uint32_t count_hostid_tokens(char* text);
