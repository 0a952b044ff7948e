#include "tool/random_mac.h"

// The registry reads come later; until then no adapter is reported as
// randomised and every interface state is undetermined.
void print_random_mac_warning(const char*) {}

int query_random_mac_state(const char*) { return 2; }
