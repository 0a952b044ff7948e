/* getifaddrs and freeifaddrs of a stand-in that lists interfaces of its own
 * after the C library's. The including file defines appended_ports(): the
 * interfaces to add, in order, each with its link-layer address. */
#pragma once
#include <net/if.h>
#include <netpacket/packet.h>
#include <stddef.h>
#include <string.h>
#include <sys/socket.h>

#include "system_getifaddrs.h"

enum { kMostPorts = 4, kLongestLinkAddress = 32 };

struct appended_port {
    const char *name;
    unsigned short hatype;
    unsigned char length;
    unsigned char address[kLongestLinkAddress];
};

static const struct appended_port *appended_ports(size_t *count);

/* A link-layer address with room after the fixed fields, as the C library
 * stores an address longer than sll_addr. */
struct link_address {
    struct sockaddr_ll link;
    unsigned char room[kLongestLinkAddress];
};

static struct ifaddrs port_items[kMostPorts];
static struct link_address port_addresses[kMostPorts];
static char port_names[kMostPorts][IFNAMSIZ];

static struct ifaddrs *make_ports(void) {
    size_t count = 0;
    const struct appended_port *ports = appended_ports(&count);
    if (count > kMostPorts) count = kMostPorts;
    if (count == 0) return NULL;
    for (size_t i = 0; i < count; ++i) {
        struct link_address *address = &port_addresses[i];
        memset(address, 0, sizeof *address);
        address->link.sll_family = AF_PACKET;
        address->link.sll_ifindex = 100 + (int)i;
        address->link.sll_hatype = ports[i].hatype;
        address->link.sll_halen = ports[i].length;
        memcpy((unsigned char *)address + offsetof(struct sockaddr_ll, sll_addr), ports[i].address,
               ports[i].length);
        strncpy(port_names[i], ports[i].name, IFNAMSIZ - 1);
        memset(&port_items[i], 0, sizeof port_items[i]);
        port_items[i].ifa_next = i + 1 < count ? &port_items[i + 1] : NULL;
        port_items[i].ifa_name = port_names[i];
        port_items[i].ifa_flags = IFF_UP | IFF_BROADCAST | IFF_RUNNING | IFF_MULTICAST;
        port_items[i].ifa_addr = (struct sockaddr *)address;
    }
    return port_items;
}

int getifaddrs(struct ifaddrs **list) {
    const int result = system_getifaddrs(list);
    if (result != 0) return result;
    struct ifaddrs **tail = list;
    while (*tail != NULL) tail = &(*tail)->ifa_next;
    *tail = make_ports();
    return 0;
}

/* The ports are not the C library's to free; they end its list, or are all
 * of it when it had none. */
void freeifaddrs(struct ifaddrs *list) {
    static void (*system_freeifaddrs)(struct ifaddrs *);
    if (system_freeifaddrs == NULL) {
        system_freeifaddrs = (void (*)(struct ifaddrs *))dlsym(RTLD_NEXT, "freeifaddrs");
        if (system_freeifaddrs == NULL) return;
    }
    if (list != NULL && list != port_items) system_freeifaddrs(list);
}
