"""Scenario rows and server kinds, found in scenarios/*.py and servers/*.py.

A scenario module exports SCENARIOS, a list of row dicts; a server module exports
SERVER_KINDS, a dict from kind name to factory. Files whose name starts with "_"
are helpers and are not scanned. See README.md beside this file for the fields.
"""
import importlib
import pathlib
import sys

HERE = pathlib.Path(__file__).resolve().parent
if str(HERE) not in sys.path:
    sys.path.insert(0, str(HERE))

BINARIES = ('native', 'wine')
LINK_LOCAL = '169.254.169.254'

DEFAULTS = {
    'args': [],            # str or bytes each (bytes are passed as they are)
    'stdin': None,         # None: /dev/null; 'closed': no fd 0 at all; str/bytes: fed, then EOF
    'stdout_to': None,     # None: a pipe the harness reads; 'full': /dev/full; 'closed': no fd 1 at all
    'adapters': [],        # (name, mac) in creation order; mac None gives a MAC-less tun device
    'physical': [],        # adapter names the Linux build sees as backed by a device
    'preload': None,       # native only: preload/NAME.c, built and put in LD_PRELOAD
    'env': {},             # added to a clean environment; values expand {work}
    'files': [],           # (path, content); path expands {work}, {drive_c}, {container_id_file}
    'fifos': [],           # paths made FIFOs that nothing writes to; expanded as in files
    'dmi': None,           # {'product_uuid': ..., 'chassis_asset_tag': ...} or None (machine's own)
    'registry': [],        # (key, value name, type, data), Wine only; key expands {guid:NAME}
    'servers': [],         # server entries: {'kind': ..., 'host': ..., 'port': ..., ...}
    'link_local': False,   # put 169.254.169.254/32 on lo even without a server there
    'hostname': 'e2e-host',
    'binaries': BINARIES,
    'exit': 0,
    'stdout': None,        # exact text (template), or None to skip
    'stderr': None,        # exact text (template), or None to skip
    'checks': [],          # see expect.py
    'timeout': 20,         # seconds for the program itself
    'memcheck': False,     # native only: run under valgrind; any error or leak fails the run
}
FIELDS = set(DEFAULTS) | {'name'} | set(BINARIES)


def _modules(folder):
    for path in sorted((HERE / folder).glob('*.py')):
        if not path.name.startswith('_'):
            yield path.stem, importlib.import_module(f'{folder}.{path.stem}')


def scenarios():
    """All rows, in module then row order, as (module stem, row). Raises ValueError on a bad row."""
    rows, names = [], set()
    for stem, module in _modules('scenarios'):
        for row in getattr(module, 'SCENARIOS', ()):
            name = row.get('name')
            if not name or name in names:
                raise ValueError(f'{stem}: missing or repeated scenario name {name!r}')
            unknown = set(row) - FIELDS
            for binary in BINARIES:
                unknown |= set(row.get(binary, {})) - set(DEFAULTS)
            if unknown:
                raise ValueError(f'{stem}/{name}: unknown fields {sorted(unknown)}')
            names.add(name)
            rows.append((stem, row))
    return rows


def resolve(row, binary):
    """The row's fields for one binary: defaults, then the row, then its per-binary overrides."""
    merged = dict(DEFAULTS)
    merged.update({k: v for k, v in row.items() if k not in BINARIES})
    merged.update(row.get(binary, {}))
    return merged


def server_kinds():
    kinds = {}
    for stem, module in _modules('servers'):
        for kind, factory in getattr(module, 'SERVER_KINDS', {}).items():
            if kind in kinds:
                raise ValueError(f'servers/{stem}: server kind {kind!r} defined twice')
            kinds[kind] = factory
    return kinds
