// TrugStatus: the small positive result codes of the foundation layer.
#pragma once

#include <cstdint>

using TrugStatus = int32_t;

enum : TrugStatus {
    TRUG_OK = 0,
    TRUG_ERR_NULL_OUT = 51,
    TRUG_ERR_BAD_ARGUMENT = 52,
    TRUG_ERR_INVALID_VALUE = 54,
    TRUG_ERR_BUSY = 112,
    TRUG_ERR_WRONG_STATE = 225,
};
