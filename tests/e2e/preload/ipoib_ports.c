/* getifaddrs of a host with two IPoIB ports, ib0 and ib1, besides its own
 * interfaces. An IPoIB link-layer address is 20 bytes: flags and the queue
 * pair number, then the port's GID. The two ports share their first 8 bytes
 * (same queue pair number, the GIDs' common link-local prefix) and differ
 * only in the GUID at the end. */
#define _GNU_SOURCE
#include <net/if_arp.h>

#include "appended_ports.h"

static struct appended_port *appended_ports(size_t *count) {
    static struct appended_port ports[] = {
        {.name = "ib0", .hatype = ARPHRD_INFINIBAND, .length = 20,
         .address = {0x00, 0x00, 0x00, 0x48, 0xfe, 0x80, 0x00, 0x00, 0x00, 0x00,
                     0x00, 0x00, 0x00, 0x02, 0xc9, 0x03, 0x00, 0xa1, 0xb2, 0x01}},
        {.name = "ib1", .hatype = ARPHRD_INFINIBAND, .length = 20,
         .address = {0x00, 0x00, 0x00, 0x48, 0xfe, 0x80, 0x00, 0x00, 0x00, 0x00,
                     0x00, 0x00, 0x00, 0x02, 0xc9, 0x03, 0x00, 0xa1, 0xb2, 0x02}},
    };
    *count = sizeof ports / sizeof ports[0];
    return ports;
}
