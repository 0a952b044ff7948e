"""The tool's fixed texts as expected output, in the templates of expect.py, and the
one adapter that rows about other things give the composite section."""
import shutil
import subprocess

USAGE = (
    'Usage: {prog} [OPTION]\n'
    'Prints Vendrik Software Licensing Common HostIDs.\n'
    '    -h -help       prints this Usage statement, then exits\n'
    "    -v             prints this application's version, then exits\n"
    'Mutually-exclusive flags. Priority order is order shown below. Will ONLY do one of the below\n'
    '    -allids        prints all Common HostIDs available on the system\n'
    '    -cloud         prints only the cloud hostid(s) if the system is a cloud based system\n'
    '    -composite2    prints only the secondary composite hostid(s) \n'
    '  (none of above)  prints only cloud hostid(s), if a cloud based system, else prints only\n'
    '                   composite hostid(s)\n'
    '                   \n'
    'Modifier flags. These flags alter the behavior of the above mutually-exclusive flags.\n'
    '    -allcomposite  modifies -allids and (none of above)\n'
    '                   prints all COMPOSITE hostid(s) available on the system\n'
    '                   (secondary and primary) instead of just primary\n'
    '    -nocloud       modifies -allids and (none of above)\n'
    "                   skips the cloud hostid(s) for 'allids', and for '(none)', just prints\n"
    '                   the composites without attempting the cloud hostid(s) check.\n'
    '    -nopause       modifies all flags.\n'
    "                   does not pause for 'Enter key press to continue' \n"
    '    -noformat      modifies all flags.\n'
    '                   prints the hostid(s) as a simple list, separated by newlines,\n'
    '                   with no formatting info\n'
)

VERSION = 'Vendrik Software Licensing Common HostID Tool v. 4.3.0.0\n'
PAUSE = '\nPress the ENTER key to continue...'

CLOUD_PROGRESS = '\nQuerying for cloud HostID. This may take several seconds to complete.\n'
CLOUD_TITLE = '\nCloud HostID Value(s):\n\n'
CLOUD_NONE = CLOUD_PROGRESS + CLOUD_TITLE + '  This host "{host}" is not on a cloud environment.\n\n'
CLOUD_FAILED = (CLOUD_PROGRESS + CLOUD_TITLE + '  The Vendrik Software Licensing Cloud HostID could not be'
                ' retrieved for this host "{host}".\n\n')


def known_hypervisor():
    """Whether this machine passes the CPUID check (Hyper-V, Xen, VMware or KVM)."""
    if shutil.which('systemd-detect-virt'):
        done = subprocess.run(['systemd-detect-virt', '--vm'], capture_output=True, text=True)
        return done.stdout.strip() in ('kvm', 'microsoft', 'xen', 'vmware')
    with open('/proc/cpuinfo') as info:
        return ' hypervisor' in info.read()


KNOWN_HYPERVISOR = known_hypervisor()
# The cloud section of a run with no metadata service about: behind a known hypervisor
# the probes run, and the first listing of a process reports the failed request.
CLOUD_ABSENT = CLOUD_FAILED if KNOWN_HYPERVISOR else CLOUD_NONE

ADVICE = (
    '  Multiple composite hostids (CIDs) indicate you have multiple network adapters.\n'
    '  You should select the first CID or the most appropriate CID based on the network\n'
    '  adapter which is currently active. The Vendrik Software Licensing CIDs \n'
    '  for this host "{host}" are:\n\n'
)

COMPOSITE_NONE = '  There is no Vendrik Software Licensing Composite HostID for this host "{host}".\n\n'
SECONDARY_TITLE = '\nSecondary Composite HostID Value(s):\n\n'
SECONDARY_NONE = (SECONDARY_TITLE + '  There is no Vendrik Software Licensing Secondary Composite HostID'
                  ' for this host "{host}".\n\n')
# The section whatever its entries: for rows about which sections appear, and in what order.
SECONDARY_ANY = SECONDARY_TITLE + '{any}\n'


def unknown(arg):
    return '{prog}: unknown option ' + arg + '\n' + USAGE


def entry(label, mac, warning=''):
    """One adapter entry: value and label, an optional warning line, then the MAC line."""
    return '  {id} - ' + label + '\n' + warning + ' ' * 24 + ' (MAC : ' + mac + ')\n'


def entries(adapters, warnings=None):
    """The entries of [(name, mac)] adapters; warnings maps a name to its warning line."""
    warnings = warnings or {}
    return [entry(name, mac.replace(':', '').upper(), warnings.get(name, '')) for name, mac in adapters]


def composite(*entries):
    return '\nComposite HostID Value(s):\n\n' + ADVICE + ''.join(entries) + '\n'


ETH0 = [('eth0', '02:00:00:00:00:01')]
ETH0_COMPOSITE = composite(*entries(ETH0))


def secondary(count):
    return SECONDARY_TITLE + '  COMPOSITE2={id} \n' * count + '\n'
