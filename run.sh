#!/usr/bin/env bash
# Installs what is missing, builds the program, makes its own MariaDB server ready (creating the
# database only in a missing or empty folder, reusing a running server) and opens the program.
#
#   ./run.sh          as above
#   ./run.sh --stop   stops the program's MariaDB server
#
# The build compiles only the program and its libraries (the tests and benchmarks are left to
# ./test.sh, which uses the same build folder), CMAKE_BUILD_PARALLEL_LEVEL jobs when it is set,
# as ./test.sh's build, else one per core; the compiler's output goes to
# <data folder>/Vestrel/build.log and the terminal shows one progress line.
#
# The server (scripts/db-local.sh) keeps its data in <data folder>/Vestrel/mariadb
# ($XDG_DATA_HOME or ~/.local/share), opens no TCP port, is reached only through its socket in a
# folder of mode 0700 and never reads the system's MariaDB configuration. It keeps running
# after the program closes.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
scripts=$root/scripts

fail() {
  echo "$*" >&2
  exit 1
}

if [ "${1:-}" = "--stop" ] && [ $# -eq 1 ]; then
  exec bash "$scripts/db-local.sh" stop
elif [ $# -gt 0 ]; then
  fail "uso: ./run.sh [--stop]"
fi

# A display is needed before anything long starts (an offscreen run is allowed on purpose).
case "${QT_QPA_PLATFORM:-}" in
  offscreen*|minimal*|vnc*) ;;
  *)
    if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
      fail "Nenhuma tela gráfica encontrada (DISPLAY e WAYLAND_DISPLAY vazios). Rode ./run.sh dentro de uma sessão gráfica, ou num servidor sem tela use: xvfb-run -a ./run.sh"
    fi
    ;;
esac

"$scripts/install-deps.sh" || fail "A instalação das dependências falhou (veja as mensagens acima). Corrija o problema e rode ./run.sh de novo."

build=${VESTREL_BUILD_DIR:-$root/build}
app=$build/app/vestrel
# The data folder of scripts/db-local.sh, which also holds the build log and the local settings
# file (with a password): its user's alone (0700), also when an earlier run made it open to others.
vestrel_dir=${XDG_DATA_HOME:-$HOME/.local/share}/Vestrel
log=$vestrel_dir/build.log
bash "$scripts/private-folder.sh" "$vestrel_dir" || exit 1

# The progress line and the log (kept from the last build that compiled anything).
. "$scripts/build-log.sh"

if [ ! -x "$app" ]; then
  echo "Primeira execução: compilando o Vestrel. Isso pode levar alguns minutos."
  echo "(as mensagens do compilador vão para $log)"
fi
new_log=$log.new
printf '== %s: ./run.sh\n' "$(date '+%Y-%m-%d %H:%M:%S')" >"$new_log"
set +e
NINJA_STATUS='[%f/%t] ' "$scripts/build.sh" --target vestrel vestrel-arquivo-local -j "$(build_jobs)" 2>&1 | build_progress "$new_log"
status=${PIPESTATUS[0]}
set -e
build_log_keep "$new_log" "$log" "$status"
if [ "$status" -ne 0 ]; then
  echo >&2
  echo "A compilação falhou. Últimas linhas de $log:" >&2
  tail -n 25 "$log" >&2
  fail "Corrija o erro e rode ./run.sh de novo (o registro completo está em $log)."
fi
[ -x "$app" ] || fail "O programa não foi gerado em $app. Rode ./run.sh de novo; se persistir, apague a pasta $build e tente outra vez."

# The program's own server: ready, or a message saying what is wrong (db-local.sh prints it).
bash "$scripts/db-local.sh" up || exit 1

if [ "$(id -u)" -eq 0 ]; then
  # The embedded browser refuses to run as root with its sandbox on.
  export QTWEBENGINE_DISABLE_SANDBOX=1
fi
# Without a session's runtime folder (a login over ssh, xvfb-run) Qt warns on every start: a private
# one of this user instead, never one that someone else made.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  runtime=${TMPDIR:-/tmp}/vestrel-runtime-$(id -u)
  mkdir -p -m 0700 "$runtime" 2>/dev/null || true
  if [ -L "$runtime" ] || [ ! -d "$runtime" ] || [ ! -O "$runtime" ]; then
    runtime=$(mktemp -d "${TMPDIR:-/tmp}/vestrel-runtime-XXXXXX")
  fi
  chmod 0700 "$runtime"
  export XDG_RUNTIME_DIR=$runtime
fi
echo "Abrindo o Vestrel ... (para parar o servidor do banco depois: ./run.sh --stop)"
exec "$app"
