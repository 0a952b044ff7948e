/* getifaddrs of a host with two IPoIB ports, ib0 and ib1, besides its own
 * interfaces. An IPoIB link-layer address is 20 bytes: flags and the queue
 * pair number, then the port's GID. The two ports share their first 8 bytes
 * (same queue pair number, the GIDs' common link-local prefix) and differ
 * only in the GUID at the end. */
#define _GNU_SOURCE
#include <net/if.h>
#include <net/if_arp.h>
#include <netpacket/packet.h>
#include <stddef.h>
#include <string.h>
#include <sys/socket.h>

#include "system_getifaddrs.h"

enum { kPorts = 2, kIpoibAddressLength = 20 };

/* A link-layer address with room for 20 bytes after the fixed fields, as the
 * C library stores it for such interfaces. */
struct long_link_address {
    struct sockaddr_ll link;
    unsigned char room[kIpoibAddressLength];
};

static struct ifaddrs ports[kPorts];
static struct long_link_address addresses[kPorts];
static char names[kPorts][IFNAMSIZ] = {"ib0", "ib1"};

static const unsigned char port_address[kPorts][kIpoibAddressLength] = {
    {0x00, 0x00, 0x00, 0x48, 0xfe, 0x80, 0x00, 0x00, 0x00, 0x00,
     0x00, 0x00, 0x00, 0x02, 0xc9, 0x03, 0x00, 0xa1, 0xb2, 0x01},
    {0x00, 0x00, 0x00, 0x48, 0xfe, 0x80, 0x00, 0x00, 0x00, 0x00,
     0x00, 0x00, 0x00, 0x02, 0xc9, 0x03, 0x00, 0xa1, 0xb2, 0x02},
};

static struct ifaddrs *make_ports(void) {
    for (int i = 0; i < kPorts; ++i) {
        struct long_link_address *address = &addresses[i];
        memset(address, 0, sizeof *address);
        address->link.sll_family = AF_PACKET;
        address->link.sll_ifindex = 100 + i;
        address->link.sll_hatype = ARPHRD_INFINIBAND;
        address->link.sll_halen = kIpoibAddressLength;
        memcpy((unsigned char *)address + offsetof(struct sockaddr_ll, sll_addr), port_address[i],
               kIpoibAddressLength);
        memset(&ports[i], 0, sizeof ports[i]);
        ports[i].ifa_next = i + 1 < kPorts ? &ports[i + 1] : NULL;
        ports[i].ifa_name = names[i];
        ports[i].ifa_flags = IFF_UP | IFF_BROADCAST | IFF_RUNNING | IFF_MULTICAST;
        ports[i].ifa_addr = (struct sockaddr *)address;
    }
    return ports;
}

int getifaddrs(struct ifaddrs **list) {
    const int result = system_getifaddrs(list);
    if (result != 0) return result;
    struct ifaddrs **tail = list;
    while (*tail != NULL) tail = &(*tail)->ifa_next;
    *tail = make_ports();
    return 0;
}

/* The ports are not the C library's to free; they end its list. */
void freeifaddrs(struct ifaddrs *list) {
    static void (*system_freeifaddrs)(struct ifaddrs *);
    if (system_freeifaddrs == NULL) {
        system_freeifaddrs = (void (*)(struct ifaddrs *))dlsym(RTLD_NEXT, "freeifaddrs");
        if (system_freeifaddrs == NULL) return;
    }
    if (list != NULL && list != ports) system_freeifaddrs(list);
}
