#!/usr/bin/env bash
# Runs a command in a private network namespace: loopback up, nothing routed out.
#
#   scripts/netns.sh [--mirror] -- COMMAND [ARGS...]
#
# --mirror gives the namespace one veth device per adapter of this machine (same
# name, same MAC, no addresses); the other end of each pair waits in a second,
# nested namespace so it does not show up as an adapter itself.
# As root the namespace is made directly; otherwise inside a user namespace.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

if [ "${1-}" = "--inside" ]; then
    shift
    mirror=$1
    shift 2   # the mirror flag and "--"
    ip link set lo up
    if [ -n "$mirror" ]; then
        # Holds the peer ends; ended when the command is done.
        unshare --net sleep 86400 &
        park=$!
        trap 'kill "$park" 2>/dev/null || true' EXIT
        for _ in $(seq 50); do
            [ "$(readlink "/proc/$park/ns/net")" != "$(readlink /proc/self/ns/net)" ] && break
            sleep 0.05
        done
        i=0
        while read -r name mac; do
            [ -n "$name" ] || continue
            ip link add "$name" address "$mac" type veth peer name "hpp$i" netns "$park"
            ip link set "$name" up
            i=$((i + 1))
        done <<<"$mirror"
    fi
    # Not exec: the trap above has to end the parked namespace afterwards.
    "$@"
    exit
fi

mirror=""
if [ "${1-}" = "--mirror" ]; then
    shift
    # Every non-loopback interface with a real 6-byte MAC, in the machine's own order,
    # read before leaving the machine's namespace.
    for dev in /sys/class/net/*; do
        name=$(basename "$dev")
        [ "$name" = lo ] && continue
        mac=$(cat "$dev/address" 2>/dev/null || true)
        case "$mac" in
            ??:??:??:??:??:??) ;;
            *) continue ;;
        esac
        [ "$mac" = 00:00:00:00:00:00 ] && continue
        mirror+="$(cat "$dev/ifindex") $name $mac"$'\n'
    done
    mirror=$(sort -n <<<"${mirror%$'\n'}" | cut -d' ' -f2-)
fi
[ "${1-}" = "--" ] && shift
[ $# -gt 0 ] || { echo "usage: $0 [--mirror] -- COMMAND [ARGS...]" >&2; exit 2; }

flags=(--net)
[ "$(id -u)" -eq 0 ] || flags+=(--map-root-user)
exec unshare "${flags[@]}" bash "$here/netns.sh" --inside "$mirror" -- "$@"
