#!/usr/bin/env bash
# A private MariaDB server of the program (never the system's one: every tool runs with
# --no-defaults, so /etc/mysql is never read).
#
#   db-server.sh init  DATADIR                 creates an empty data folder (root without password)
#   db-server.sh start DATADIR RUNDIR [PORT]   starts the server; socket, pid and temporary files in
#                                              RUNDIR (keep it short: the socket path must fit in 107
#                                              bytes); with PORT it listens on 127.0.0.1:PORT, without
#                                              it on the socket only. Waits until it answers.
#   db-server.sh stop  RUNDIR                  stops it (SIGTERM, waits for the pid file to go)
#   db-server.sh status RUNDIR                 exit 0 when the server of RUNDIR answers
#   db-server.sh running RUNDIR                exit 0 while the server process of RUNDIR exists
#                                              (answering or not)
set -euo pipefail

find_tool() {
  local t
  for t in "$@"; do
    command -v "$t" 2>/dev/null && return 0
    [ -x "/usr/sbin/$t" ] && { echo "/usr/sbin/$t"; return 0; }
    [ -x "/usr/bin/$t" ] && { echo "/usr/bin/$t"; return 0; }
  done
  echo "Não encontrei $1: instale o pacote mariadb-server (scripts/install-deps.sh)." >&2
  return 1
}

# The pid of the server started for RUNDIR while that process is still a MariaDB server (a
# pid file left by a server that is gone may name another program by now).
server_pid() {
  local pid comm
  pid=$(cat "$1/server.pid" 2>/dev/null) || return 1
  [[ $pid =~ ^[0-9]+$ ]] || return 1
  comm=$(cat "/proc/$pid/comm" 2>/dev/null) || return 1
  [ "$comm" = mariadbd ] || [ "$comm" = mysqld ] || return 1
  [ "$(awk '{print $3}' "/proc/$pid/stat" 2>/dev/null)" != Z ] || return 1
  echo "$pid"
}

user_opt=()
[ "$(id -u)" -eq 0 ] && user_opt=(--user=root)

cmd=${1:-}
case "$cmd" in
  init)
    datadir=$2
    mkdir -p "$datadir"
    install_db=$(find_tool mariadb-install-db mysql_install_db)
    if ! "$install_db" --no-defaults --datadir="$datadir" "${user_opt[@]}" \
        --auth-root-authentication-method=normal --skip-test-db --skip-name-resolve \
        >"$(dirname "$datadir")/install.log" 2>&1; then
      cat "$(dirname "$datadir")/install.log" >&2
      exit 1
    fi
    ;;
  start)
    datadir=$(cd "$2" && pwd); rundir=$3; port=${4:-}
    mkdir -p "$rundir/tmp"
    rundir=$(cd "$rundir" && pwd)
    server=$(find_tool mariadbd mysqld)
    admin=$(find_tool mariadb-admin mysqladmin)
    if [ ${#rundir} -gt 95 ]; then
      echo "Pasta do servidor longa demais para o socket: $rundir" >&2; exit 1
    fi
    if [ -n "$port" ]; then
      net=(--port="$port" --bind-address=127.0.0.1)
    else
      net=(--skip-networking)
    fi
    rm -f "$rundir/mariadbd.pid" "$rundir/mysql.sock"
    setsid "$server" --no-defaults "${user_opt[@]}" --datadir="$datadir" --tmpdir="$rundir/tmp" \
      --socket="$rundir/mysql.sock" "${net[@]}" --skip-name-resolve \
      --pid-file="$rundir/mariadbd.pid" --log-error="$rundir/error.log" --skip-log-bin \
      --innodb-buffer-pool-size=32M --innodb-log-file-size=16M --innodb-flush-log-at-trx-commit=2 \
      --skip-innodb-doublewrite --innodb-temp-data-file-path=ibtmp1:1M:autoextend \
      --character-set-server=utf8mb4 --collation-server=utf8mb4_unicode_ci \
      --sql-mode=STRICT_TRANS_TABLES,ERROR_FOR_DIVISION_BY_ZERO,NO_AUTO_CREATE_USER,NO_ENGINE_SUBSTITUTION \
      </dev/null >/dev/null 2>&1 &
    pid=$!
    echo "$pid" >"$rundir/server.pid"
    for _ in $(seq 1 600); do
      "$admin" --no-defaults --socket="$rundir/mysql.sock" -uroot ping >/dev/null 2>&1 && exit 0
      if ! kill -0 "$pid" 2>/dev/null; then
        tail -n 30 "$rundir/error.log" >&2 2>/dev/null || true
        exit 1
      fi
      sleep 0.05
    done
    echo "O servidor MariaDB não respondeu a tempo; veja $rundir/error.log" >&2
    exit 1
    ;;
  stop)
    rundir=$2
    pid=$(server_pid "$rundir") || { rm -f "$rundir/server.pid"; exit 0; }
    alive() { [ -e "$rundir/mariadbd.pid" ] && [ -e "/proc/$pid" ] && [ "$(awk '{print $3}' "/proc/$pid/stat" 2>/dev/null)" != Z ]; }
    kill -TERM "$pid" 2>/dev/null || { rm -f "$rundir/server.pid"; exit 0; }
    for _ in $(seq 1 1500); do alive || break; sleep 0.02; done
    alive && kill -KILL "$pid" 2>/dev/null
    rm -f "$rundir/server.pid"
    ;;
  running)
    server_pid "$2" >/dev/null
    ;;
  status)
    rundir=$2
    admin=$(find_tool mariadb-admin mysqladmin)
    "$admin" --no-defaults --socket="$rundir/mysql.sock" -uroot ping >/dev/null 2>&1
    ;;
  *)
    echo "uso: $0 init DATADIR | start DATADIR RUNDIR [PORT] | stop RUNDIR | status RUNDIR | running RUNDIR" >&2
    exit 2
    ;;
esac
