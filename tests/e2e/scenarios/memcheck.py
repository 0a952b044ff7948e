"""The Linux build under valgrind: no memory error and no block lost at exit,
on the composite road and on a cloud listing that asks every probe."""
from scenarios.cloud import GOOGLE_ID, LINK, cloud, google_rule, server
from scenarios.composite import UUID_A

ADAPTERS = [('eth0', '02:00:00:00:00:01'), ('wlan5', '02:1a:2b:3c:4d:5e')]

SCENARIOS = [
    {'name': 'memcheck-allids', 'binaries': ('native',), 'memcheck': True,
     'args': ['-allids', '-nocloud', '-nopause'], 'adapters': ADAPTERS, 'dmi': {'product_uuid': UUID_A},
     'checks': [('contains', 'COMPOSITE2='), ('contains', '(MAC : 021A2B3C4D5E)')], 'timeout': 60},
    # Valgrind hides the hypervisor bit, so the listing is forced: the Azure
    # probe reads the SMBIOS files (no asset tag), the AWS probe gets a 404,
    # and the Google probe says yes.
    {'name': 'memcheck-every-probe', 'binaries': ('native',), 'memcheck': True,
     'args': ['-cloud', '-nopause'], 'dmi': {'product_uuid': UUID_A},
     'servers': [server(LINK, 80, google_rule())], 'stdout': cloud('GOOGLE_ID=' + GOOGLE_ID),
     'timeout': 60},
]
