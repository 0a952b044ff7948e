/* getifaddrs and freeifaddrs of a stand-in that lists interfaces of its own
 * after the C library's. The including file defines appended_ports(): its
 * table of interfaces, in order, each with its link-layer address; the list
 * items are built in the table's own entries. */
#pragma once
#include <net/if.h>
#include <netpacket/packet.h>
#include <stddef.h>
#include <string.h>
#include <sys/socket.h>

#include "system_getifaddrs.h"

enum { kLongestLinkAddress = 32 };

struct appended_port {
    char name[IFNAMSIZ];
    unsigned short hatype;
    unsigned char length;
    unsigned char address[kLongestLinkAddress];
    /* Filled in by getifaddrs. The link-layer address has room after
     * sll_addr, as the C library stores an address longer than that. */
    struct ifaddrs item;
    struct {
        struct sockaddr_ll link;
        unsigned char room[kLongestLinkAddress];
    } link_address;
};

static struct appended_port *appended_ports(size_t *count);

static struct ifaddrs *make_ports(void) {
    size_t count = 0;
    struct appended_port *ports = appended_ports(&count);
    for (size_t i = 0; i < count; ++i) {
        struct appended_port *port = &ports[i];
        memset(&port->link_address, 0, sizeof port->link_address);
        port->link_address.link.sll_family = AF_PACKET;
        port->link_address.link.sll_ifindex = 100 + (int)i;
        port->link_address.link.sll_hatype = port->hatype;
        port->link_address.link.sll_halen = port->length;
        memcpy((unsigned char *)&port->link_address + offsetof(struct sockaddr_ll, sll_addr),
               port->address, port->length);
        memset(&port->item, 0, sizeof port->item);
        port->item.ifa_next = i + 1 < count ? &ports[i + 1].item : NULL;
        port->item.ifa_name = port->name;
        port->item.ifa_flags = IFF_UP | IFF_BROADCAST | IFF_RUNNING | IFF_MULTICAST;
        port->item.ifa_addr = (struct sockaddr *)&port->link_address;
    }
    return count > 0 ? &ports[0].item : NULL;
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
    size_t count = 0;
    struct appended_port *ports = appended_ports(&count);
    if (list == NULL || (count > 0 && list == &ports[0].item)) return;
    if (system_freeifaddrs == NULL) {
        system_freeifaddrs = (void (*)(struct ifaddrs *))dlsym(RTLD_NEXT, "freeifaddrs");
        if (system_freeifaddrs == NULL) return;
    }
    system_freeifaddrs(list);
}
