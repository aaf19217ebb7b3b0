#!/usr/bin/env bash
# Installs what is missing, builds the program, makes its own MariaDB server ready (creating the
# database only in a missing or empty folder, reusing a running server) and opens the program.
#
#   ./run.sh          as above
#   ./run.sh --stop   stops the program's MariaDB server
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
"$scripts/build.sh" --target vestrel vestrel-arquivo-local || fail "A compilação falhou (veja as mensagens acima). Corrija o erro e rode ./run.sh de novo."
app=$build/app/vestrel
[ -x "$app" ] || fail "O programa não foi gerado em $app. Rode ./run.sh de novo; se persistir, apague a pasta $build e tente outra vez."

# The program's own server: ready, or a message saying what is wrong (db-local.sh prints it).
bash "$scripts/db-local.sh" up || exit 1

if [ "$(id -u)" -eq 0 ]; then
  # The embedded browser refuses to run as root with its sandbox on.
  export QTWEBENGINE_DISABLE_SANDBOX=1
fi
echo "Abrindo o Vestrel ... (para parar o servidor do banco depois: ./run.sh --stop)"
exec "$app"
