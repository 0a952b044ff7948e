"""Judging one run: exit code, exact output and the row's checks.

Templates (stdout, stderr and the text of contains / not_contains) are literal text with
placeholders: {prog} argv[0] as the program sees it, {host} the host name,
{guid:NAME} Wine's name of an adapter, {id} any one host-ID token, {any} any text.
Other braces stay literal.

Checks, each a tuple:
    ('contains', template)          ('not_contains', template)
    ('regex', pattern)              re.search with re.M over stdout
    ('same_as', scenario)           stdout equal to that scenario's, same binary
    ('differs_from', scenario)      stdout not equal to it
    ('same_entries_as', scenario)   the same composite entries, in any order
    ('includes_entries_of', scenario)  every composite entry of that scenario is among these
    ('includes_lines_of', scenario) every line of that scenario's stdout is a line of this one
    ('call', function)              function(result) returns None or a failure text;
                                    result holds code, stdout, stderr, servers, names
"""
import re

PLACEHOLDER = re.compile(r'\{(prog|host|id|any|guid:[^{}\s]+)\}')
REFERENCES = ('same_as', 'differs_from', 'same_entries_as', 'includes_entries_of', 'includes_lines_of')
WILDCARDS = {'id': r'[^\s"]+', 'any': r'[\s\S]*?'}
ENTRY = re.compile(r'^  (\S+) - (.*)\n(?:WARNING: .*\n)?' + ' ' * 24 + r' \(MAC : (\w*)\)$', re.M)


def template_regex(template, names):
    parts, last = [], 0
    for m in PLACEHOLDER.finditer(template):
        parts.append(re.escape(template[last:m.start()]))
        key = m.group(1)
        if key in WILDCARDS:
            parts.append(WILDCARDS[key])
        elif key in names:
            parts.append(re.escape(names[key]))
        else:
            raise ValueError(f'no value for {{{key}}}')
        last = m.end()
    parts.append(re.escape(template[last:]))
    return ''.join(parts)


def first_difference(expected, got, names=None):
    """Where got first departs from expected, line by line; with names, expected is a
    template and each of its lines is matched as one."""
    exp_lines, got_lines = expected.split('\n'), got.split('\n')
    for i, (e, g) in enumerate(zip(exp_lines, got_lines)):
        same = e == g if names is None else re.fullmatch(template_regex(e, names), g)
        if not same:
            shown = e if names is None else fill_literal(e, names)
            return f'line {i + 1}: expected {shown!r}, got {g!r}'
    i = min(len(exp_lines), len(got_lines))
    if len(exp_lines) > i:
        return f'line {i + 1}: expected {exp_lines[i]!r}, got end of output'
    if len(got_lines) > i:
        return f'line {i + 1}: unexpected {got_lines[i]!r}'
    return 'a placeholder spanning lines does not match'


def composite_entries(stdout):
    return sorted(ENTRY.findall(stdout))


def judge(row, result, other):
    """Failure texts for one run (empty when it passed). other(name) gives the
    result of another scenario for the same binary, or None when it did not run."""
    if result.get('error'):
        return [result['error']]
    if result.get('timed_out'):
        return [f"timed out after {row['timeout']} s"]
    names, out = result['names'], result['stdout']
    failures = []
    if result['code'] != row['exit']:
        failures.append(f"exit code {result['code']}, expected {row['exit']}")
    try:
        for stream in ('stdout', 'stderr'):
            if row[stream] is not None and not re.fullmatch(template_regex(row[stream], names), result[stream]):
                failures.append(f'{stream} differs: ' + first_difference(row[stream], result[stream], names))
        for check in row['checks']:
            failure = run_check(check, out, result, names, other)
            if failure:
                failures.append(failure)
    except (ValueError, re.error) as e:
        failures.append(f'bad row: {e}')
    return failures


def fill_literal(template, names):
    """The template with names filled in, wildcards left as written: for messages."""
    return PLACEHOLDER.sub(lambda m: names.get(m.group(1), m.group(0)), template)


def run_check(check, out, result, names, other):
    kind, arg = check
    if kind == 'contains':
        return None if re.search(template_regex(arg, names), out) else f'no {fill_literal(arg, names)!r} in stdout'
    if kind == 'not_contains':
        return f'{fill_literal(arg, names)!r} in stdout' if re.search(template_regex(arg, names), out) else None
    if kind == 'regex':
        return None if re.search(arg, out, re.M) else f'no match for /{arg}/ in stdout'
    if kind == 'call':
        return arg(result)
    if kind in REFERENCES:
        ref = other(arg)
        if ref is None or ref.get('error') or ref.get('timed_out'):
            return f'{kind} {arg}: that scenario has no usable run'
        if kind == 'same_as':
            return None if ref['stdout'] == out else f'stdout not the same as {arg}: ' + first_difference(ref['stdout'], out)
        if kind == 'differs_from':
            return f'stdout the same as {arg}' if ref['stdout'] == out else None
        if kind == 'includes_lines_of':
            lines = set(out.split('\n'))
            missing = [line for line in ref['stdout'].split('\n') if line not in lines]
            return f'{arg}\'s lines {missing} are not in stdout' if missing else None
        mine, theirs = composite_entries(out), composite_entries(ref['stdout'])
        if not mine:
            return 'no composite entries in stdout'
        if kind == 'includes_entries_of':
            missing = [e for e in theirs if e not in mine]
            if not theirs:
                return f'{arg} has no composite entries'
            return f'{arg}\'s entries {missing} are not in stdout' if missing else None
        return None if mine == theirs else f'composite entries {mine} differ from {arg}\'s {theirs}'
    raise ValueError(f'unknown check {kind!r}')
