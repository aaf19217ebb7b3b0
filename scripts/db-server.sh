#!/usr/bin/env bash
# A private MariaDB server of the program (never the system's one: every tool runs with
# --no-defaults, so /etc/mysql is never read). It listens on its socket only, never on TCP
# (a test server may be given a loopback port, see --port below).
#
#   db-server.sh init  [--throwaway] DATADIR   creates the system tables in DATADIR (missing or
#                                              empty). Administrators log in through the socket
#                                              only, as the operating-system user of the same name
#                                              (root, and the user who runs this when not root).
#   db-server.sh start [--throwaway [--port PORT]] [--buffer-pool-mb MB] DATADIR RUNDIR
#                                              starts the server; socket, pid, error log and
#                                              temporary files in RUNDIR (keep it short: the socket
#                                              path must fit in 107 bytes). Waits until it answers.
#   db-server.sh pool-size                     prints the InnoDB buffer pool (in MB) that a server
#                                              without --throwaway gets when none is given: a
#                                              quarter of the machine's memory, at least 256 MB,
#                                              at most 4096 MB
#   db-server.sh redo-size POOL_MB             prints the InnoDB redo log (in MB) that a server
#                                              without --throwaway gets with that buffer pool: a
#                                              quarter of it, at least 64 MB, at most 2048 MB (a
#                                              bulk load then writes its pages out in big batches
#                                              instead of at every few megabytes); the server
#                                              resizes the log of an existing data folder when
#                                              it starts
#   db-server.sh stop  RUNDIR                  stops it (SIGTERM, waits for the pid file to go)
#   db-server.sh status RUNDIR                 exit 0 when the server of RUNDIR answers
#   db-server.sh running RUNDIR                exit 0 while the server process of RUNDIR exists
#                                              (answering or not)
#
# --throwaway is for the test servers only: root without password, a 32 MB buffer pool and a
# 16 MB redo log (quick to start, small to copy), and commits flushed about once a second
# without doublewrite (fast, but a power cut may lose or tear the last writes).
# Without it the server keeps MariaDB's durable defaults (every commit flushed, doublewrite on),
# whatever the size of its redo log. A test server may also listen on
# 127.0.0.1:PORT (--port), for tests of code that connects by address; root stays on the socket.
#
# When init or start fails, the output or the new lines of the error log go to stderr and the
# exit status tells the cause: 10 no space left on the disk, 11 no permission or a read-only
# folder, 12 another server already uses the data folder, 1 anything else.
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

# Exit status for the text of a failed init or start (see above).
failure_status() {
  local text=$1 num='(errno|errcode|error number|os error|with error)[: ]*'
  if grep -qiE "no space left|${num}28([^0-9]|\$)|disk (is )?full|out of disk space" <<<"$text"; then
    return 10
  elif grep -qiE "unable to lock .*error[: ]*11([^0-9]|\$)|another (mariadbd|mysqld|server)" <<<"$text"; then
    return 12
  elif grep -qiE "permission denied|read-only file system|operation not permitted|${num}(13|30)([^0-9]|\$)" <<<"$text"; then
    return 11
  fi
  return 1
}

# The buffer pool of a server that serves a clinic: a quarter of the memory, 256 MB to 4096 MB.
auto_pool_mb() {
  local kb
  kb=$(awk '/^MemTotal:/ {print $2; exit}' /proc/meminfo 2>/dev/null) || kb=
  [[ $kb =~ ^[0-9]+$ ]] || kb=0
  local mb=$(( kb / 1024 / 4 ))
  [ $mb -lt 256 ] && mb=256
  [ $mb -gt 4096 ] && mb=4096
  echo $mb
}

# The redo log of a server that serves a clinic, for a buffer pool of $1 MB.
redo_mb_for_pool() {
  local mb=$(( $1 / 4 ))
  [ $mb -lt 64 ] && mb=64
  [ $mb -gt 2048 ] && mb=2048
  echo $mb
}

# Options that both init and start give the server (init makes a small redo log; start gives
# the server its own size, and the server resizes the log to it).
common_opts=(--skip-name-resolve --skip-log-bin
             --character-set-server=utf8mb4 --collation-server=utf8mb4_unicode_ci)
user_opt=()
[ "$(id -u)" -eq 0 ] && user_opt=(--user=root)

cmd=${1:-}
[ $# -gt 0 ] && shift
throwaway=0
if [ "${1:-}" = --throwaway ]; then
  throwaway=1
  shift
fi
relaxed=()
[ $throwaway -eq 1 ] && relaxed=(--innodb-flush-log-at-trx-commit=2 --skip-innodb-doublewrite)
network=(--skip-networking)
if [ $throwaway -eq 1 ] && [ "${1:-}" = --port ]; then
  [[ ${2:-} =~ ^[0-9]+$ ]] || { echo "--port quer um número" >&2; exit 2; }
  network=(--port="$2" --bind-address=127.0.0.1)
  shift 2
fi
pool_mb=
if [ "${1:-}" = --buffer-pool-mb ]; then
  [[ ${2:-} =~ ^[0-9]+$ ]] && [ "$2" -ge 64 ] || { echo "--buffer-pool-mb quer um número de megabytes (64 ou mais)" >&2; exit 2; }
  pool_mb=$2
  shift 2
fi
if [ -z "$pool_mb" ]; then
  if [ $throwaway -eq 1 ]; then pool_mb=32; else pool_mb=$(auto_pool_mb); fi
fi
if [ $throwaway -eq 1 ]; then redo_mb=16; else redo_mb=$(redo_mb_for_pool "$pool_mb"); fi

usage() {
  echo "uso: $0 init [--throwaway] DATADIR | start [--throwaway [--port PORT]] [--buffer-pool-mb MB] DATADIR RUNDIR | stop RUNDIR | status RUNDIR | running RUNDIR | pool-size | redo-size POOL_MB" >&2
  exit 2
}

case "$cmd" in
  init)
    [ $# -eq 1 ] || usage
    datadir=$1
    mkdir -p "$datadir"
    install_db=$(find_tool mariadb-install-db mysql_install_db)
    if [ $throwaway -eq 1 ]; then
      auth=(--auth-root-authentication-method=normal)
    else
      auth=(--auth-root-authentication-method=socket --auth-root-socket-user="$(id -un)")
    fi
    if ! out=$("$install_db" --no-defaults --datadir="$datadir" "${user_opt[@]}" "${auth[@]}" --skip-test-db \
        "${common_opts[@]}" --innodb-buffer-pool-size=32M --innodb-log-file-size=16M "${relaxed[@]}" 2>&1); then
      printf '%s\n' "$out" >&2
      rc=0
      failure_status "$out" || rc=$?
      exit $rc
    fi
    ;;
  start)
    [ $# -eq 2 ] || usage
    datadir=$(cd "$1" && pwd); rundir=$2
    mkdir -p "$rundir/tmp"
    rundir=$(cd "$rundir" && pwd)
    server=$(find_tool mariadbd mysqld)
    admin=$(find_tool mariadb-admin mysqladmin)
    if [ ${#rundir} -gt 95 ]; then
      echo "Pasta do servidor longa demais para o socket: $rundir" >&2; exit 1
    fi
    log=$rundir/error.log
    # Only the lines this start adds to the log tell why it failed.
    log_from=$(( $(stat -c %s "$log" 2>/dev/null || echo 0) + 1 ))
    rm -f "$rundir/mariadbd.pid" "$rundir/mysql.sock"
    setsid "$server" --no-defaults "${user_opt[@]}" --datadir="$datadir" --tmpdir="$rundir/tmp" \
      --socket="$rundir/mysql.sock" "${network[@]}" --pid-file="$rundir/mariadbd.pid" --log-error="$log" \
      "${common_opts[@]}" --innodb-buffer-pool-size="${pool_mb}M" --innodb-log-file-size="${redo_mb}M" "${relaxed[@]}" \
      --innodb-temp-data-file-path=ibtmp1:1M:autoextend \
      --sql-mode=STRICT_TRANS_TABLES,ERROR_FOR_DIVISION_BY_ZERO,NO_AUTO_CREATE_USER,NO_ENGINE_SUBSTITUTION \
      </dev/null >/dev/null 2>&1 &
    pid=$!
    echo "$pid" >"$rundir/server.pid"
    for _ in $(seq 1 600); do
      # ping answers 0 also when the account is refused: the server is up either way.
      "$admin" --no-defaults --socket="$rundir/mysql.sock" -uroot ping >/dev/null 2>&1 && exit 0
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.05
    done
    if kill -0 "$pid" 2>/dev/null; then
      echo "O servidor MariaDB não respondeu a tempo; veja $log" >&2
      exit 1
    fi
    rm -f "$rundir/server.pid"
    out=$(tail -c +"$log_from" "$log" 2>/dev/null | grep -v '^\s*$' | tail -n 30) || true
    printf '%s\n' "$out" >&2
    rc=0
    failure_status "$out" || rc=$?
    exit $rc
    ;;
  stop)
    [ $# -eq 1 ] || usage
    rundir=$1
    pid=$(server_pid "$rundir") || { rm -f "$rundir/server.pid"; exit 0; }
    alive() { [ -e "$rundir/mariadbd.pid" ] && [ -e "/proc/$pid" ] && [ "$(awk '{print $3}' "/proc/$pid/stat" 2>/dev/null)" != Z ]; }
    kill -TERM "$pid" 2>/dev/null || { rm -f "$rundir/server.pid"; exit 0; }
    for _ in $(seq 1 1500); do alive || break; sleep 0.02; done
    alive && kill -KILL "$pid" 2>/dev/null
    rm -f "$rundir/server.pid"
    ;;
  running)
    [ $# -eq 1 ] || usage
    server_pid "$1" >/dev/null
    ;;
  status)
    [ $# -eq 1 ] || usage
    admin=$(find_tool mariadb-admin mysqladmin)
    "$admin" --no-defaults --socket="$1/mysql.sock" -uroot ping >/dev/null 2>&1
    ;;
  pool-size)
    [ $# -eq 0 ] || usage
    auto_pool_mb
    ;;
  redo-size)
    [ $# -eq 1 ] && [[ $1 =~ ^[0-9]+$ ]] && [ ${#1} -le 7 ] || usage
    redo_mb_for_pool "$1"
    ;;
  *)
    usage
    ;;
esac
