#include "foundation/entry_lock.h"

#include <atomic>
#include <thread>

#include "foundation/log.h"
#include "platform/lock.h"

namespace {

constexpr uint32_t kStartState = TRUG_STATE_INIT_NO | TRUG_STATE_SESSION_NO | TRUG_STATE_CLOUD_NO |
                                 TRUG_STATE_PROVIDER_NO | TRUG_STATE_UNAUTH_NO;

// Bit 0x1 << i is named by entry i; each name is also its log line.
constexpr const char* kStateNames[] = {
    "TRUG_STATE_INIT_DC",      "TRUG_STATE_INIT_YES",    "TRUG_STATE_INIT_NO",
    "TRUG_STATE_SESSION_YES",  "TRUG_STATE_SESSION_NO",  "TRUG_STATE_CLOUD_YES",
    "TRUG_STATE_CLOUD_NO",     "TRUG_STATE_PROVIDER_YES", "TRUG_STATE_PROVIDER_NO",
    "TRUG_STATE_UNAUTH_YES",   "TRUG_STATE_UNAUTH_NO",
};

TrugStateBits trug_state = kStartState;
int32_t trug_lock_disabled = 1;
ClientSubsystem client_subsystem = 0;

platform::LockObject trug_lock;
// 0 not initialised, 1 being initialised, 2 ready: two first entries at once
// must not both initialise the section.
std::atomic<int32_t> trug_lock_ready{0};
// Read by every entering thread before it waits, so it is atomic.
std::atomic<int32_t> trug_lock_held{0};

// Which thread holds the lock, and how many of this thread's entries were
// turned away with 112 and still owe their trug_leave: such a leave must not
// release the holder's lock.
thread_local bool this_thread_holds = false;
thread_local int32_t refused_entries = 0;

void make_lock_ready() {
    int32_t expected = 0;
    if (trug_lock_ready.compare_exchange_strong(expected, 1)) {
        platform::lock_ops.init(&trug_lock);
        trug_lock_ready.store(2);
        return;
    }
    while (trug_lock_ready.load() != 2) {
        std::this_thread::yield();
    }
}

TrugStateBits required_mask(TrugStateBits required) {
    TrugStateBits mask = required;
    if (mask & TRUG_STATE_INIT_DC) {
        mask &= ~TRUG_STATE_INIT_DC;
    } else if ((mask & (TRUG_STATE_INIT_YES | TRUG_STATE_INIT_NO)) == 0) {
        mask |= TRUG_STATE_INIT_YES;
    }
    if (mask & (TRUG_STATE_CLOUD_YES | TRUG_STATE_PROVIDER_YES)) {
        mask |= TRUG_STATE_SESSION_YES;
    }
    if (mask & TRUG_STATE_UNAUTH_YES) {
        mask &= ~TRUG_STATE_UNAUTH_YES;
    } else if ((mask & TRUG_STATE_SESSION_YES) && (trug_state & TRUG_STATE_CLOUD_YES)) {
        mask |= TRUG_STATE_UNAUTH_NO;
    }
    return mask;
}

}  // namespace

TrugStatus trug_enter(uint32_t function_id, TrugStateBits required) {
    const int id = static_cast<int>(function_id);
    if (trug_lock_disabled == 0) {
        if (trug_lock_held.load() != 0) {
            ++refused_entries;
            return TRUG_ERR_BUSY;
        }
        make_lock_ready();
        platform::lock_ops.acquire(&trug_lock);
        trug_lock_held.store(1);
        this_thread_holds = true;
    }
    const TrugStateBits mask = required_mask(required);
    const TrugStateBits missing = mask & ~trug_state;
    if (missing == 0) {
        log_debug("%d has acquired the mutex and is now executing", id);
        return TRUG_OK;
    }
    log_error("%d failed due to TRUG being in an unexpected state for this function", id);
    log_error("Missing states: ");
    for (unsigned bit = 0; bit < sizeof kStateNames / sizeof kStateNames[0]; ++bit) {
        if (missing & (1u << bit)) {
            log_error(kStateNames[bit]);
        }
    }
    return TRUG_ERR_WRONG_STATE;
}

TrugStatus trug_leave(uint32_t function_id, int32_t result) {
    if (trug_lock_disabled != 0) {
        return result;
    }
    log_debug("%d is finished and is releasing the mutex", static_cast<int>(function_id));
    if (refused_entries > 0) {
        --refused_entries;  // this entry never took the lock
        return result;
    }
    if (this_thread_holds && trug_lock_held.load() != 0) {
        this_thread_holds = false;
        trug_lock_held.store(0);
        platform::lock_ops.release(&trug_lock);
        return result;
    }
    log_warning("trug_leave called more than once for a given trug_enter");
    return TRUG_ERR_BUSY;
}

TrugStatus get_client_subsystem(ClientSubsystem* out) {
    const TrugStatus status = trug_enter(1, 0);
    if (out == nullptr) {
        return trug_leave(1, TRUG_ERR_NULL_OUT);
    }
    *out = status == TRUG_OK ? client_subsystem : 0;
    return trug_leave(1, status);
}

const char* client_subsystem_name(ClientSubsystem code) {
    switch (code) {
        case 0: return "PKV";
        case 1: return "RZN";
        case 2: return "TRUG";
        case 3: return "LegacyPKV";
        case 4: return "LegacyRZN";
        default: return "UnkownSubsytem";
    }
}

void set_trug_state(TrugStateBits state) { trug_state = state; }

void set_trug_lock_disabled(int32_t disabled) { trug_lock_disabled = disabled; }

bool trug_lock_is_held() { return trug_lock_held.load() != 0; }
