"""Random-MAC warnings from the registry under each adapter entry.

Only the Windows build has a registry: the Linux build prints every row without a
warning. A row's warnings name the adapters that get one; the others get none.
"""
from scenarios._texts import composite, entries

NOPAUSE = ['-nocloud', '-nopause']
ADAPTERS = [('eth0', '02:00:00:00:00:01'), ('wlan5', '02:1a:2b:3c:4d:5e')]

GROUP_POLICY_KEY = 'HKLM\\SOFTWARE\\Policies\\Microsoft\\Windows\\WlanSvc\\GroupPolicy'
GLOBAL_KEY = 'HKLM\\SOFTWARE\\Microsoft\\WcmSvc\\wifinetworkmanager\\config'
INTERFACE_KEY = 'HKLM\\SOFTWARE\\Microsoft\\WlanSvc\\Interfaces\\{guid:%s}'

GROUP_POLICY = 'WARNING: Random MAC Address is enforced by Group Policy for all adapters.\n'
GLOBAL = 'WARNING: Random MAC Address is enabled by global config.\n'
INTERFACE = 'WARNING: Random MAC Address is enabled for this interface.\n'


def group_policy(kind='REG_DWORD', data=1):
    return (GROUP_POLICY_KEY, 'EnableRandomization', kind, data)


def global_config(kind='REG_DWORD', data=1):
    return (GLOBAL_KEY, 'EnableRandomization', kind, data)


def interface(adapter, kind='REG_DWORD', data=1):
    return (INTERFACE_KEY % adapter, 'RandomMacState', kind, data)


def section(warnings):
    return composite(*entries(ADAPTERS, warnings))


def row(name, registry, warnings, **extra):
    """The Linux build prints no warning whatever the registry holds; the IDs are the
    same with and without warnings."""
    return {'name': 'random-mac-' + name, 'args': NOPAUSE, 'adapters': ADAPTERS, 'registry': registry,
            'stdout': section({}), 'wine': {'stdout': section(warnings)},
            'checks': [('same_entries_as', 'random-mac-none')], **extra}


def each(warning):
    return {name: warning for name, _ in ADAPTERS}


# Eight bytes stored under the DWORD type: the 4-byte read fails.
LONG_DWORD = (1).to_bytes(8, 'little')

SCENARIOS = [
    {'name': 'random-mac-none', 'args': NOPAUSE, 'adapters': ADAPTERS, 'stdout': section({})},
    # Group policy decides alone: the global and interface values do not matter.
    row('group-policy', [group_policy()], each(GROUP_POLICY)),
    row('group-policy-over-interface-off', [group_policy(), global_config(), interface('wlan5', data=0)],
        each(GROUP_POLICY)),
    row('group-policy-zero', [group_policy(data=0)], {}),
    row('group-policy-text', [group_policy('REG_SZ', '1')], {}),
    # A failed read of the policy does not carry its size into the next read.
    row('group-policy-eight-bytes', [group_policy(4, LONG_DWORD), global_config()], each(GLOBAL)),
    # Global configuration: an interface without a key of its own is undetermined, so warned.
    row('global', [global_config()], each(GLOBAL)),
    row('global-text', [global_config('REG_SZ', '1')], {}),
    row('global-interface-off', [global_config(), interface('wlan5', data=0)], {'eth0': GLOBAL}),
    row('global-interface-on', [global_config(), interface('wlan5')], each(GLOBAL)),
    row('global-interface-text', [global_config(), interface('wlan5', 'REG_SZ', '1')], each(GLOBAL)),
    # The interface's own state, read under the adapter's own name.
    row('interface-on', [interface('wlan5')], {'wlan5': INTERFACE}),
    row('interface-on-both', [interface('eth0'), interface('wlan5')], each(INTERFACE)),
    row('interface-zero', [interface('wlan5', data=0)], {}),
    row('interface-two', [interface('wlan5', data=2)], {}),
    row('interface-text', [interface('wlan5', 'REG_SZ', '1')], {}),
    row('interface-eight-bytes', [interface('wlan5', 4, LONG_DWORD)], {}),
    # The plain list never carries a warning.
    {'name': 'random-mac-noformat', 'args': ['-noformat'] + NOPAUSE, 'adapters': ADAPTERS,
     'registry': [group_policy(), global_config(), interface('eth0'), interface('wlan5')],
     'stdout': '{id}\n{id}\n'},
    {'name': 'random-mac-noformat-interface', 'args': ['-noformat'] + NOPAUSE, 'adapters': ADAPTERS,
     'registry': [interface('eth0'), interface('wlan5')], 'stdout': '{id}\n{id}\n'},
]
