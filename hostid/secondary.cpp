#include "hostid/sources.h"

// The provider's secondary text is not fetched yet: no IDs.
PkvErrorCode secondary_composite_strings(char***, uint32_t*, int32_t) {
    return PKV_ERR_HOSTID_RETRIEVAL;
}
