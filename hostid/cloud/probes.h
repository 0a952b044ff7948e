// Cloud detection probes: 0 when the cloud is present, else -10102 (or
// -10103 on the first probe whose request failed). Each probes once per
// process and keeps its verdict (hostid/cloud/cloud_state.h).
#pragma once

int probe_azure();
int probe_aws();
int probe_google();

// 1 when the text has the shape of an AWS instance ID: 10 to 40 characters,
// a letter, "-", then letters and digits.
int is_aws_instance_id(const char* text);
