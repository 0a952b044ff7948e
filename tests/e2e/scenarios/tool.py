"""Options, their priority, usage and version texts, plain output and the pause."""
from scenarios._texts import (CLOUD_ABSENT, CLOUD_FAILED, COMPOSITE_NONE, ETH0, ETH0_COMPOSITE, PAUSE,
                              SECONDARY_ANY, USAGE, VERSION, unknown)

UUID = '4c4c4544-0031-3510-8052-b4c04f4d3532'

SCENARIOS = [
    {'name': 'help-h', 'args': ['-h'], 'stdout': USAGE},
    {'name': 'help-long', 'args': ['-help'], 'stdout': USAGE},
    {'name': 'version', 'args': ['-v'], 'stdout': VERSION},
    {'name': 'version-before-unknown', 'args': ['-v', '-bogus'], 'stdout': VERSION},
    {'name': 'help-before-unknown', 'args': ['-nopause', '-h', '-bogus'], 'stdout': USAGE},
    {'name': 'unknown-before-version', 'args': ['-bogus', '-v'], 'exit': 1, 'stdout': unknown('-bogus')},
    # Options before the unknown one have no effect on what is printed: no section, no pause.
    {'name': 'unknown-after-options', 'args': ['-nocloud', '-noformat', '-zz', '-h'], 'exit': 1,
     'stdin': '\n', 'adapters': ETH0, 'stdout': unknown('-zz')},
]

# Arguments that only look like options; each must be refused, never crash.
ODD_ARGS = [
    ('empty', ''),
    ('long', 'x' * 5000),
    ('upper-help', '-HELP'),
    ('double-hyphen', '--help'),
    ('slash', '/h'),
    ('bare-word', 'help'),
    ('lone-hyphen', '-'),
    ('upper-v', '-V'),
    ('with-value', '-allids=1'),
    ('trailing-blank', '-h '),
    ('prefix-only', '-no'),
]
for label, arg in ODD_ARGS:
    SCENARIOS.append({'name': f'odd-{label}', 'args': [arg], 'exit': 1, 'stdout': unknown(arg)})

# Non-ASCII arguments: natively the bytes come back as given; under Wine they pass the
# code-page conversion of the command line, so only the refusal is checked there.
for label, arg, shown in [('utf8', 'h\u00e9llo', 'h\u00e9llo'), ('bad-utf8', b'-\xff\xfe', '-\\xff\\xfe')]:
    SCENARIOS.append({'name': f'odd-{label}', 'args': [arg], 'exit': 1, 'stdout': unknown(shown),
                      'wine': {'stdout': unknown('{any}')}})

# Which sections print, in which order; one adapter so the composite section has an entry.
SELECTIONS = [
    ('default', [], CLOUD_ABSENT + ETH0_COMPOSITE),
    ('nocloud', ['-nocloud'], ETH0_COMPOSITE),
    ('allids', ['-allids'], SECONDARY_ANY + CLOUD_ABSENT + ETH0_COMPOSITE),
    ('allids-nocloud', ['-allids', '-nocloud'], SECONDARY_ANY + ETH0_COMPOSITE),
    ('cloud', ['-cloud'], CLOUD_FAILED),  # the check bypassed, the probes' requests fail
    ('composite2', ['-composite2'], SECONDARY_ANY),
    ('allcomposite', ['-allcomposite', '-nocloud'], ETH0_COMPOSITE),
    ('test-modes-nocloud', ['-testazure', '-testaws', '-testgoogle', '-nocloud'], ETH0_COMPOSITE),
]
for label, args, text in SELECTIONS:
    SCENARIOS.append({'name': f'select-{label}', 'args': args + ['-nopause'], 'adapters': ETH0,
                      'dmi': {'product_uuid': UUID}, 'stdout': text})

# Combinations that must come out exactly as the selection that outranks the rest.
SAME_AS = [
    ('cloud-allids', ['-cloud', '-allids'], 'allids'),
    ('allids-cloud', ['-allids', '-cloud'], 'allids'),
    ('allids-composite2', ['-composite2', '-allids'], 'allids'),
    ('composite2-cloud', ['-composite2', '-cloud'], 'cloud'),
    ('cloud-nocloud-allcomposite', ['-nocloud', '-allcomposite', '-cloud'], 'cloud'),
    ('composite2-modifiers', ['-allcomposite', '-composite2', '-nocloud'], 'composite2'),
    ('nocloud-allcomposite', ['-nocloud', '-allcomposite'], 'allcomposite'),
    ('repeated-options', ['-nocloud', '-nocloud', '-nopause'], 'nocloud'),
]
for label, args, like in SAME_AS:
    SCENARIOS.append({'name': f'select-{label}', 'args': args + ['-nopause'], 'adapters': ETH0,
                      'dmi': {'product_uuid': UUID},
                      'checks': [('same_as', f'select-{like}')]})

SCENARIOS += [
    # Plain values, one per line; a section that finds nothing prints nothing at all.
    {'name': 'noformat-nocloud', 'args': ['-noformat', '-nocloud', '-nopause'], 'adapters': ETH0,
     'stdout': '{id}\n'},
    {'name': 'noformat-default', 'args': ['-noformat', '-nopause'], 'adapters': ETH0,
     'stdout': '{id}\n'},
    {'name': 'noformat-allids', 'args': ['-nopause', '-allids', '-noformat', '-nocloud'],
     'adapters': ETH0, 'dmi': {'product_uuid': UUID},
     'stdout': 'COMPOSITE2={any}\n{id}\n', 'checks': [('not_contains', 'Value(s)')]},
    {'name': 'noformat-no-adapter', 'args': ['-noformat', '-nocloud', '-nopause'], 'stdout': ''},
    {'name': 'noformat-allids-no-adapter', 'args': ['-allids', '-nocloud', '-noformat', '-nopause'],
     'dmi': {'product_uuid': UUID}, 'stdout': ''},
    {'name': 'noformat-composite2', 'args': ['-composite2', '-noformat', '-nopause'],
     'adapters': ETH0 + [('wlan5', '02:1a:2b:3c:4d:5e')],
     'dmi': {'product_uuid': UUID}, 'stdout': 'COMPOSITE2={id}\n' * 2},
    # The prompt comes after the output, with nothing after it, whatever stdin holds.
    {'name': 'pause-enter', 'args': ['-nocloud'], 'adapters': ETH0, 'stdin': '\n',
     'stdout': ETH0_COMPOSITE + PAUSE},
    {'name': 'pause-stdin-at-end', 'args': ['-nocloud'], 'adapters': ETH0, 'stdout': ETH0_COMPOSITE + PAUSE},
    {'name': 'pause-stdin-closed', 'args': ['-nocloud'], 'adapters': ETH0, 'stdin': 'closed',
     'stdout': ETH0_COMPOSITE + PAUSE},
    {'name': 'pause-noformat', 'args': ['-nocloud', '-noformat'], 'adapters': ETH0, 'stdin': 'x\n',
     'stdout': '{id}\n' + PAUSE},
    {'name': 'pause-default', 'args': [], 'adapters': ETH0, 'stdin': '\n',
     'stdout': CLOUD_ABSENT + ETH0_COMPOSITE + PAUSE},
]

# Messages name the host; a host without a name shows "localhost".
LONGEST_HOST = ('ci-runner-' + '0123456789abcdef' * 4)[:64]  # the longest name Linux allows
SCENARIOS += [
    {'name': 'host-named', 'hostname': 'build-07.example', 'args': ['-nocloud', '-nopause'],
     'stdout': COMPOSITE_NONE.replace('{host}', 'build-07.example')},
    {'name': 'host-longest', 'hostname': LONGEST_HOST, 'args': ['-nocloud', '-nopause'],
     'stdout': COMPOSITE_NONE.replace('{host}', LONGEST_HOST)},
    {'name': 'host-empty', 'hostname': '', 'args': ['-nocloud', '-nopause'],
     'stdout': COMPOSITE_NONE.replace('{host}', 'localhost')},
]

# Output that can't be written (a full disk, no standard output at all) ends with one
# line on stderr and exit code 1, whatever printed it; written output leaves stderr
# empty and the exit code as it was.
LOST = '{prog}: could not write to standard output\n'
OUTPUT_RUNS = [
    ('version', ['-v'], {}, 0),
    ('usage', ['-h'], {}, 0),
    ('unknown', ['-bogus'], {}, 1),
    ('noformat', ['-noformat', '-nocloud', '-nopause'], {'adapters': ETH0}, 0),
    ('pause', ['-nocloud'], {'adapters': ETH0, 'stdin': '\n'}, 0),
    ('cloud', ['-cloud', '-nopause'], {'link_local': True}, 0),
]
for label, args, fields, code in OUTPUT_RUNS:
    SCENARIOS.append({'name': f'output-written-{label}', 'args': args, **fields, 'exit': code, 'stderr': ''})
    for to in ('full', 'closed'):
        SCENARIOS.append({'name': f'output-{to}-{label}', 'args': args, **fields, 'stdout_to': to,
                          'exit': 1, 'stdout': '', 'stderr': LOST})
# A run that writes nothing loses nothing.
SCENARIOS.append({'name': 'output-full-nothing-written', 'args': ['-noformat', '-nocloud', '-nopause'],
                  'stdout_to': 'full', 'stdout': '', 'stderr': ''})
