// The library's API result codes and their message texts.
#pragma once

#include <cstdint>

using PkvErrorCode = int32_t;

enum : PkvErrorCode {
    PKV_OK = 0,
    PKV_ERR_SERVER_NOT_CONNECTED = -10004,
    PKV_ERR_FREE_NULL = -10006,
    PKV_ERR_NEGATIVE_COUNT = -10015,
    PKV_ERR_NULL_POINTER = -10017,
    PKV_ERR_JOB_NULL = -10046,
    PKV_ERR_COMPOSITE_INIT = -10057,
    PKV_ERR_HOSTID_RETRIEVAL = -10058,
    PKV_ERR_HOSTID_TYPE = -10063,
    PKV_ERR_BEFORE_CONNECT = -10079,
    PKV_ERR_MEMORY_ALLOCATED = -10095,
    PKV_ERR_NOT_CLOUD = -10102,
    PKV_ERR_CLOUD_ID = -10103,
    PKV_ERR_RECURSIVE = -10118,
    PKV_ERR_CLOUD_MODE_ONLY = -10119,
};

constexpr PkvErrorCode kPkvFirstError = -10001;
constexpr PkvErrorCode kPkvLastError = -10123;

// Error numbers: number = -(code + 8000), so -10001 is 2001.
// Returns the row's text for numbers 2001..2123, null for any other.
const char* error_message_for_code(int32_t number);
