// Cloud detection probes: 0 when the cloud is present, else -10102 (or
// -10103 on the first probe whose request failed). Each probes once per
// process and keeps its verdict.
#pragma once

using CloudVerdict = int;  // -1 not yet probed, 1 yes, 0 no

int probe_azure();
int probe_aws();
int probe_google();
