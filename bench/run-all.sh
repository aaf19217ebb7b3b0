#!/usr/bin/env bash
# Every benchmark of the project, one command: builds the benches in Release in a folder of their
# own (build-bench/, or $VESTREL_BENCH_BUILD_DIR), runs each of them a few times (3 unless
# --runs says otherwise) and prints one table: bench, what was timed and its size, the product's
# time and the floor's (fastest run), the ratio (min / median / max over the runs, and each run's
# for the rows with a goal), the goal, and the peak memory where the bench measures it; then the
# machine's load at each run's start and end. Each bench's whole output stays in the log folder
# (bench-logs/ of the build folder), one file per run, for the plans and the details.
#
#   bench/run-all.sh                      every bench, 3 runs each
#   bench/run-all.sh --runs 1 bench_repasse bench_localiza    those benches, one run each
#   bench/run-all.sh --list               the benches it knows
#
# The million-row generators run once: the data they make is kept under the build folder
# (bench-cache/, per generator file and test database template) and later runs start on a copy
# of it. Delete that folder to generate again. A run that passes $VESTREL_BENCH_TIMEOUT seconds
# (1800 unless set) is stopped and the next one starts. The benches take the machine for a while:
# run them on a quiet machine (or under `nice`), never beside a build whose figures matter.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VESTREL_BENCH_BUILD_DIR:-$root/build-bench}
runs=3
limite=${VESTREL_BENCH_TIMEOUT:-1800} # seconds a single run may take
list=0
only=()
while [ $# -gt 0 ]; do
  case $1 in
    --runs) [[ ${2:-} =~ ^[1-9][0-9]*$ ]] || { echo "--runs quer um número" >&2; exit 2; }; runs=$2; shift 2 ;;
    --list) list=1; shift ;;
    -h|--help) sed -n '2,18p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    -*) echo "opção desconhecida: $1" >&2; exit 2 ;;
    *) only+=("$1"); shift ;;
  esac
done

# The benches in the order they run; the programs only a bench starts (its other side) are
# built with it but not run on their own.
mapfile -t all < <(grep -ho 'vestrel_add_executable(bench_[a-z0-9_]*' "$root"/bench/*/CMakeLists.txt |
  sed 's/vestrel_add_executable(//' | grep -vx 'bench_startup_empty\|bench_startup_program' | sort)
if [ $list -eq 1 ]; then printf '%s\n' "${all[@]}"; exit 0; fi
if [ ${#only[@]} -gt 0 ]; then
  for b in "${only[@]}"; do
    printf '%s\n' "${all[@]}" | grep -qx "$b" || { echo "bench desconhecido: $b (veja --list)" >&2; exit 2; }
  done
  benches=("${only[@]}")
else
  benches=("${all[@]}")
fi

targets=("${benches[@]}")
for b in "${benches[@]}"; do
  [ "$b" = bench_startup ] && targets+=(bench_startup_empty bench_startup_program)
done
echo "Compilando ${#targets[@]} programas em Release em $build ..."
mkdir -p "$build"
VESTREL_BUILD_TYPE=Release VESTREL_BUILD_DIR=$build "$root/scripts/build.sh" --target "${targets[@]}" >"$build/bench-build.log" 2>&1 || {
  tail -n 40 "$build/bench-build.log" >&2
  echo "A compilação falhou; veja $build/bench-build.log" >&2
  exit 1
}
grep -q '^CMAKE_BUILD_TYPE:STRING=Release$' "$build/CMakeCache.txt" ||
  { echo "$build não é uma pasta Release: apague-a ou escolha outra em VESTREL_BENCH_BUILD_DIR" >&2; exit 1; }

logs=$build/bench-logs
mkdir -p "$logs"
for b in "${benches[@]}"; do
  exe=$(find "$build/bench" -type f -name "$b" -perm -u+x | head -n 1)
  if [ -z "$exe" ]; then
    echo "$b: não compilado (falta Google Benchmark?)" | tee "$logs/$b.missing"
    continue
  fi
  rm -f "$logs/$b".*.log "$logs/$b.missing"
  for r in $(seq 1 "$runs"); do
    echo "$b: execução $r de $runs ..."
    start=$(date +%s)
    rc=0
    # a run that hangs is stopped (SIGTERM, then SIGKILL 30 s later) so the others still run
    (cd "$build" && QT_QPA_PLATFORM=offscreen timeout -k 30 "$limite" "$exe") >"$logs/$b.$r.log" 2>&1 || rc=$?
    echo "  $(( $(date +%s) - start )) s$([ $rc -eq 0 ] || echo ", terminou com $rc$([ $rc -eq 124 ] && echo " (passou de $limite s)") (veja $logs/$b.$r.log)")"
  done
done

python3 - "$logs" "$runs" "${benches[@]}" <<'EOF'
import re, statistics, sys
from pathlib import Path

logs, runs, benches = Path(sys.argv[1]), int(sys.argv[2]), sys.argv[3:]
NUM = r'([0-9]+(?:\.[0-9]+)?)'
TIME = re.compile(NUM + r' ?(ms|s)\b')
RATIO = re.compile(r'ratio[^0-9]*' + NUM + r' ?x', re.I)
GOAL = re.compile(r'\((goal[^)]*)\)', re.I)

def ms(value, unit):
    return float(value) * (1000.0 if unit == 's' else 1.0)

def rows_of(bench, text):
    """(what, size, product ms, floor ms, ratio, goal, memory MB) found in one run's output."""
    out = []
    tagged = [l.split('\t') for l in text.splitlines() if l.startswith('bench-result\t')]
    for t in tagged:
        _, _, what, size, prod, floor, goal, mem = (t + [''] * 8)[:8]
        p, f = float(prod), float(floor)
        out.append((what, size, p, f, p / f if f > 0 else None, goal, float(mem) if mem else None))
    if tagged:
        return out
    if bench == 'bench_report':
        sides = {}
        for l in text.splitlines():
            m = re.match(r'\s*(\d+)\s+(engine|bare)\s+(\d+)\s+' + NUM + r'\s+(\d+)\s+' + NUM, l)
            if m:
                sides[(m.group(1), m.group(2))] = (float(m.group(4)) * 1000, float(m.group(6)))
        for (rows, side), (sec, mem) in sorted(sides.items()):
            if side == 'engine' and (rows, 'bare') in sides:
                b = sides[(rows, 'bare')]
                out.append(('report engine / bare QPdfWriter', rows + ' rows', sec, b[0], sec / b[0], '',
                            mem))
        return out
    for l in text.splitlines():
        r = RATIO.search(l)
        if not r or l.lstrip().startswith(('plan:', 'load average')):
            continue
        head = re.split(r', (?:best|min|median)|:', l, maxsplit=1)[0].strip()
        size = ''
        m = re.search(r'(\d[\d,.]*\s+(?:lines|items|guides|rows|appointments|patients|lots|files|bytes|launches)\b)', l)
        if m:
            size = m.group(1)
        times = [ms(v, u) for v, u in TIME.findall(l[:r.start()])]
        g = GOAL.search(l)
        out.append((head[:60], size, times[0] if len(times) > 0 else None, times[1] if len(times) > 1 else None,
                    float(r.group(1)), g.group(1) if g else '', None))
    return out

table = []
for b in benches:
    per_run = []
    for i in range(1, runs + 1):
        f = logs / f'{b}.{i}.log'
        if f.exists():
            per_run.append(rows_of(b, f.read_text(errors='replace')))
    if not per_run or not any(per_run):
        table.append((b, '(no figures; see the log)', '', None, None, [], '', None))
        continue
    for k, row in enumerate(per_run[0]):
        same = [r[k] for r in per_run if len(r) > k and r[k][0] == row[0]]
        ratios = [r[4] for r in same if r[4] is not None]
        prods = [r[2] for r in same if r[2] is not None]
        floors = [r[3] for r in same if r[3] is not None]
        mems = [r[6] for r in same if r[6] is not None]
        table.append((b, row[0], row[1], min(prods) if prods else None, min(floors) if floors else None, ratios,
                      row[5], max(mems) if mems else None))

def f(v, nd=1):
    return '' if v is None else f'{v:.{nd}f}'

head = ['bench', 'what', 'size', 'product ms', 'floor ms', f'ratio min / median / max of {runs}', 'goal',
        'memory MB', 'ratio of each run (rows with a goal)']
lines = [head]
for b, what, size, p, fl, ratios, goal, mem in table:
    ratio = '' if not ratios else f'{min(ratios):.2f}x / {statistics.median(ratios):.2f}x / {max(ratios):.2f}x'
    each = ' '.join(f'{r:.2f}x' for r in ratios) if goal and len(ratios) > 1 else ''
    lines.append([b, what, size, f(p, 2), f(fl, 2), ratio, goal, f(mem), each])
widths = [max(len(r[i]) for r in lines) for i in range(len(head))]
print()
for n, r in enumerate(lines):
    print('| ' + ' | '.join(c.ljust(w) for c, w in zip(r, widths)) + ' |')
    if n == 0:
        print('|' + '|'.join('-' * (w + 2) for w in widths) + '|')
# the machine's load when each run started and ended (the benches print it): figures are read
# against it
LOAD = re.compile(r'^load average at (start|end): ([0-9.]+),', re.M)
print()
for b in benches:
    loads = []
    for i in range(1, runs + 1):
        f_ = logs / f'{b}.{i}.log'
        if f_.exists():
            got = dict(LOAD.findall(f_.read_text(errors='replace')))
            if got:
                loads.append(f"{got.get('start', '?')}-{got.get('end', '?')}")
    if loads:
        print(f'load average (1 min) at start-end of each run, {b}: ' + ' '.join(loads))
print(f'\nlogs: {logs}')
EOF
