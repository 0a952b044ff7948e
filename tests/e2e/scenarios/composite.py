"""The composite and secondary composite sections on chosen adapters."""
from scenarios._texts import COMPOSITE_NONE, PAUSE, SECONDARY_NONE, composite, entries, secondary

NOPAUSE = ['-nocloud', '-nopause']
TWO = [('eth0', '02:00:00:00:00:01'), ('wlan5', '02:1a:2b:3c:4d:5e')]
UUID_A = '4c4c4544-0031-3510-8052-b4c04f4d3532'
UUID_B = '03000200-0400-0500-0006-000700080009'
# Interface names made of virtual-adapter words, and names that only contain one.
VIRTUAL = [('VPN', '02:00:00:00:00:11'), ('Virtual', '02:00:00:00:00:12'),
           ('vmware', '02:00:00:00:00:13'), ('VirtualBox', '02:00:00:00:00:14'),
           ('irda', '02:00:00:00:00:15'), ('INFRARED', '02:00:00:00:00:16')]
KEPT = [('eth0', '02:00:00:00:00:01'), ('VPN0', '02:00:00:00:00:21'), ('myvirtual', '02:00:00:00:00:22')]


SCENARIOS = [
    {'name': 'composite-two', 'args': NOPAUSE, 'adapters': TWO, 'stdout': composite(*entries(TWO))},
    # The IDs repeat from run to run, and belong to the MAC whatever the creation order.
    {'name': 'composite-two-again', 'args': NOPAUSE, 'adapters': TWO,
     'checks': [('same_as', 'composite-two')]},
    {'name': 'composite-two-reversed', 'args': NOPAUSE, 'adapters': TWO[::-1],
     'checks': [('same_entries_as', 'composite-two')]},
    # The SMBIOS UUID is not part of a composite ID.
    {'name': 'composite-two-other-uuid', 'args': NOPAUSE, 'adapters': TWO, 'dmi': {'product_uuid': UUID_B},
     'checks': [('same_as', 'composite-two')]},
    {'name': 'composite-no-adapter', 'args': NOPAUSE, 'stdout': COMPOSITE_NONE},
    # A device without a MAC is no adapter to list.
    {'name': 'composite-macless', 'args': NOPAUSE, 'adapters': [('eth0', '02:00:00:00:00:01'), ('tun0', None)],
     'stdout': composite(*entries(TWO[:1]))},
    # IPoIB ports (20-byte addresses that share their first 8 bytes) make no host ID; beside
    # them an Ethernet adapter has the ID it has alone.
    {'name': 'composite-eth0', 'args': NOPAUSE, 'adapters': TWO[:1], 'stdout': composite(*entries(TWO[:1]))},
    {'name': 'composite-ipoib-alone', 'args': NOPAUSE, 'preload': 'ipoib_ports', 'binaries': ('native',),
     'stdout': COMPOSITE_NONE},
    {'name': 'composite-ipoib-beside-ethernet', 'args': NOPAUSE, 'adapters': TWO[:1], 'preload': 'ipoib_ports',
     'binaries': ('native',), 'stdout': composite(*entries(TWO[:1])), 'checks': [('same_as', 'composite-eth0')]},
    {'name': 'composite2-ipoib-alone', 'args': ['-composite2', '-nopause'], 'preload': 'ipoib_ports',
     'dmi': {'product_uuid': UUID_A}, 'binaries': ('native',), 'stdout': SECONDARY_NONE},
    # An 8-byte address (an IEEE 802.15.4 radio's) makes both IDs, but its hex text does not
    # fit an entry's MAC field, so the composite ID has no adapter to be listed with: beside
    # eth0 it is left out, alone it is listed bare. Its secondary ID is listed either way.
    {'name': 'composite-wpan-beside-ethernet', 'args': NOPAUSE, 'adapters': TWO[:1], 'preload': 'wpan_port',
     'binaries': ('native',), 'stdout': composite(*entries(TWO[:1])), 'checks': [('same_as', 'composite-eth0')]},
    {'name': 'composite-wpan-alone', 'args': NOPAUSE, 'preload': 'wpan_port', 'binaries': ('native',),
     'stdout': composite('  {id} ')},
    {'name': 'composite2-eth0', 'args': ['-composite2', '-nopause'], 'adapters': TWO[:1],
     'dmi': {'product_uuid': UUID_A}, 'stdout': secondary(1)},
    {'name': 'composite2-wpan-alone', 'args': ['-composite2', '-nopause'], 'preload': 'wpan_port',
     'dmi': {'product_uuid': UUID_A}, 'binaries': ('native',), 'stdout': secondary(1),
     'checks': [('differs_from', 'composite2-eth0')]},
    {'name': 'composite2-wpan-beside-ethernet', 'args': ['-composite2', '-nopause'], 'adapters': TWO[:1],
     'preload': 'wpan_port', 'dmi': {'product_uuid': UUID_A}, 'binaries': ('native',), 'stdout': secondary(2),
     'checks': [('includes_lines_of', 'composite2-eth0'), ('includes_lines_of', 'composite2-wpan-alone')]},
    {'name': 'allids-wpan-beside-ethernet', 'args': ['-allids'] + NOPAUSE, 'adapters': TWO[:1],
     'preload': 'wpan_port', 'dmi': {'product_uuid': UUID_A}, 'binaries': ('native',),
     'stdout': secondary(2) + composite(*entries(TWO[:1])),
     'checks': [('includes_lines_of', 'composite2-wpan-beside-ethernet')]},
    {'name': 'composite-virtual-dropped', 'args': NOPAUSE, 'adapters': KEPT[:1] + VIRTUAL + KEPT[1:],
     'stdout': composite(*entries(KEPT))},
    # Windows counts an adapter whose description holds Virtual, VirtualBox, VMware or VPN as
    # software's, not a device's, and lists the devices' IDs first; to the Linux build no veth
    # has a device.
    {'name': 'composite-virtual-kept', 'args': ['-allcomposite'] + NOPAUSE, 'adapters': KEPT[:1] + VIRTUAL + KEPT[1:],
     'stdout': composite(*entries(KEPT[:1] + VIRTUAL + KEPT[1:])),
     'wine': {'stdout': composite(*entries(KEPT[:1] + VIRTUAL[4:] + KEPT[1:] + VIRTUAL[:4]))}},
    # With every adapter dropped no ID has an adapter: each is listed bare, on one line.
    {'name': 'composite-only-virtual', 'args': NOPAUSE, 'adapters': VIRTUAL,
     'stdout': composite(*['  {id} '] * len(VIRTUAL))},
    {'name': 'composite-pause', 'args': ['-nocloud'], 'adapters': TWO, 'stdin': '\n',
     'stdout': composite(*entries(TWO)) + PAUSE},

    {'name': 'composite2-two', 'args': ['-composite2', '-nopause'], 'adapters': TWO,
     'dmi': {'product_uuid': UUID_A}, 'stdout': secondary(len(TWO))},
    {'name': 'composite2-two-again', 'args': ['-composite2', '-nopause'], 'adapters': TWO,
     'dmi': {'product_uuid': UUID_A}, 'checks': [('same_as', 'composite2-two')]},
    {'name': 'composite2-two-reversed', 'args': ['-composite2', '-nopause'], 'adapters': TWO[::-1],
     'dmi': {'product_uuid': UUID_A}, 'stdout': secondary(len(TWO)),
     'checks': [('same_as', 'composite2-two')]},
    # Every adapter counts, virtual ones too: the words filter only the composite section.
    {'name': 'composite2-virtual', 'args': ['-composite2', '-nopause'], 'adapters': VIRTUAL,
     'dmi': {'product_uuid': UUID_A}, 'stdout': secondary(len(VIRTUAL))},
    # No adapter: the section's no-host-ID line; with "-allids" each section has its own.
    {'name': 'composite2-no-adapter', 'args': ['-composite2', '-nopause'], 'dmi': {'product_uuid': UUID_A},
     'stdout': SECONDARY_NONE},
    {'name': 'allids-no-adapter', 'args': ['-allids'] + NOPAUSE, 'dmi': {'product_uuid': UUID_A},
     'stdout': SECONDARY_NONE + COMPOSITE_NONE},
    # Linux without an SMBIOS UUID: the secondary fetch fails, the composite section still runs.
    {'name': 'allids-no-uuid', 'args': ['-allids'] + NOPAUSE, 'adapters': TWO,
     'dmi': {'chassis_asset_tag': 'none'}, 'binaries': ('native',),
     'stdout': SECONDARY_NONE + composite(*entries(TWO))},
    {'name': 'composite2-other-uuid', 'args': ['-composite2', '-nopause'], 'adapters': TWO,
     'dmi': {'product_uuid': UUID_B}, 'stdout': secondary(len(TWO)),
     'checks': [('differs_from', 'composite2-two')]},
]
