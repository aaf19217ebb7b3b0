#!/usr/bin/env bash
# Installs what is missing, builds the program, starts its own MariaDB server (or reuses the
# one already running), brings the database up to date and opens the program.
#
#   ./run.sh          as above
#   ./run.sh --stop   stops the program's MariaDB server
#
# The server's data live in <data folder>/Vestrel/mariadb ($XDG_DATA_HOME or ~/.local/share);
# it listens on 127.0.0.1 only, on VESTREL_LOCAL_DB_PORT of config/constants.env, and never
# reads the system's MariaDB configuration. It keeps running after the program closes.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
scripts=$root/scripts

fail() {
  echo "$*" >&2
  exit 1
}

while IFS= read -r line; do
  declare "${line%%=*}=${line#*=}"
done < <(grep -E '^[A-Z_0-9]+=' "$root/config/constants.env")

data_home=${XDG_DATA_HOME:-$HOME/.local/share}
vestrel_dir=$data_home/Vestrel
db_dir=$vestrel_dir/mariadb
datadir=$db_dir/data
rundir=$db_dir/run
# The socket path must fit in 107 bytes: with a very long data folder, use a short one.
if [ $(( ${#rundir} + 12 )) -gt 100 ]; then
  rundir=${XDG_RUNTIME_DIR:-/tmp}/vestrel-db-$(id -u)
fi
socket=$rundir/mysql.sock
port=$VESTREL_LOCAL_DB_PORT
settings=$vestrel_dir/VestrelCONF.INI

if [ "${1:-}" = "--stop" ]; then
  if bash "$scripts/db-server.sh" running "$rundir"; then
    bash "$scripts/db-server.sh" stop "$rundir"
    echo "Servidor MariaDB do Vestrel parado."
  else
    echo "O servidor MariaDB do Vestrel não está rodando."
  fi
  exit 0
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
"$scripts/build.sh" --target vestrel || fail "A compilação falhou (veja as mensagens acima). Corrija o erro e rode ./run.sh de novo."
app=$build/app/vestrel
[ -x "$app" ] || fail "O programa não foi gerado em $app. Rode ./run.sh de novo; se persistir, apague a pasta $build e tente outra vez."

# The program's own server: reused when it answers, started otherwise.
if bash "$scripts/db-server.sh" status "$rundir"; then
  echo "Servidor MariaDB do Vestrel já está rodando (porta $port)."
else
  if (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
    fail "A porta $port já está em uso por outro programa. Feche esse programa (se for um servidor do Vestrel que não responde: ./run.sh --stop), ou mude VESTREL_LOCAL_DB_PORT em config/constants.env, e rode ./run.sh de novo."
  fi
  if [ ! -d "$datadir/mysql" ]; then
    echo "Criando o banco de dados em $datadir ..."
    rm -rf "$datadir"
    mkdir -p "$db_dir"
    bash "$scripts/db-server.sh" init "$datadir" ||
      fail "Não foi possível criar o banco de dados em $datadir (veja $db_dir/install.log). Verifique o espaço em disco e as permissões da pasta e rode ./run.sh de novo."
  fi
  echo "Iniciando o servidor MariaDB do Vestrel (porta $port) ..."
  bash "$scripts/db-server.sh" start "$datadir" "$rundir" "$port" ||
    fail "O servidor MariaDB não iniciou (veja $rundir/error.log). Se a porta $port estiver ocupada, mude VESTREL_LOCAL_DB_PORT em config/constants.env; depois rode ./run.sh de novo."
fi

echo "Atualizando o banco de dados ..."
bash "$scripts/db-load.sh" --socket "$socket" ||
  fail "Não foi possível atualizar o banco de dados (veja as mensagens acima). Corrija o problema e rode ./run.sh de novo; ./run.sh --stop para o servidor."

# Local settings read by the program: where the server is; the other keys stay as they are.
bash "$scripts/db-settings.sh" "$settings" 127.0.0.1 "$port" "$socket" ||
  fail "Não foi possível gravar $settings. Verifique as permissões da pasta $vestrel_dir e rode ./run.sh de novo."

if [ "$(id -u)" -eq 0 ]; then
  # The embedded browser refuses to run as root with its sandbox on.
  export QTWEBENGINE_DISABLE_SANDBOX=1
fi
echo "Abrindo o Vestrel ... (para parar o servidor do banco depois: ./run.sh --stop)"
exec "$app"
