#include "tool/print.h"

#include <cstdio>

#include "tool/random_mac.h"

bool output_formatted = true;

namespace {

constexpr int kMacIndent = 24;

bool request_succeeded(const HostIdRecord* list, PkvErrorCode result) {
    return list != nullptr && result == 0;
}

// The plain form lists every value handed back, whatever the result.
void print_plain(const HostIdRecord* list, uint32_t count) {
    if (list == nullptr) return;
    for (uint32_t i = 0; i < count; ++i) printf("%s\n", list[i].value);
}

void release(HostIdRecord** list, uint32_t count) {
    pkv_free_hostid_list(list, static_cast<int32_t>(count));
}

}  // namespace

void print_usage(const char* program) {
    printf("Usage: %s [OPTION]\n", program);
    printf("Prints Vendrik Software Licensing Common HostIDs.\n");
    printf("    -h -help       prints this Usage statement, then exits\n");
    printf("    -v             prints this application's version, then exits\n");
    printf("Mutually-exclusive flags. Priority order is order shown below. Will ONLY do one of the below\n");
    printf("    -allids        prints all Common HostIDs available on the system\n");
    printf("    -cloud         prints only the cloud hostid(s) if the system is a cloud based system\n");
    printf("    -composite2    prints only the secondary composite hostid(s) \n");
    printf("  (none of above)  prints only cloud hostid(s), if a cloud based system, else prints only\n");
    printf("                   composite hostid(s)\n");
    printf("                   \n");
    printf("Modifier flags. These flags alter the behavior of the above mutually-exclusive flags.\n");
    printf("    -allcomposite  modifies -allids and (none of above)\n");
    printf("                   prints all COMPOSITE hostid(s) available on the system\n");
    printf("                   (secondary and primary) instead of just primary\n");
    printf("    -nocloud       modifies -allids and (none of above)\n");
    printf("                   skips the cloud hostid(s) for 'allids', and for '(none)', just prints\n");
    printf("                   the composites without attempting the cloud hostid(s) check.\n");
    printf("    -nopause       modifies all flags.\n");
    printf("                   does not pause for 'Enter key press to continue' \n");
    printf("    -noformat      modifies all flags.\n");
    printf("                   prints the hostid(s) as a simple list, separated by newlines,\n");
    printf("                   with no formatting info\n");
}

void print_hostid_entry(const HostIdRecord* record) {
    printf("  %s ", record->value);
    if (record->label != nullptr) printf("- %s\n", record->label);
    if (record->mac[0] == '\0') return;
    if (record->adapter_name != nullptr) print_random_mac_warning(record->adapter_name);
    printf("%*s (MAC : %s)\n", kMacIndent, " ", record->mac);
}

int print_cloud_hostids(const char* host) {
    if (output_formatted) {
        printf("\nQuerying for cloud HostID. This may take several seconds to complete.\n");
        // On a pipe or a file stdout is fully buffered: the line has to be out
        // before the probes start to wait.
        fflush(stdout);
    }
    HostIdRecord* list = nullptr;
    uint32_t count = 0;
    const PkvErrorCode result = pkv_get_hostid_list(HOSTID_TYPE_CLOUD, 0, &list, &count);
    const bool found = request_succeeded(list, result);
    if (!output_formatted) {
        print_plain(list, count);
    } else {
        printf("\nCloud HostID Value(s):\n\n");
        if (found) {
            for (uint32_t i = 0; i < count; ++i) print_hostid_entry(&list[i]);
        } else if (result == PKV_ERR_NOT_CLOUD) {
            printf("  This host \"%s\" is not on a cloud environment.\n", host);
        } else if (result != 0) {
            printf("  The Vendrik Software Licensing Cloud HostID could not be retrieved for this host "
                   "\"%s\".\n",
                   host);
        }
        printf("\n");
    }
    release(&list, count);
    return found ? 1 : 0;
}

void print_composite_hostids(const char* host, int32_t all_composite) {
    HostIdRecord* list = nullptr;
    uint32_t count = 0;
    const PkvErrorCode result =
        pkv_get_hostid_list(HOSTID_TYPE_COMPOSITE, all_composite != 0 ? 1 : 0, &list, &count);
    if (!output_formatted) {
        print_plain(list, count);
    } else {
        if (request_succeeded(list, result)) {
            printf("\nComposite HostID Value(s):\n\n");
            printf("  Multiple composite hostids (CIDs) indicate you have multiple network adapters.\n"
                   "  You should select the first CID or the most appropriate CID based on the network\n"
                   "  adapter which is currently active. The Vendrik Software Licensing CIDs \n"
                   "  for this host \"%s\" are:\n\n",
                   host);
            for (uint32_t i = 0; i < count; ++i) print_hostid_entry(&list[i]);
        } else {
            printf("  There is no Vendrik Software Licensing Composite HostID for this host \"%s\".\n",
                   host);
        }
        printf("\n");
    }
    release(&list, count);
}

void print_hostid_list(HostIdType type, int32_t flag, const char* title, const char* host) {
    HostIdRecord* list = nullptr;
    uint32_t count = 0;
    const PkvErrorCode result = pkv_get_hostid_list(type, flag, &list, &count);
    if (!output_formatted) {
        print_plain(list, count);
    } else {
        printf("\n%s Value(s):\n\n", title);
        if (request_succeeded(list, result) && count > 0) {
            for (uint32_t i = 0; i < count; ++i) {
                print_hostid_entry(&list[i]);
                printf("\n");
            }
        } else {
            printf("  There is no Vendrik Software Licensing %s for this host \"%s\".\n", title, host);
        }
        printf("\n");
    }
    release(&list, count);
}
