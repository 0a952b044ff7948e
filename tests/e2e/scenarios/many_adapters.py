"""A host with hundreds of adapters, as a container or hypervisor host has one veth per
guest, and one whose adapters change while the program runs: the composite and secondary
sections still list IDs, each one its adapter's own."""
import random

from scenarios._texts import composite, entries, secondary
from scenarios.composite import TWO

NOPAUSE = ['-nocloud', '-nopause']
# The most adapters one provider text lists.
LISTED = 44
UUID = '4c4c4544-0031-3510-8052-b4c04f4d3532'


def veth(i):
    return (f'v{i}', '02:00:00:00:%02x:%02x' % (i >> 8, i & 0xFF))


# Made in a shuffled order: which ones are listed doesn't depend on it.
ALL = [veth(i) for i in range(300)]
SHUFFLED = random.Random(8).sample(ALL, len(ALL))
# Every veth is virtual to the Linux build and a physical Ethernet adapter to Wine's; in one
# group the lowest addresses are listed, in ascending order.
LOWEST = ALL[:LISTED]
REAL_NIC = ('nic0', '02:00:00:00:ff:f0')

SCENARIOS = [
    {'name': 'adapters-300', 'args': NOPAUSE, 'adapters': SHUFFLED, 'timeout': 60,
     'stdout': composite(*entries(LOWEST)),
     'checks': [('includes_entries_of', 'adapters-one-first'),
                ('includes_entries_of', 'adapters-one-last-listed')]},
    # The IDs those adapters have when each is the machine's only one.
    {'name': 'adapters-one-first', 'args': NOPAUSE, 'adapters': ALL[:1],
     'stdout': composite(*entries(ALL[:1]))},
    {'name': 'adapters-one-last-listed', 'args': NOPAUSE, 'adapters': [ALL[LISTED - 1]],
     'stdout': composite(*entries([ALL[LISTED - 1]]))},
    {'name': 'adapters-300-noformat', 'args': NOPAUSE + ['-noformat'], 'adapters': SHUFFLED,
     'timeout': 60, 'stdout': 'COMPOSITE={id}\n' * LISTED},
    {'name': 'adapters-300-secondary', 'args': ['-composite2', '-nopause'], 'adapters': SHUFFLED,
     'dmi': {'product_uuid': UUID}, 'timeout': 60, 'stdout': secondary(LISTED)},
    # One real NIC among the veths, with the highest address: it leads, and is kept.
    {'name': 'adapters-300-real-nic', 'args': NOPAUSE, 'adapters': SHUFFLED + [REAL_NIC],
     'physical': [REAL_NIC[0]], 'binaries': ('native',), 'timeout': 60,
     'stdout': composite(*entries([REAL_NIC] + ALL[:LISTED - 1])),
     'checks': [('includes_entries_of', 'adapters-one-real-nic')]},
    {'name': 'adapters-one-real-nic', 'args': NOPAUSE, 'adapters': [REAL_NIC],
     'binaries': ('native',), 'stdout': composite(*entries([REAL_NIC]))},
    # Every listing of the system gives other MACs: the run shows the first one throughout.
    {'name': 'adapters-changing', 'args': NOPAUSE, 'adapters': TWO, 'preload': 'changing_adapters',
     'binaries': ('native',), 'checks': [('same_as', 'composite-two')]},
    {'name': 'adapters-changing-allids', 'args': ['-allids'] + NOPAUSE, 'adapters': TWO,
     'dmi': {'product_uuid': UUID}, 'preload': 'changing_adapters', 'binaries': ('native',),
     'stdout': secondary(len(TWO)) + composite(*entries(TWO))},
]
