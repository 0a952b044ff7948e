// The entry lock and state check of functions that report a TrugStatus.
//
// Every trug_enter is followed by exactly one trug_leave with the same id,
// whatever trug_enter answered.
#pragma once

#include <cstdint>

#include "foundation/trug_status.h"

using TrugStateBits = uint32_t;

enum : TrugStateBits {
    TRUG_STATE_INIT_DC = 0x1,
    TRUG_STATE_INIT_YES = 0x2,
    TRUG_STATE_INIT_NO = 0x4,
    TRUG_STATE_SESSION_YES = 0x8,
    TRUG_STATE_SESSION_NO = 0x10,
    TRUG_STATE_CLOUD_YES = 0x20,
    TRUG_STATE_CLOUD_NO = 0x40,
    TRUG_STATE_PROVIDER_YES = 0x80,
    TRUG_STATE_PROVIDER_NO = 0x100,
    TRUG_STATE_UNAUTH_YES = 0x200,
    TRUG_STATE_UNAUTH_NO = 0x400,
};

using ClientSubsystem = int32_t;

// Takes the entry lock (unless it is switched off) and checks the state:
// 0, 112 when the lock is already held, 225 when a required state is missing
// (the lock then stays held until the matching trug_leave).
TrugStatus trug_enter(uint32_t function_id, TrugStateBits required);
// Releases the lock taken by this thread's trug_enter; answers `result`, or
// 112 when there is nothing to release.
TrugStatus trug_leave(uint32_t function_id, int32_t result);

TrugStatus get_client_subsystem(ClientSubsystem* out);
// "PKV", "RZN", "TRUG", "LegacyPKV", "LegacyRZN", else "UnkownSubsytem".
const char* client_subsystem_name(ClientSubsystem code);

// Nothing in the program calls these; tests and embedding applications may.
void set_trug_state(TrugStateBits state);
void set_trug_lock_disabled(int32_t disabled);
bool trug_lock_is_held();
