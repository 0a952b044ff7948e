#include "foundation/frame.h"
#include "hostid/builder.h"
#include "hostid/hostid.h"

namespace {

constexpr uint32_t kGetHostIdListId = 90;
constexpr uint32_t kFreeHostIdListId = 112;
constexpr PkvStateFlags kGetHostIdListRequires = 0x8;

}  // namespace

PkvErrorCode pkv_get_hostid_list(HostIdType type, int32_t flag, HostIdRecord** list_out,
                                 uint32_t* count_out) {
    PkvErrorCode result = pkv_enter(kGetHostIdListId, kGetHostIdListRequires);
    if (!list_out || !count_out) {
        // A refused nested call keeps its code, so the running call stays marked.
        if (result != PKV_ERR_RECURSIVE) result = PKV_ERR_NULL_POINTER;
    } else {
        *list_out = nullptr;
        *count_out = 0;
        if (result >= 0) result = build_hostid_list(type, flag, list_out, count_out);
    }
    return pkv_leave(kGetHostIdListId, result);
}

PkvErrorCode pkv_free_hostid_list(HostIdRecord** list, int32_t count) {
    PkvErrorCode result = pkv_enter(kFreeHostIdListId, 0);
    if (!list) {
        if (result != PKV_ERR_RECURSIVE) result = PKV_ERR_FREE_NULL;
    } else if (result >= 0) {
        free_hostid_records(*list, count);
        *list = nullptr;
        result = PKV_OK;
    }
    return pkv_leave(kFreeHostIdListId, result);
}
