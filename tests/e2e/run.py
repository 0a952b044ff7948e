#!/usr/bin/env python3
"""End-to-end runs of hostprint, native and under Wine, through the same scenario rows.

Each scenario x binary runs in its own net, UTS, mount and PID namespaces (inner.py),
so adapters, host name, mounts, servers and wineserver end with it. Prints one line per
run and, last, "N passed, N failed"; exits non-zero when anything failed.
"""
import argparse
import concurrent.futures
import json
import os
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile

import expect
import rows

ROOT = rows.HERE.parent.parent
INNER = rows.HERE / 'inner.py'
SETUP_SECONDS = 60      # namespace, prefix copy, registry import and teardown
PREFIX_SECONDS = 300


def namespace_cmd(*args):
    cmd = ['unshare', '--net', '--uts', '--mount', '--pid', '--fork', '--kill-child', '--mount-proc']
    if os.geteuid() != 0:
        cmd.append('--map-root-user')
    return cmd + [sys.executable, str(INNER), *args]


def run_inner(args, timeout):
    """Runs inner.py in fresh namespaces; returns (exit code or None on time-out, stderr tail)."""
    try:
        done = subprocess.run(namespace_cmd(*args), stdin=subprocess.DEVNULL, capture_output=True,
                              timeout=timeout)
    except subprocess.TimeoutExpired:
        return None, ''
    return done.returncode, done.stderr.decode(errors='replace').strip()[-500:]


def make_prefix(tmp):
    """One Wine prefix for the whole run, copied per scenario. Returns (path, failure)."""
    if not shutil.which('wine'):
        return None, 'wine is not installed'
    prefix = os.path.join(tmp, 'prefix')
    code, err = run_inner(['prefix', prefix], PREFIX_SECONDS)
    if code != 0:
        return None, f"Wine prefix not made ({'timed out' if code is None else err})"
    return prefix, None


def run_one(row, binary, program, prefix, tmp, index):
    if not os.path.isfile(program):
        return {'error': f'no program at {program}'}
    if binary == 'wine' and prefix[0] is None:
        return {'error': prefix[1]}
    work = os.path.join(tmp, f'run{index}')
    os.mkdir(work)
    result_path = os.path.join(work, 'result.json')
    code, err = run_inner(['run', row['name'], binary, program, prefix[0] or '', work, result_path],
                          row['timeout'] + SETUP_SECONDS)
    try:
        if code is None:
            return {'error': f"the run did not end within {row['timeout'] + SETUP_SECONDS} s"}
        try:
            return json.loads(pathlib.Path(result_path).read_text())
        except (OSError, ValueError):
            return {'error': f'the run left no result (exit {code}): {err}'}
    finally:
        shutil.rmtree(work, ignore_errors=True)


def referenced(scenario_rows, chosen):
    """Scenarios that the chosen ones compare their output with, so --only keeps them."""
    found = set()
    for _, raw in scenario_rows:
        if raw['name'] in chosen:
            for binary in rows.BINARIES:
                found |= {arg for kind, arg in rows.resolve(raw, binary)['checks'] if kind in expect.REFERENCES}
    return found


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument('--native', default=str(ROOT / 'build/release/tool/hostprint'))
    ap.add_argument('--exe', default=str(ROOT / 'build/windows/tool/hostprint.exe'))
    ap.add_argument('--binary', choices=rows.BINARIES, action='append',
                    help='only this binary (may be repeated)')
    ap.add_argument('--only', metavar='REGEX', help='only scenarios whose name matches')
    ap.add_argument('-j', '--jobs', type=int, default=min(8, os.cpu_count() or 1))
    opts = ap.parse_args()
    programs = {'native': os.path.abspath(opts.native), 'wine': os.path.abspath(opts.exe)}

    try:
        scenario_rows = rows.scenarios()
        rows.server_kinds()
    except Exception as e:  # a broken scenario module is one failure, not a traceback
        print(f'FAIL  scenarios: {type(e).__name__}: {e}')
        print('0 passed, 1 failed')
        return 1

    chosen = {raw['name'] for _, raw in scenario_rows if not opts.only or re.search(opts.only, raw['name'])}
    chosen |= referenced(scenario_rows, chosen)
    tasks = []
    for stem, raw in scenario_rows:
        if raw['name'] not in chosen:
            continue
        for binary in rows.BINARIES:
            row = rows.resolve(raw, binary)
            if binary in row['binaries'] and (not opts.binary or binary in opts.binary):
                tasks.append((stem, row, binary))

    passed = failed = 0
    with tempfile.TemporaryDirectory(prefix='hostprint-e2e-') as tmp:
        needs_wine = any(b == 'wine' for _, _, b in tasks) and os.path.isfile(programs['wine'])
        prefix = make_prefix(tmp) if needs_wine else (None, 'no Wine prefix')
        with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, opts.jobs)) as pool:
            futures = {(row['name'], binary): pool.submit(run_one, row, binary, programs[binary],
                                                          prefix, tmp, i)
                       for i, (_, row, binary) in enumerate(tasks)}
            for stem, row, binary in tasks:
                result = futures[(row['name'], binary)].result()

                def other(name, binary=binary):
                    future = futures.get((name, binary))
                    return future.result() if future else None

                failures = expect.judge(row, result, other)
                label = f"{binary:<6}  {stem}/{row['name']}"
                if failures:
                    failed += 1
                    print(f'FAIL  {label}')
                    for failure in failures:
                        print(f'        {failure}')
                    for line in result.get('stderr', '').splitlines()[-3:]:
                        print(f'        stderr: {line}')
                else:
                    passed += 1
                    print(f'ok    {label}')
                sys.stdout.flush()
    print(f'{passed} passed, {failed} failed')
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main())
