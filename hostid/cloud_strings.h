// What the host-ID library takes from its cloud side (hostid/cloud/, which
// builds on this folder and not the other way round): the cloud listing's
// texts and labels for the builder, the cloud ID text for vendor records.
#pragma once

#include <cstdint>

#include "foundation/errors.h"

// "<LABEL>=<id>" texts of the cloud the probes found.
PkvErrorCode cloud_hostid_strings(char*** array_out, uint32_t* count_out);
// The display label of such a text, or null.
const char* cloud_label_for_id(const char* text);
// The cloud ID text, borrowed until the next call; null when there is none.
const char* get_cloud_id();
