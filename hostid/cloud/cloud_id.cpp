#include "hostid/cloud/cloud_id.h"

// No cloud ID is cached yet, so there is nothing to release.
void clear_cloud_id_cache() {}
