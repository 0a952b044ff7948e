/* getifaddrs of a host with an IEEE 802.15.4 radio, wpan0, besides its own
 * interfaces. Its link-layer address is the radio's 8-byte extended address
 * (an EUI-64), which fills sll_addr exactly. */
#define _GNU_SOURCE
#include <net/if_arp.h>

#include "appended_ports.h"

static struct appended_port *appended_ports(size_t *count) {
    static struct appended_port ports[] = {
        {.name = "wpan0", .hatype = ARPHRD_IEEE802154, .length = 8,
         .address = {0x0a, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77}},
    };
    *count = sizeof ports / sizeof ports[0];
    return ports;
}
