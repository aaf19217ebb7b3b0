#!/usr/bin/env bash
# Applies the database of db/ to a server, adding only what is missing; safe to run again.
#
#   db-load.sh --socket PATH [--admin USER] [--no-demo] [--db-dir DIR]
#
# Logs in through the socket as the administrator USER (root unless given) without password:
# the server lets that account in by the socket's operating-system user, or it has no
# password (the test servers). Every client talks utf8mb4 whatever the session's locale, and a
# file that is not valid UTF-8 is refused, naming it, before anything is applied. In order:
#   1. the six schemas (utf8mb4) and the program's account of config/constants.env, granted on
#      those six schemas only, reachable through the socket only (localhost);
#   2. the tables of db/schema/<schema>/*.sql (CREATE TABLE IF NOT EXISTS: existing tables and
#      their rows are kept);
#   3. the migrations of db/migrations/*.sql not yet recorded in
#      vestrel35_administradores.schema_migrations, in name order, each recorded once applied;
#   4. every routine of db/routines/*.sql (always re-created, as the program's account, so
#      they run with its rights);
#   5. the reference rows of db/reference/*.sql (the shared lists every database needs), applied
#      again on every load, in name order, as the program's account: each file upserts its
#      rows, so a list grows or is corrected by editing its file;
#   6. the demo rows of db/demo/*.sql, in name order, each file once per database; skipped
#      with --no-demo.
# --db-dir applies another folder of the same layout instead of db/ (the loader's own tests).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dbdir=$root/db
socket=
admin=root
demo=1
while [ $# -gt 0 ]; do
  case "$1" in
    --socket) socket=$2; shift 2 ;;
    --socket=*) socket=${1#--socket=}; shift ;;
    --admin) admin=$2; shift 2 ;;
    --no-demo) demo=0; shift ;;
    --db-dir) dbdir=$2; shift 2 ;;
    *) echo "uso: $0 --socket PATH [--admin USER] [--no-demo] [--db-dir DIR]" >&2; exit 2 ;;
  esac
done
[ -n "$socket" ] || { echo "uso: $0 --socket PATH [--admin USER] [--no-demo] [--db-dir DIR]" >&2; exit 2; }
[ -d "$dbdir" ] || { echo "Pasta não encontrada: $dbdir" >&2; exit 2; }

# KEY=value lines of the shared constants (read, never sourced).
while IFS= read -r line; do
  key=${line%%=*}
  declare "$key=${line#*=}"
done < <(grep -E '^[A-Z_0-9]+=' "$root/config/constants.env")

SCHEMAS=(vestrel35_clientes vestrel35_guias vestrel35_administradores vestrel35_mensagens
         vestrel35_arquivo vestrel35_arquivamento)

client=$(command -v mariadb || command -v mysql)
# Without --default-character-set the client would follow the locale (latin1 in a session
# without a UTF-8 locale) and store every accent of the UTF-8 files double-encoded.
as_admin() { env -u MYSQL_PWD "$client" --no-defaults --default-character-set=utf8mb4 --socket="$socket" \
              -u"$admin" --batch --skip-column-names "$@"; }
as_app() { MYSQL_PWD=$VESTREL_DB_PASSWORD "$client" --no-defaults --default-character-set=utf8mb4 \
             --socket="$socket" -u"$VESTREL_DB_USER" --batch --skip-column-names "$@"; }
sql_str() { local s=${1//\\/\\\\}; printf "'%s'" "${s//\'/\'\'}"; }

# Runs the files given after "--" through the client command given before it, in one session;
# on failure, runs them one by one to name the file at fault.
run_files() {
  local runner=() f
  while [ "$1" != -- ]; do runner+=("$1"); shift; done
  shift
  [ $# -gt 0 ] || return 0
  if { for f in "$@"; do cat "$f"; printf '\nDELIMITER ;\n'; done; } | "${runner[@]}" >/dev/null 2>&1; then
    return 0
  fi
  for f in "$@"; do
    if ! "${runner[@]}" <"$f" >/dev/null 2>"$tmp/err"; then
      echo "Falha ao aplicar ${f#$root/}: $(cat "$tmp/err")" >&2
      return 1
    fi
  done
}

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# Every file is UTF-8 before any is applied (a file saved as latin1 would store wrong accents).
shopt -s nullglob
bad=()
for f in "$dbdir"/schema/*/*.sql "$dbdir"/migrations/*.sql "$dbdir"/routines/*.sql "$dbdir"/reference/*.sql \
         "$dbdir"/demo/*.sql; do
  iconv -f UTF-8 -t UTF-8 "$f" >/dev/null 2>&1 || bad+=("${f#$root/}")
done
if [ ${#bad[@]} -gt 0 ]; then
  printf 'Arquivo SQL que não está em UTF-8 (nada foi aplicado; salve-o como UTF-8): %s\n' "${bad[@]}" >&2
  exit 1
fi

# 1. Schemas, account, grants, migration log.
user=$(sql_str "$VESTREL_DB_USER"); pass=$(sql_str "$VESTREL_DB_PASSWORD")
{
  for s in "${SCHEMAS[@]}"; do
    echo "CREATE DATABASE IF NOT EXISTS \`$s\` CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci;"
  done
  echo "CREATE USER IF NOT EXISTS $user@'localhost' IDENTIFIED BY $pass;"
  echo "ALTER USER $user@'localhost' IDENTIFIED BY $pass;"
  for s in "${SCHEMAS[@]}"; do
    # "_" is a wildcard in a grant's schema name: escape it so the grant covers this schema only.
    echo "GRANT ALL PRIVILEGES ON \`${s//_/\\_}\`.* TO $user@'localhost';"
  done
  cat <<'SQL'
CREATE TABLE IF NOT EXISTS vestrel35_administradores.schema_migrations (
  Mig_Nome VARCHAR(190) NOT NULL,
  Mig_Aplicada DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
  PRIMARY KEY (Mig_Nome)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
SQL
} | as_admin

# 2. Tables.
for d in "$dbdir"/schema/*/; do
  s=$(basename "$d")
  known=0
  for k in "${SCHEMAS[@]}"; do [ "$k" = "$s" ] && known=1; done
  [ $known -eq 1 ] || { echo "Pasta de esquema desconhecida: db/schema/$s" >&2; exit 1; }
  files=("$d"*.sql)
  [ ${#files[@]} -gt 0 ] || continue
  printf 'SET FOREIGN_KEY_CHECKS=0;\n' >"$tmp/fk.sql"
  run_files as_admin --database="$s" -- "$tmp/fk.sql" "${files[@]}"
done

# Applies each file of a folder once per database, in name order, recording it in
# schema_migrations as <prefix><file name without .sql>; stops at the first that fails.
apply_once() {
  local prefix=$1 what=$2 f name a done_already applied=()
  shift 2
  mapfile -t applied < <(as_admin -e "SELECT Mig_Nome FROM vestrel35_administradores.schema_migrations")
  for f in "$@"; do
    name="$prefix$(basename "$f" .sql)"
    done_already=0
    for a in "${applied[@]}"; do [ "$a" = "$name" ] && { done_already=1; break; }; done
    [ $done_already -eq 1 ] && continue
    if ! as_admin --database=vestrel35_clientes <"$f" >/dev/null 2>"$tmp/err"; then
      echo "Falha $what ${f#$root/}: $(cat "$tmp/err")" >&2
      exit 1
    fi
    as_admin -e "INSERT INTO vestrel35_administradores.schema_migrations (Mig_Nome) VALUES ($(sql_str "$name"))"
  done
}

# 3. Migrations not yet recorded.
apply_once "" "na migração" "$dbdir"/migrations/*.sql

# 4. Routines, re-created every time. A routine names a shared constant as @KEY@ (a key of
#    config/constants.env), so the program and the routine agree on its value.
constant_keys=$(grep -oE '^[A-Z_0-9]+' "$root/config/constants.env")
mkdir -p "$tmp/routines"
routines=()
for f in "$dbdir"/routines/*.sql; do
  text=$(cat "$f")
  for key in $constant_keys; do text=${text//"@$key@"/"${!key}"}; done
  printf '%s\n' "$text" >"$tmp/routines/$(basename "$f")"
  routines+=("$tmp/routines/$(basename "$f")")
done
run_files as_app --database=vestrel35_clientes -- "${routines[@]}"

# 5. Reference rows, applied every time (each file is idempotent: INSERT ... ON DUPLICATE KEY
#    UPDATE), so every database holds the lists of the current db/reference.
run_files as_app --database=vestrel35_clientes -- "$dbdir"/reference/*.sql

# 6. Demo rows: each file of db/demo once per database (recorded as "demo/<file>" in
#    schema_migrations), so rows the users changed or removed later stay as they are; a new
#    demo file is applied on the next run. (The tests reload every demo file on each reset.)
if [ $demo -eq 1 ]; then
  apply_once "demo/" "nos dados de demonstração" "$dbdir"/demo/*.sql
fi
