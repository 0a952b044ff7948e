// Random-MAC warnings read from the registry.
#pragma once

// Prints zero or one warning line for the adapter.
void print_random_mac_warning(const char* adapter_name);
// 1 random MAC on for the interface, 0 off, 2 undetermined.
int query_random_mac_state(const char* adapter_name);
