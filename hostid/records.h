// Growing a counted HostIdRecord array one record at a time.
#pragma once

#include <cstdint>

#include "hostid/hostid.h"

// Grows *list to hold count + 1 records and answers the new last one,
// cleared; null when memory is short (the list is then as it was). The
// caller raises the count only once the record is complete, so a failure
// never leaves a count that claims a half-made record.
HostIdRecord* next_record_slot(HostIdRecord** list, uint32_t count);
// Releases the texts of one record and clears them.
void release_record_texts(HostIdRecord* record);
