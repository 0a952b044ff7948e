/* getifaddrs of a host whose adapters change while a program runs: each call
 * answers the same interfaces, every one with a MAC of its own this time. */
#define _GNU_SOURCE
#include <netpacket/packet.h>
#include <stddef.h>
#include <sys/socket.h>

#include "system_getifaddrs.h"

int getifaddrs(struct ifaddrs **list) {
    static int calls;
    const int result = system_getifaddrs(list);
    if (result != 0) return result;
    const int shift = calls++;
    for (struct ifaddrs *item = *list; item != NULL; item = item->ifa_next) {
        if (item->ifa_addr != NULL && item->ifa_addr->sa_family == AF_PACKET) {
            struct sockaddr_ll *link = (struct sockaddr_ll *)item->ifa_addr;
            if (link->sll_halen == 6) link->sll_addr[5] = (unsigned char)(link->sll_addr[5] + shift);
        }
    }
    return 0;
}
