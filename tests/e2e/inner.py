"""One scenario run for one binary, as process 1 of fresh net, UTS, mount and PID
namespaces (run.py starts it under unshare). When this process ends, the kernel ends
every process left in the namespace, wineserver and servers included.

    inner.py prefix PREFIX
    inner.py run ROW BINARY PROGRAM TEMPLATE_PREFIX WORK RESULT_JSON
"""
import array
import ctypes
import fcntl
import json
import os
import pathlib
import re
import select
import shutil
import signal
import socket
import subprocess
import sys
import termios
import threading
import time

import rows

WINE_ENV = {'WINEDEBUG': '-all', 'WINEDLLOVERRIDES': 'mscoree,mshtml='}
CONTAINER_ID_FILE = {
    'native': '/var/lib/vendrik/vendrik_container_id.txt',
    'wine': '{drive_c}/ProgramData/Vendrik/vendrik_container_id.txt',
}
REG_ROOTS = {'HKLM': 'HKEY_LOCAL_MACHINE', 'HKCU': 'HKEY_CURRENT_USER'}


class SetupError(Exception):
    pass


def sh(*cmd, timeout=30, env=None, input=None):
    """Runs a setup command (fed `input`, else no standard input); its output."""
    feed = {'input': input.encode()} if input is not None else {'stdin': subprocess.DEVNULL}
    done = subprocess.run(cmd, capture_output=True, timeout=timeout, env=env, **feed)
    if done.returncode != 0:
        raise SetupError(f"{' '.join(cmd)}: exit {done.returncode}: "
                         f"{done.stderr.decode(errors='replace').strip()[-300:]}")
    return done.stdout.decode(errors='replace')


def set_hostname(name):
    libc = ctypes.CDLL(None, use_errno=True)
    raw = name.encode()
    if libc.sethostname(raw, len(raw)) != 0:
        raise SetupError(f'sethostname: {os.strerror(ctypes.get_errno())}')


def start_park():
    """A sleeping process in a nested network namespace that holds the veth peers."""
    park = subprocess.Popen(['unshare', '--net', 'sleep', '3600'], stdin=subprocess.DEVNULL)
    own = os.readlink('/proc/self/ns/net')
    for _ in range(100):
        try:
            if os.readlink(f'/proc/{park.pid}/ns/net') != own:
                return park.pid
        except OSError:
            pass
        time.sleep(0.02)
    raise SetupError('the namespace for the veth peers did not come up')


def add_adapters(adapters, names):
    """Creates the adapters in order, in one `ip -batch` (a row may have hundreds);
    names gets {guid:NAME} per adapter."""
    if not adapters:
        return
    park = start_park() if any(mac is not None for _, mac in adapters) else None
    batch = []
    for i, (name, mac) in enumerate(adapters):
        if mac is None:
            batch.append(f'tuntap add mode tun name {name}')
        else:
            batch.append(f'link add {name} address {mac} type veth peer name hpp{i} netns {park}')
        batch.append(f'link set {name} up')
    sh('ip', '-batch', '-', input='\n'.join(batch) + '\n', timeout=120)
    for name, _ in adapters:
        # Wine names an adapter after its interface index.
        names[f'guid:{name}'] = '{%08X-0000-0000-0000-4E6574446576}' % socket.if_nametoindex(name)


def mark_physical(adapter_names):
    """Gives each adapter the `device` entry in its sysfs folder that the kernel makes
    for an interface backed by a device (a tmpfs over the folder, this namespace only)."""
    for name in adapter_names:
        folder = os.path.realpath(f'/sys/class/net/{name}')
        sh('mount', '-t', 'tmpfs', 'tmpfs', folder)
        write_file(pathlib.Path(folder) / 'device', '')


def build_preload(name, work):
    """preload/NAME.c as a shared object in the run's directory; its path."""
    built = os.path.join(work, f'{name}.so')
    sh('cc', '-shared', '-fPIC', '-O2', '-o', built, str(rows.HERE / 'preload' / f'{name}.c'), '-ldl',
       timeout=60)
    return built


def write_file(path, content):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(content.encode() if isinstance(content, str) else content)


def overlay(directory, work):
    """Makes a directory writable in this mount namespace only, so nothing placed
    under it reaches the machine's own file system."""
    layers = pathlib.Path(work) / 'overlay'
    layer = layers / str(len(list(layers.glob('*'))))
    (layer / 'upper').mkdir(parents=True)
    (layer / 'work').mkdir()
    sh('mount', '-t', 'overlay', 'overlay', '-o',
       f'lowerdir={directory},upperdir={layer}/upper,workdir={layer}/work', str(directory))


def place_files(files, fifos, fill, work):
    """Writes the files; each of fifos becomes a FIFO that nothing opens for writing."""
    writable = [pathlib.Path(work)]
    for path_text, content in [*files, *((p, None) for p in fifos)]:
        path = pathlib.Path(fill(path_text, unix=True))
        if not any(path.is_relative_to(d) for d in writable):
            top = path.parent
            while not top.is_dir():
                top = top.parent
            overlay(top, work)
            writable.append(top)
        if content is None:
            path.parent.mkdir(parents=True, exist_ok=True)
            os.mkfifo(path)
        else:
            write_file(path, content)


def place_dmi(values, work):
    """Chosen SMBIOS files for the Linux build (/sys/class/dmi/id) and the machine ID
    that Wine turns into the SMBIOS UUID."""
    dmi = pathlib.Path('/sys/class/dmi/id')
    if dmi.is_dir():
        sh('mount', '-t', 'tmpfs', 'tmpfs', str(dmi))
    else:
        # Cover /sys/class with a tmpfs, then bind every class back but dmi.
        saved = pathlib.Path(work) / 'sysclass'
        saved.mkdir()
        sh('mount', '--bind', '/sys/class', str(saved))
        sh('mount', '-t', 'tmpfs', 'tmpfs', '/sys/class')
        for entry in sorted(saved.iterdir()):
            (pathlib.Path('/sys/class') / entry.name).mkdir()
            sh('mount', '--bind', str(entry), f'/sys/class/{entry.name}')
        dmi.mkdir(parents=True)
    for name, text in values.items():
        write_file(dmi / name, text + '\n')
    # Wine shows the machine ID as the UUID: the file's hex digits, when it holds 32.
    digits = re.sub('[^0-9a-fA-F]', '', values.get('product_uuid') or '')
    if len(digits) == 32:
        machine_id = pathlib.Path(work) / 'machine-id'
        write_file(machine_id, digits.lower() + '\n')
        for target in ('/etc/machine-id', '/var/lib/dbus/machine-id'):
            if os.path.exists(target):
                sh('mount', '--bind', str(machine_id), target)


def copy_prefix(template, prefix):
    """A fresh prefix: files hard-linked to the template, registry files copied, so each
    run has its own registry without copying the whole prefix."""
    sh('cp', '-al', template, prefix)
    for entry in pathlib.Path(template).iterdir():
        if entry.is_file() and not entry.is_symlink():
            target = pathlib.Path(prefix) / entry.name
            target.unlink()
            shutil.copy2(entry, target)


def reg_data(kind, data):
    if kind == 'REG_DWORD':
        return 'dword:%08x' % data
    if kind == 'REG_SZ':
        return '"%s"' % data.replace('\\', '\\\\').replace('"', '\\"')
    raw = data.encode() if isinstance(data, str) else bytes(data)
    hexed = ','.join('%02x' % b for b in raw)
    return f'hex:{hexed}' if kind == 'REG_BINARY' else f'hex({kind:x}):{hexed}'


def import_registry(entries, fill, env, work):
    """Writes the values through regedit in one Wine start; a type given as a number
    stores raw bytes under that type (a DWORD of more than 4 bytes, say)."""
    lines = ['REGEDIT4', '']
    for key, name, kind, data in entries:
        key = fill(key, unix=False)
        root, _, rest = key.partition('\\')
        lines += [f'[{REG_ROOTS.get(root, root)}\\{rest}]', f'"{name}"={reg_data(kind, data)}', '']
    reg = pathlib.Path(work) / 'values.reg'
    reg.write_text('\r\n'.join(lines) + '\r\n')
    sh('wine', 'regedit', '/S', dos_path(reg), env=env, timeout=60)


def dos_path(path):
    return 'Z:' + str(path).replace('/', '\\')


def start_servers(entries, work, started, stdout):
    """Starts each server in row order; started gets each one that is up, so all of them
    are stopped whatever fails. A server with a watch method is first handed the reader
    of the program's standard output."""
    kinds = rows.server_kinds()
    for entry in entries:
        if entry.get('kind') not in kinds:
            raise SetupError(f"unknown server kind {entry.get('kind')!r}")
        server = kinds[entry['kind']](entry, work)
        if hasattr(server, 'watch'):
            server.watch(stdout)
        server.start()
        started.append(server)


def as_text(raw, binary):
    """Program output as a row reads it: Wine's CR LF as LF."""
    if binary == 'wine':
        raw = raw.replace(b'\r\n', b'\n')
    return raw.decode(errors='backslashreplace')


class PipeReader:
    """One of the program's output pipes, read to its end on a thread of its own.
    written() is how many bytes the program has written to it so far: those read plus
    those still in the pipe, taken under the lock that every read holds, so the figure
    is exact at any moment whatever the reading thread is doing."""

    def __init__(self, binary):
        self._binary = binary
        self._lock = threading.Lock()
        self._data = bytearray()
        self._fd = None

    def read(self, pipe, stop):
        """Reads until the end of the pipe or until stop is set."""
        with self._lock:
            self._fd = pipe.fileno()
        try:
            while not stop.is_set():
                if not select.select([pipe], [], [], 0.1)[0]:
                    continue
                with self._lock:
                    chunk = os.read(self._fd, 65536)
                    if not chunk:
                        return
                    self._data += chunk
        finally:
            with self._lock:
                self._fd = None

    def written(self):
        with self._lock:
            waiting = array.array('i', [0])
            if self._fd is not None:
                fcntl.ioctl(self._fd, termios.FIONREAD, waiting)
            return len(self._data) + waiting[0]

    def text(self, count=None):
        """The first count bytes read (all of them by default), as a row reads them."""
        with self._lock:
            return as_text(bytes(self._data[:count]), self._binary)


def feed_input(pipe, data):
    try:
        pipe.write(data)
        pipe.close()
    except BrokenPipeError:
        pass  # the program ended without reading it all


def run_program(cmd, stdin, stdout_to, env, timeout, cwd, out, err):
    """Runs the program; returns (exit code or None, timed out). Standard output goes to a
    pipe that the reader out reads, to /dev/full ('full') or nowhere ('closed': no fd 1);
    standard error to a pipe that err reads."""
    feed = None
    closed = [fd for fd, how in ((0, stdin), (1, stdout_to)) if how == 'closed']
    if stdin is None:
        pipe_in = subprocess.DEVNULL
    elif stdin == 'closed':
        pipe_in = None
    else:
        pipe_in = subprocess.PIPE
        feed = stdin.encode() if isinstance(stdin, str) else stdin
    if stdout_to not in (None, 'full', 'closed'):
        raise SetupError(f'stdout_to {stdout_to!r}: None, full or closed')
    full = open('/dev/full', 'wb') if stdout_to == 'full' else None
    # A closed stream is inherited, then closed in the child before the program starts.
    pipe_out = full if full is not None else None if stdout_to == 'closed' else subprocess.PIPE
    try:
        proc = subprocess.Popen(cmd, stdin=pipe_in, stdout=pipe_out,
                                stderr=subprocess.PIPE, env=env, cwd=cwd, start_new_session=True,
                                preexec_fn=(lambda: [os.close(fd) for fd in closed]) if closed else None)
    finally:
        if full is not None:
            full.close()
    stop = threading.Event()
    workers = [threading.Thread(target=err.read, args=(proc.stderr, stop), daemon=True)]
    if proc.stdout is not None:
        workers.append(threading.Thread(target=out.read, args=(proc.stdout, stop), daemon=True))
    if feed is not None:
        workers.append(threading.Thread(target=feed_input, args=(proc.stdin, feed), daemon=True))
    for worker in workers:
        worker.start()

    def finish(seconds):
        """Waits, bounded, for the program's exit and the end of its pipes."""
        end = time.monotonic() + seconds
        try:
            proc.wait(timeout=seconds)
        except subprocess.TimeoutExpired:
            return False
        for worker in workers:
            worker.join(max(0.0, end - time.monotonic()))
        return not any(worker.is_alive() for worker in workers)

    timed_out = not finish(timeout)
    if timed_out:
        os.killpg(proc.pid, signal.SIGKILL)
        finish(10)
    stop.set()
    for worker in workers:
        worker.join(1.0)
    for pipe in (proc.stdin, proc.stdout, proc.stderr):
        if pipe is not None:
            pipe.close()
    return (None if timed_out else proc.returncode), timed_out


# Valgrind's verdict becomes the exit code, so a row that expects 0 fails on
# any memory error and on any block lost at exit.
MEMCHECK = ['valgrind', '--quiet', '--leak-check=full', '--errors-for-leak-kinds=definite,indirect,possible',
            '--error-exitcode=99']


def run(row_name, binary, program, template, work, result_path):
    row = next(rows.resolve(r, binary) for _, r in rows.scenarios() if r['name'] == row_name)
    names = {}
    result = {'code': None, 'stdout': '', 'stderr': '', 'error': None, 'timed_out': False,
              'servers': [], 'names': names}
    servers = []
    out, err = PipeReader(binary), PipeReader(binary)
    prefix = os.path.join(work, 'prefix')
    env = {'PATH': os.environ.get('PATH', '/usr/bin:/bin'), 'HOME': work, 'LANG': 'C.UTF-8'}
    if binary == 'wine':
        env.update(WINE_ENV, WINEPREFIX=prefix)

    def fill(text, unix):
        places = {'work': work if unix or binary == 'native' else dos_path(work),
                  'drive_c': os.path.join(prefix, 'drive_c')}
        places['container_id_file'] = CONTAINER_ID_FILE[binary].format(**places)
        for key, value in {**places, **names}.items():
            text = text.replace('{%s}' % key, value)
        return text

    try:
        sh('ip', 'link', 'set', 'lo', 'up')
        # A sysfs of this network namespace: /sys/class/net then lists its adapters,
        # not the machine's.
        sh('mount', '-t', 'sysfs', 'sysfs', '/sys')
        set_hostname(row['hostname'])
        names['host'] = row['hostname']
        names['prog'] = dos_path(program) if binary == 'wine' else program
        if row['link_local'] or any(s.get('host') == rows.LINK_LOCAL for s in row['servers']):
            sh('ip', 'addr', 'add', f'{rows.LINK_LOCAL}/32', 'dev', 'lo')
        add_adapters(row['adapters'], names)
        if binary == 'native':
            mark_physical(row['physical'])
        if row['dmi'] is not None:
            place_dmi(row['dmi'], work)
        if binary == 'wine':
            copy_prefix(template, prefix)
        place_files(row['files'], row['fifos'], fill, work)
        if binary == 'wine' and row['registry']:
            import_registry(row['registry'], fill, env, work)
        env.update({k: fill(v, unix=False) for k, v in row['env'].items()})
        if row['preload'] and binary == 'native':
            env['LD_PRELOAD'] = build_preload(row['preload'], work)
        start_servers(row['servers'], work, servers, out)
        args = [a if isinstance(a, bytes) else fill(a, unix=False) for a in row['args']]
        cmd = (['wine', program] if binary == 'wine' else [program]) + args
        if row['memcheck'] and binary == 'native':
            cmd = MEMCHECK + cmd
        code, timed_out = run_program(cmd, row['stdin'], row['stdout_to'], env, row['timeout'], work, out, err)
        result.update(code=code, timed_out=timed_out, stdout=out.text(), stderr=err.text())
    except Exception as e:  # whatever breaks in setup or in a server module fails this run only
        result['error'] = f'setup: {type(e).__name__}: {e}'
    finally:
        for server in servers:
            try:
                server.stop()
                result['servers'].append(server.report())
            except Exception as e:  # a broken server module must not hide the run's result
                result['error'] = result['error'] or f'server {type(server).__name__}: {e}'
        if binary == 'wine':
            try:
                subprocess.run(['wineserver', '-k'], env=env, capture_output=True, timeout=30)
            except (OSError, subprocess.SubprocessError):
                pass  # the namespace's end stops it anyway
    pathlib.Path(result_path).write_text(json.dumps(result))


def make_prefix(prefix):
    sh('ip', 'link', 'set', 'lo', 'up')
    env = {'PATH': os.environ.get('PATH', '/usr/bin:/bin'), 'HOME': os.path.dirname(prefix),
           'WINEPREFIX': prefix, **WINE_ENV}
    sh('wine', 'wineboot', '--init', env=env, timeout=240)
    sh('wineserver', '-w', env=env, timeout=60)
    if not os.path.exists(os.path.join(prefix, 'system.reg')):
        raise SetupError('wineboot made no system.reg')


def main(argv):
    try:
        if argv[1] == 'prefix':
            make_prefix(argv[2])
        else:
            run(*argv[2:8])
    except (SetupError, OSError, subprocess.SubprocessError) as e:
        print(f'{e}', file=sys.stderr)
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
