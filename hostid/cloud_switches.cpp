#include "hostid/hostid.h"
#include "hostid/sources.h"

CloudTestMode cloud_test_mode = CLOUD_TEST_NONE;
int32_t cloud_forced = 0;

// Nothing sets the mode back to none: a test mode lasts for the process.
void set_cloud_test_azure() { cloud_test_mode = CLOUD_TEST_AZURE; }
void set_cloud_test_aws() { cloud_test_mode = CLOUD_TEST_AWS; }
void set_cloud_test_google() { cloud_test_mode = CLOUD_TEST_GOOGLE; }
void set_cloud_forced(int32_t on) { cloud_forced = on; }
