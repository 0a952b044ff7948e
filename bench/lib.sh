# Sourced by bench/run and bench/cloud: the binaries, their build, the Wine prefix and
# the ratio line both measure with.
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
native=$root/build/release/tool/hostprint
exe=$root/build/windows/tool/hostprint.exe
trivial_exe=$root/build/bench/trivial.exe

build_binaries() {   # the Debian packages the caller needs
    "$root/scripts/packages.sh" "$@"
    for preset in release windows; do
        cmake --preset "$preset" >/dev/null
        cmake --build --preset "$preset" -j"$(nproc)" >/dev/null
    done
    mkdir -p "$root/build/bench"
    printf 'int main(void) { return 0; }\n' >"$root/build/bench/trivial.c"
    x86_64-w64-mingw32-gcc-posix -O2 -static -o "$trivial_exe" "$root/build/bench/trivial.c"
}

# A fresh prefix in the directory given, unless the calling bench made one: bench/run
# hands its prefix on to bench/cloud, which then need not boot a second one.
wine_prefix() {
    export WINEDEBUG=-all WINEDLLOVERRIDES='mscoree,mshtml='
    if [ -n "${BENCH_WINEPREFIX-}" ] && [ -d "$BENCH_WINEPREFIX" ]; then
        export WINEPREFIX=$BENCH_WINEPREFIX
        return
    fi
    export WINEPREFIX=$1/prefix BENCH_WINEPREFIX=$1/prefix
    wine wineboot --init >/dev/null 2>&1
    wine "$trivial_exe" >/dev/null 2>&1   # leaves the prefix's wineserver running, as for a user
}

ratio() {   # label width, label, baseline command, measured command, target text
    hyperfine -N --warmup 3 --runs 30 --export-json "$work/h.json" "$3" "$4" >/dev/null 2>&1
    python3 - "$1" "$2" "$work/h.json" "$5" <<'PY'
import json, sys
width, label, results, target = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4]
base, run = (r['mean'] for r in json.load(open(results))['results'])
print(f'{label:<{width}} {run * 1000:8.2f} ms  {run / base:6.2f}x the trivial process  {target}')
PY
}
