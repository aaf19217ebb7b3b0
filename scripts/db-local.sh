#!/usr/bin/env bash
# The program's own MariaDB server, the one ./run.sh uses (one per operating-system user):
#
#   db-local.sh up     makes it ready: creates its data folder when that is missing or empty
#                      (a folder that holds anything else is never touched: the message says
#                      what is wrong and nothing starts), starts the server or reuses the
#                      running one, secures its accounts, brings the database up to date and
#                      points [Banco] of the local settings file at it
#   db-local.sh stop   stops it
#
# Where: <data folder>/Vestrel/mariadb ($XDG_DATA_HOME, or ~/.local/share): data/ holds the
# data, run/ the socket, pid and error log (a short folder of $XDG_RUNTIME_DIR or /tmp when the
# socket path would be too long). Both are mode 0700, owned by the user.
#
# Memory: the server's InnoDB buffer pool is [Banco] BufferPoolMB of the local settings file, in
# MB, or, when that is empty, a quarter of the machine's memory (256 MB to 4096 MB); its redo log
# is a quarter of the buffer pool (64 MB to 2048 MB), so bulk work (a generated million rows, a
# big import) is not held back by a small log; the line that starts the server says both.
#
# Protection: the server opens no TCP port; it is reached only through its socket, inside the
# 0700 run folder, so only its owner reaches it. Administrators (root, and the owner's own name
# when the owner is not root) log in only through the socket and only as the operating-system
# user of the same name; the program's account only through the socket. The server keeps
# MariaDB's durable defaults (every commit flushed, doublewrite on).
set -euo pipefail
umask 077
root=$(cd "$(dirname "$0")/.." && pwd)
scripts=$root/scripts

fail() {
  printf '%s\n' "$*" >&2
  exit 1
}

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
settings=$vestrel_dir/VestrelCONF.INI

server_sh() { bash "$scripts/db-server.sh" "$@"; }

case "${1:-}" in
  stop)
    if server_sh running "$rundir"; then
      server_sh stop "$rundir"
      echo "Servidor MariaDB do Vestrel parado."
    else
      echo "O servidor MariaDB do Vestrel não está rodando."
    fi
    exit 0
    ;;
  up) ;;
  *) echo "uso: $0 up | stop" >&2; exit 2 ;;
esac

me=$(id -un 2>/dev/null) ||
  fail "O usuário $(id -u) deste sistema não tem nome; o servidor MariaDB do Vestrel identifica o administrador pelo nome do usuário."

# --- The folders: the server's own folder, a lock against a second ./run.sh, the run folder. ---
mkdir -p "$db_dir" 2>/dev/null && [ -w "$db_dir" ] ||
  fail "Não foi possível criar ou gravar a pasta $db_dir. Verifique as permissões e o espaço em disco e rode ./run.sh de novo."
exec 9>>"$db_dir/.lock" ||
  fail "Não foi possível gravar em $db_dir. Verifique as permissões e o espaço em disco e rode ./run.sh de novo."
flock -w 300 9 || fail "Outro ./run.sh está preparando o servidor do Vestrel há mais de 5 minutos; espere-o terminar e rode ./run.sh de novo."

if [ -L "$rundir" ] || { [ -e "$rundir" ] && [ ! -d "$rundir" ]; }; then
  fail "$rundir não é uma pasta comum. Apague-o ou mova-o para outro lugar e rode ./run.sh de novo."
fi
mkdir -p "$rundir" 2>/dev/null ||
  fail "Não foi possível criar a pasta $rundir. Verifique as permissões e o espaço em disco e rode ./run.sh de novo."
[ -O "$rundir" ] ||
  fail "A pasta $rundir pertence a outro usuário; o servidor do Vestrel não a usa. Peça ao administrador que a devolva a este usuário (ela foi criada por outro usuário, como acontece ao rodar ./run.sh com sudo) e rode ./run.sh de novo."
chmod 700 "$db_dir" "$rundir" 2>/dev/null ||
  fail "Não foi possível proteger as pastas $db_dir e $rundir (modo 0700). Elas devem pertencer a você ($me); corrija e rode ./run.sh de novo."

server_bin=$(command -v mariadbd || command -v mysqld || echo /usr/sbin/mariadbd)
installed=$("$server_bin" --no-defaults --version 2>/dev/null | sed -nE 's/.*Ver ([0-9]+\.[0-9]+\.[0-9]+).*/\1/p') ||
  true
[ -n "$installed" ] || fail "Não encontrei o servidor MariaDB (mariadbd). Rode scripts/install-deps.sh e depois ./run.sh de novo."

# The server that made a data folder: "MariaDB 10.11.19", "MySQL 8.0.36", "MySQL 8"; empty
# when the folder does not say.
folder_version() {
  local d=$1 v
  if [ -f "$d/mysql_upgrade_info" ]; then
    v=$(head -c 64 "$d/mysql_upgrade_info" 2>/dev/null | tr -d '\0' | head -n 1)
    case $v in
      [0-9]*MariaDB*) echo "MariaDB ${v%%-*}"; return ;;
      [0-9]*) echo "MySQL ${v%%-*}"; return ;;
    esac
  fi
  if [ -e "$d/#innodb_redo" ] || [ -f "$d/mysql.ibd" ]; then
    echo "MySQL 8"
    return
  fi
  if [ -f "$d/ib_logfile0" ]; then
    v=$(head -c 48 "$d/ib_logfile0" 2>/dev/null | tail -c 32 | tr -d '\0')
    case $v in
      "MariaDB "[0-9]*|"MySQL "[0-9]*) echo "$v" ;;
    esac
  fi
}
series() { sed -nE 's/^([0-9]+\.[0-9]+).*/\1/p' <<<"$1"; }

move_hint="Se ela não guarda nada que você queira, mova-a para outro lugar (por exemplo: mv \"$datadir\" \"$datadir.antiga\") e rode ./run.sh de novo para criar um banco novo."
untouched="O ./run.sh não mexeu nela."

# Decides what to do with the data folder: prints "create" (missing), "fill" (empty) or "reuse";
# anything else ends here with the message of what is wrong.
examine_datadir() {
  if [ -L "$datadir" ] && [ ! -e "$datadir" ]; then
    fail "A pasta de dados $datadir é um link para um lugar que não existe. $untouched Corrija o link ou apague-o e rode ./run.sh de novo."
  fi
  if [ ! -e "$datadir" ]; then
    echo create
    return
  fi
  [ -d "$datadir" ] ||
    fail "O caminho $datadir existe mas não é uma pasta. O ./run.sh não mexeu nele. Mova-o para outro lugar e rode ./run.sh de novo para criar um banco novo."
  [ -r "$datadir" ] && [ -x "$datadir" ] ||
    fail "Sem permissão para ler a pasta de dados $datadir. $untouched Ela deve pertencer a você ($me), com permissão de leitura e gravação (por exemplo: chmod 700 \"$datadir\"); corrija e rode ./run.sh de novo."
  if [ -z "$(ls -A "$datadir")" ]; then
    echo fill
    return
  fi
  [ -d "$datadir/mysql" ] ||
    fail "A pasta de dados $datadir não está vazia e não contém um banco MariaDB (falta a pasta mysql/). $untouched $move_hint"
  local made made_series mine
  made=$(folder_version "$datadir")
  made_series=$(series "${made#* }")
  mine=$(series "$installed")
  if [ -n "$made" ] && { [ "${made%% *}" != MariaDB ] || [ "$made_series" != "$mine" ]; }; then
    fail "A pasta de dados $datadir foi criada pelo $made e este computador tem o MariaDB $installed. $untouched Para não arriscar os dados, ela só é aberta pela mesma versão do servidor: faça uma cópia de segurança dela e atualize-a (mariadb-upgrade, se for de um MariaDB anterior) ou exporte os dados com o servidor que a criou (mariadb-dump). $move_hint"
  fi
  local f missing=()
  for f in mysql/global_priv.frm ibdata1; do
    [ -e "$datadir/$f" ] || missing+=("$f")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    fail "A pasta de dados $datadir está incompleta (falta ${missing[*]}): a criação do banco pode ter sido interrompida. $untouched $move_hint"
  fi
  [ -n "$made" ] ||
    fail "Não foi possível saber qual versão do MariaDB criou a pasta de dados $datadir (faltam mysql_upgrade_info e ib_logfile0). $untouched $move_hint"
  local bad
  bad=$(find "$datadir" \( \( -type d \( ! -readable -o ! -writable -o ! -executable \) \) -o \
                           \( ! -type d \( ! -readable -o ! -writable \) \) \) -print -quit 2>&1) || bad=$datadir
  if [ -n "$bad" ]; then
    fail "Sem permissão de gravação na pasta de dados $datadir (em $bad), ou ela está num disco somente leitura. $untouched O servidor precisa ler e gravar todos os arquivos dela: eles devem pertencer a você ($me) num disco gravável. Corrija e rode ./run.sh de novo."
  fi
  echo reuse
}

# The server's own error lines of its output (or the last lines when it marks none).
server_errors() {
  local text
  text=$(cat)
  grep -E '\[ERROR\]' <<<"$text" | tail -n 10 || tail -n 10 <<<"$text"
}

# Creates the database in a folder that was missing (made here) or empty; a failed creation
# removes what it made, and only that.
create_datadir() {
  local how=$1 rc=0 out
  echo "Criando o banco de dados em $datadir ..."
  if [ "$how" = create ]; then
    mkdir "$datadir" 2>/dev/null ||
      fail "Não foi possível criar a pasta de dados $datadir. Verifique as permissões da pasta $db_dir e o espaço em disco e rode ./run.sh de novo."
  fi
  undo_creation() {
    if [ "$how" = create ]; then rm -rf "$datadir"; else find "$datadir" -mindepth 1 -delete 2>/dev/null || true; fi
  }
  trap 'undo_creation; exit 130' INT TERM HUP
  out=$(server_sh init "$datadir" 2>&1) || rc=$?
  if [ $rc -ne 0 ]; then
    undo_creation
    trap - INT TERM HUP
    case $rc in
      10) fail "Não há espaço em disco para criar o banco de dados em $datadir (o que foi criado agora foi removido). Libere pelo menos 200 MB nesse disco e rode ./run.sh de novo." ;;
      11) fail "Sem permissão para criar o banco de dados em $datadir, ou o disco está somente leitura (o que foi criado agora foi removido). Corrija as permissões da pasta e rode ./run.sh de novo." ;;
      *) fail "Não foi possível criar o banco de dados em $datadir (o que foi criado agora foi removido):
$(server_errors <<<"$out")" ;;
    esac
  fi
  trap - INT TERM HUP
}

# The process of a MariaDB server that uses the data folder, as "pid (user)".
server_using_datadir() {
  local p cmd
  for p in /proc/[0-9]*; do
    case "$(cat "$p/comm" 2>/dev/null)" in mariadbd|mysqld) ;; *) continue ;; esac
    cmd=$(tr '\0' '\n' <"$p/cmdline" 2>/dev/null) || continue
    if grep -qxF -- "--datadir=$datadir" <<<"$cmd"; then
      echo "${p#/proc/} ($(stat -c %U "$p"))"
      return
    fi
  done
}

# The value of KEY in [SECTION] of the local settings file (quotes and blanks around it gone);
# empty when the file, the section or the key is missing.
setting() {
  [ -f "$settings" ] || return 0
  INI_SEC=$1 INI_KEY=$2 awk '
    /^[ \t]*\[.*\][ \t]*$/ { name = $0; gsub(/^[ \t]*\[|\][ \t]*$/, "", name); insec = (name == ENVIRON["INI_SEC"]); next }
    insec && index($0, "=") > 0 {
      k = $0; sub(/[ \t]*=.*/, "", k); sub(/^[ \t]+/, "", k)
      if (k == ENVIRON["INI_KEY"]) { v = substr($0, index($0, "=") + 1); gsub(/^[ \t"]+|[ \t"\r]+$/, "", v); val = v }
    }
    END { print val }' "$settings"
}

# The server's InnoDB buffer pool in MB: [Banco] BufferPoolMB of the settings file, or sized
# from the machine's memory when it is empty.
buffer_pool_mb() {
  local v
  v=$(setting Banco BufferPoolMB)
  if [ -z "$v" ]; then
    server_sh pool-size
    return
  fi
  [[ $v =~ ^[0-9]+$ ]] && [ ${#v} -le 7 ] && [ "$v" -ge 64 ] ||
    fail "O valor \"$v\" de BufferPoolMB na seção [Banco] de $settings não é válido: informe a memória de dados do servidor em megabytes (64 ou mais), ou deixe-o vazio para o tamanho automático, e rode ./run.sh de novo."
  echo "$v"
}

start_server() {
  local rc=0 who pool how_sized redo
  pool=$(buffer_pool_mb)
  how_sized="automático"
  [ -n "$(setting Banco BufferPoolMB)" ] && how_sized="BufferPoolMB de $settings"
  redo=$(server_sh redo-size "$pool")
  echo "Iniciando o servidor MariaDB do Vestrel (buffer pool do InnoDB: $pool MB, $how_sized; log de redo do InnoDB: $redo MB) ..."
  # The server must not inherit the lock (it would hold it for as long as it runs).
  server_sh start --buffer-pool-mb "$pool" "$datadir" "$rundir" 2>"$rundir/start.err" 9>&- || rc=$?
  [ $rc -eq 0 ] && return 0
  case $rc in
    10) fail "O servidor MariaDB não iniciou: falta espaço em disco para a pasta de dados $datadir (veja $rundir/error.log). Libere espaço nesse disco e rode ./run.sh de novo." ;;
    11) fail "O servidor MariaDB não iniciou: sem permissão de gravação na pasta de dados $datadir ou em $rundir, ou o disco está somente leitura (veja $rundir/error.log). Os arquivos devem pertencer a você ($me) num disco gravável; corrija e rode ./run.sh de novo." ;;
    12) who=$(server_using_datadir)
        if [ -n "$who" ]; then
          fail "O servidor MariaDB não iniciou: outro servidor MariaDB (processo ${who}) já está usando a pasta de dados $datadir. Encerre esse processo (kill ${who%% *}) e rode ./run.sh de novo."
        fi
        fail "O servidor MariaDB não iniciou: outro servidor MariaDB já está usando a pasta de dados $datadir (veja $rundir/error.log). Encerre-o e rode ./run.sh de novo." ;;
    *) fail "O servidor MariaDB não iniciou (veja $rundir/error.log):
$(server_errors <"$rundir/start.err")" ;;
  esac
}

# --- The server: reused when it answers, started otherwise. ---
if server_sh status "$rundir"; then
  echo "Servidor MariaDB do Vestrel já está rodando."
elif server_sh running "$rundir"; then
  fail "O servidor MariaDB do Vestrel deste usuário está rodando mas não responde. Pare-o com ./run.sh --stop e rode ./run.sh de novo."
else
  how=$(examine_datadir)
  case $how in
    create|fill) create_datadir "$how" ;;
  esac
  chmod 700 "$datadir" ||
    fail "Não foi possível proteger a pasta de dados $datadir (modo 0700). Ela deve pertencer a você ($me); corrija e rode ./run.sh de novo."
  start_server
fi
chmod 700 "$datadir" 2>/dev/null || true

# --- Accounts: administrators through the socket only, as the operating-system user of the
# same name; nothing else of root. A folder of an earlier ./run.sh still has root without
# password (also through TCP) and the program's account on 127.0.0.1: both go here. ---
client=$(command -v mariadb || command -v mysql)
as_user() {
  local u=$1
  shift
  env -u MYSQL_PWD "$client" --no-defaults --default-character-set=utf8mb4 --socket="$socket" -u"$u" \
    --batch --skip-column-names "$@"
}
sql_str() { local s=${1//\\/\\\\}; printf "'%s'" "${s//\'/\'\'}"; }
if as_user "$me" -e 'SELECT 1' >/dev/null 2>&1; then
  login=$me
elif as_user root -e 'SELECT 1' >/dev/null 2>&1; then
  login=root
else
  fail "Não foi possível entrar como administrador ($me) no servidor MariaDB do Vestrel pelo socket $socket. Pare-o com ./run.sh --stop e rode ./run.sh de novo; se persistir, veja $rundir/error.log."
fi
me_sql=$(sql_str "$me")
if [ "$me" != root ]; then
  as_user "$login" <<SQL || fail "Não foi possível configurar o administrador $me do servidor MariaDB do Vestrel."
CREATE USER IF NOT EXISTS $me_sql@'localhost' IDENTIFIED VIA unix_socket;
ALTER USER $me_sql@'localhost' IDENTIFIED VIA unix_socket;
GRANT ALL PRIVILEGES ON *.* TO $me_sql@'localhost' WITH GRANT OPTION;
SQL
  # root's password login goes only once the owner's own login is known to work.
  as_user "$me" -e 'SELECT 1' >/dev/null 2>&1 ||
    fail "O administrador $me do servidor MariaDB do Vestrel não consegue entrar pelo socket $socket; veja $rundir/error.log."
  login=$me
fi
while IFS= read -r line; do
  declare "${line%%=*}=${line#*=}"
done < <(grep -E '^VESTREL_DB_USER=' "$root/config/constants.env")
app_sql=$(sql_str "$VESTREL_DB_USER")
{
  echo "ALTER USER 'root'@'localhost' IDENTIFIED VIA unix_socket;"
  as_user "$login" -e "SELECT CONCAT('DROP USER IF EXISTS ', QUOTE(User), '@', QUOTE(Host), ';')
                         FROM mysql.global_priv
                        WHERE User = '' OR (User IN ('root', $me_sql, $app_sql) AND Host <> 'localhost')"
} | as_user "$login" || fail "Não foi possível proteger as contas do servidor MariaDB do Vestrel (veja $rundir/error.log)."

# --- The database, then where the program finds it. ---
echo "Atualizando o banco de dados ..."
bash "$scripts/db-load.sh" --socket "$socket" --admin "$me" ||
  fail "Não foi possível atualizar o banco de dados (veja as mensagens acima). Corrija o problema e rode ./run.sh de novo; ./run.sh --stop para o servidor."
bash "$scripts/db-settings.sh" "$settings" localhost "" "$socket" ||
  fail "Não foi possível gravar $settings. Verifique as permissões da pasta $vestrel_dir e rode ./run.sh de novo."
echo "Banco de dados pronto (socket $socket)."
