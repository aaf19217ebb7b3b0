#!/usr/bin/env bash
# Applies the database of db/ to a server, adding only what is missing or changed; safe to run
# again.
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
#      their rows are kept; a missing table is created on every load);
#   3. the migrations of db/migrations/*.sql not yet recorded in
#      vestrel35_administradores.schema_migrations, in name order, each recorded once applied;
#   4. the routines of db/routines/*.sql, as the program's account (so they run with its
#      rights): a routine is (re-)created when the text of its file changed since it was last
#      applied, or when it is missing from the server; the routines of a file removed from the
#      folder are dropped. The routines a file makes are read from its whole text (comments
#      left out: "-- ", "#" and /* */, as the server reads them, and the inside of quoted
#      texts), so a header over several lines names its routine and a routine named only in a
#      comment or a quoted text is not the file's. When a file's text fails, every routine it
#      makes that was on the server before is put back as it was (its SHOW CREATE, taken by the
#      administrator before the step: its text, definer and sql_mode; and its grants, from
#      mysql.procs_priv, which its DROP takes away), whether the file dropped
#      it or replaced it before failing (a known file changed, or a routine made by hand that a
#      new file makes), and those it made before failing that were not on the server before are
#      dropped;
#   5. the reference rows of db/reference/*.sql (the shared lists every database needs), as the
#      program's account, in name order: a file is applied again when its text changed since
#      it was last applied (each file upserts its rows, so a list grows or is corrected by
#      editing its file);
#   6. the demo rows of db/demo/*.sql not yet recorded in schema_migrations (as demo/<file name
#      without .sql>), in name order, each file once per database, so a row the users changed
#      or removed stays as they left it; skipped with --no-demo.
# What steps 4 and 5 applied is recorded in vestrel35_administradores.schema_checksums: the
# SHA-256 of each file's text as applied (a routine's with the constants put in) and the
# routines it creates. Steps 1 and 2 run in one administrator's session, 3 in another, 4 and 5
# in one session of the program's account (after an administrator's one that keeps the routines
# the step makes again, when there are any) and 6 in a last administrator's one; a step with
# nothing to do starts none, so a load with nothing new takes a single session. A file that
# fails is named, with the line of its own that failed, and nothing after it is applied.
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
  [[ $line =~ ^[A-Z_0-9]+= ]] || continue
  declare "${line%%=*}=${line#*=}"
done <"$root/config/constants.env"

SCHEMAS=(vestrel35_clientes vestrel35_guias vestrel35_administradores vestrel35_mensagens
         vestrel35_arquivo vestrel35_arquivamento)

client=$(command -v mariadb || command -v mysql)
# Without --default-character-set the client would follow the locale (latin1 in a session
# without a UTF-8 locale) and store every accent of the UTF-8 files double-encoded.
as_admin() { env -u MYSQL_PWD "$client" --no-defaults --default-character-set=utf8mb4 --socket="$socket" \
              -u"$admin" --batch --skip-column-names "$@"; }
as_app() { MYSQL_PWD=$VESTREL_DB_PASSWORD "$client" --no-defaults --default-character-set=utf8mb4 \
             --socket="$socket" -u"$VESTREL_DB_USER" --batch --skip-column-names "$@"; }
# sql_str VAR TEXT: VAR = TEXT as an SQL string literal.
sql_str() { local s=${2//\\/\\\\}; printf -v "$1" "'%s'" "${s//\'/\'\'}"; }

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

shopt -s nullglob
schema_dirs=("$dbdir"/schema/*/)
schema_files=("$dbdir"/schema/*/*.sql)
migrations=("$dbdir"/migrations/*.sql)
routine_files=("$dbdir"/routines/*.sql)
reference_files=("$dbdir"/reference/*.sql)
demo_files=("$dbdir"/demo/*.sql)
all=("${schema_files[@]}" "${migrations[@]}" "${routine_files[@]}" "${reference_files[@]}" "${demo_files[@]}")

# Every file is UTF-8 before any is applied (a file saved as latin1 would store wrong accents):
# all of them in one go, and one by one only to name the ones at fault.
if [ ${#all[@]} -gt 0 ] && ! iconv -f UTF-8 -t UTF-8 "${all[@]}" >/dev/null 2>&1; then
  bad=()
  for f in "${all[@]}"; do
    iconv -f UTF-8 -t UTF-8 "$f" >/dev/null 2>&1 || bad+=("${f#"$root"/}")
  done
  if [ ${#bad[@]} -gt 0 ]; then
    printf 'Arquivo SQL que não está em UTF-8 (nada foi aplicado; salve-o como UTF-8): %s\n' "${bad[@]}" >&2
    exit 1
  fi
fi
for d in "${schema_dirs[@]}"; do
  s=${d%/}; s=${s##*/}
  known=0
  for k in "${SCHEMAS[@]}"; do [ "$k" = "$s" ] && known=1; done
  [ $known -eq 1 ] || { echo "Pasta de esquema desconhecida: db/schema/$s" >&2; exit 1; }
done

# A session's text is made from a plan, one entry a line: "S<tab>statement" (a line of SQL) or
# "F<tab>file<tab>label" (the file's text, then the default delimiter again). The map gives the
# first line of each file in the session's text, so a failure names the file and its own line.
plan_sql() { printf 'S\t%s\n' "${1//$'\n'/ }" >>"$plan"; }
plan_file() { printf 'F\t%s\t%s\n' "$1" "$2" >>"$plan"; }
new_plan() { plan=$tmp/$1.plan; : >"$plan"; }
# shellcheck disable=SC2016
build_session='
BEGIN { FS = "\t"; n = 0 }
$1 == "S" { print substr($0, 3); n++; next }
$1 == "F" {
  print (n + 1) "\t" $3 "\t" $2 > map
  while ((r = (getline line < $2)) > 0) { print line; n++ }
  if (r < 0) { print "não foi possível ler " $2 > "/dev/stderr"; exit 1 }
  close($2)
  print ""; print "DELIMITER ;"; n += 2
}'

# uncommented(c): the line without its comments, shared by the two awk programs below (the
# routines' names, a failing statement's line in its file).
# shellcheck disable=SC2016
uncommented_awk='
# The line without its comments, as the server reads it: "-- " and "#" to the end of the
# line, /* ... */ over any number of lines; none of them inside a quoted text or name. The
# text of a /*! ... */ comment stays: the server runs it. Carried from line to line: st (""
# in code, the quote inside a quoted text or name, "*" inside a comment) and run (inside a
# /*! ... */). With bare set, the inside of a quoted text ('...' or "...") is left out as well,
# its quotes kept: what it says is no statement (a `quoted` name stays whole).
function uncommented(c,    out, ch, i, n, piece) {
  out = ""; n = length(c)
  for (i = 1; i <= n; i++) {
    ch = substr(c, i, 1)
    if (st == "*") {
      if (ch == "*" && substr(c, i + 1, 1) == "/") { st = ""; i++; out = out " " }
      continue
    }
    if (st != "") {
      if (ch == st) { st = ""; out = out ch; continue }
      piece = ch
      if (ch == "\\" && st != "`") { piece = piece substr(c, i + 1, 1); i++ }
      if (!bare || st == "`") out = out piece
      continue
    }
    if (ch == "#" || (ch == "-" && substr(c, i + 1, 1) == "-" && (i + 2 > n || substr(c, i + 2, 1) ~ /[ [:cntrl:]]/)))
      break
    if (ch == "/" && substr(c, i + 1, 1) == "*") {
      if (match(substr(c, i + 2), /^M?![0-9]*/)) { i += 1 + RLENGTH; run = 1; out = out " "; continue }
      st = "*"; i++; continue
    }
    if (run && ch == "*" && substr(c, i + 1, 1) == "/") { run = 0; i++; out = out " "; continue }
    if (ch == "\047" || ch == "\"" || ch == "`") st = ch
    out = out ch
  }
  return out
}
'

# file_line FILE START M WORD: the line of FILE that holds line M of the statement starting on its
# line START, as the server counts the statement's lines, where the server found WORD (the first
# word of the text it quotes, empty at the statement's end). The client leaves out a /* ... */
# comment (not a /*! ... */ one) with the line ends inside it, and the server does not count a
# line end inside a quoted text or name: one line of the server's may span several of the file,
# and WORD tells which (the last that holds it). At the statement's end the fault is where the
# statement ends: the line where the client found its delimiter (the file's DELIMITER in force),
# which blank lines and comments may put after the statement's last text; a statement the file
# never ends is named by the file's last line.
# shellcheck disable=SC2016
file_line_awk="$uncommented_awk"'
BEGIN { line = 1; word = ENVIRON["word"]; delim = ";"; bare = 1 }
{ last = FNR }
FNR < start {
  was = st
  t = uncommented($0)
  if (was == "" && match(toupper(t), /^[ \t]*DELIMITER[ \t]+[^ \t]/)) {
    delim = substr(t, RSTART + RLENGTH - 1); sub(/[ \t].*/, "", delim)
  }
  next
}
!ended {
  if (line == m) { nc++; at[nc] = FNR; txt[nc] = $0 }
  t = uncommented($0)
  if (st != "" || ++line <= m) next
  ended = 1
  if (word != "" || m == 0) exit
  # The last text of the statement is on this line: it ends here when its delimiter follows that
  # text (on the line where the statement starts, earlier statements may end before it: only a
  # delimiter with nothing after it counts), else on the first line after it that holds one.
  if (FNR > start ? index(t, delim) : after_last(t, delim) ~ /^[ \t]*$/) { closed = FNR; exit }
  next
}
index(uncommented($0), delim) { closed = FNR; exit }
# The text after the last d of t (all of t without one).
function after_last(t, d,    p) {
  while ((p = index(t, d)) > 0) t = substr(t, p + length(d))
  return t
}
END {
  if (!nc) { print (m > 0 && !ended) ? last : start; exit }
  if (closed) { print closed; exit }
  pick = at[nc]
  if (word != "")
    for (i = nc; i >= 1; i--)
      if (index(txt[i], word)) { pick = at[i]; break }
  print pick
}'
file_line() { word=$4 awk -v start="$2" -v m="$3" "$file_line_awk" "$1"; }

# run_session NAME RUNNER...: runs the plan NAME through the client command RUNNER in one session,
# its output in $tmp/NAME.out; on failure, says which file failed and at which of its lines: the
# client gives the line of the session where the failing statement starts, the server the line of
# that statement where it found the fault ("... near '...' at line M"; without it, the statement's first line).
run_session() {
  local name=$1 err n=0 m=0 word="" label="" file="" start=0 s l f
  shift
  : >"$tmp/$name.map"
  if awk -v map="$tmp/$name.map" "$build_session" "$tmp/$name.plan" | "$@" >"$tmp/$name.out" 2>"$tmp/$name.err"; then
    return 0
  fi
  err=$(<"$tmp/$name.err")
  [[ $err =~ at\ line\ ([0-9]+) ]] && n=${BASH_REMATCH[1]}
  [[ ${err#*at line "$n":} =~ near\ \'(.*)\'\ at\ line\ ([0-9]+)[[:space:]]*$ ]] && m=${BASH_REMATCH[2]} word=${BASH_REMATCH[1]}
  while IFS=$'\t' read -r s l f; do
    [ "$s" -le "$n" ] || break
    start=$s label=$l file=$f
  done <"$tmp/$name.map"
  if [ -z "$label" ]; then
    echo "Falha ao preparar o banco de dados: $err" >&2
  else
    echo "Falha $label, linha $(file_line "$file" $((n - start + 1)) "$m" "${word%%[[:space:]]*}"): ${err/at line $n/at line $((n - start + 1))}" >&2
  fi
  [ -z "${on_failure:-}" ] || "$on_failure" "$name" "$file"
  exit 1
}

# The text of each routine as it is applied (a routine names a shared constant as @KEY@, a key of
# config/constants.env, so the program and the routine agree on its value: put in literally) and,
# for each file, the routines it creates ("procedure schema.name", lower case, comma-separated),
# read from the file's whole text without its comments and without the inside of its quoted
# texts, so a header written over several lines ("CREATE OR REPLACE" on one, "FUNCTION name" on
# the next) names its routine too, and a text that only says "CREATE FUNCTION x" names none. An
# aggregate function is a function.
mkdir "$tmp/routines"
: >"$tmp/routines.names"
if [ ${#routine_files[@]} -gt 0 ]; then
  awk -v out="$tmp/routines" -v bare=1 "$uncommented_awk"'
    # a name is one or two parts, each bare or `quoted`, blanks allowed around the dot
    function names_of(text,    head, part, u, s, type, found, first) {
      head = "CREATE[ \t]+(OR[ \t]+REPLACE[ \t]+)?(DEFINER[ \t]*=[ \t]*[^ \t]+[ \t]+)?(AGGREGATE[ \t]+)?(PROCEDURE|FUNCTION)[ \t]+(IF[ \t]+NOT[ \t]+EXISTS[ \t]+)?"
      part = "(`[^`]*`|[A-Z0-9_$]+)"
      found = ""
      u = toupper(text)
      while (match(u, head part "([ \t]*[.][ \t]*" part ")?")) {
        s = tolower(substr(text, RSTART, RLENGTH))
        text = substr(text, RSTART + RLENGTH); u = substr(u, RSTART + RLENGTH)
        match(toupper(s), "^" head)
        type = (substr(s, 1, RLENGTH) ~ /procedure[ \t]/) ? "procedure" : "function"
        s = substr(s, RLENGTH + 1)
        match(s, /^(`[^`]*`|[^ \t.`]+)/)
        first = substr(s, 1, RLENGTH); s = substr(s, RLENGTH + 1)
        sub(/^[ \t]*[.][ \t]*/, "", s)
        gsub(/`/, "", first); gsub(/`/, "", s)
        s = (s == "") ? "vestrel35_clientes." first : first "." s
        found = found (found == "" ? "" : ",") type " " s
      }
      return found
    }
    FNR == NR {
      if (match($0, /^[A-Z_0-9]+=/)) { key[++nk] = "@" substr($0, 1, RLENGTH - 1) "@"; val[nk] = substr($0, RLENGTH + 1) }
      next
    }
    FNR == 1 {
      if (file != "") print file "\t" names_of(code)
      file = FILENAME; sub(/.*\//, "", file); code = ""; st = ""; run = 0
    }
    {
      line = $0
      for (i = 1; i <= nk; i++) {
        done = ""
        while ((p = index(line, key[i])) > 0) {
          done = done substr(line, 1, p - 1) val[i]
          line = substr(line, p + length(key[i]))
        }
        line = done line
      }
      print line > (out "/" file)
      code = code " " uncommented(line)
    }
    END { if (file != "") print file "\t" names_of(code) }' "$root/config/constants.env" "${routine_files[@]}" >"$tmp/routines.names"
fi
declare -A routine_names sums
all_names=,
while IFS=$'\t' read -r f n; do
  routine_names[$f]=$n
  all_names+=$n,
done <"$tmp/routines.names"
if [ ${#routine_files[@]} -gt 0 ] || [ ${#reference_files[@]} -gt 0 ]; then
  while read -r sum f; do
    case $f in
      "$tmp"/routines/*) sums[routines/${f##*/}]=$sum ;;
      *) sums[reference/${f##*/}]=$sum ;;
    esac
  done < <(sha256sum "$tmp"/routines/*.sql "${reference_files[@]}")
fi

# 1 and 2, one session: schemas, account, grants, the loader's records, tables; then what the
# records and the server hold, for the steps that follow.
sql_str user "$VESTREL_DB_USER"; sql_str pass "$VESTREL_DB_PASSWORD"
printf -v in_schemas "'%s'," "${SCHEMAS[@]}"; in_schemas=${in_schemas%,}
new_plan setup
for s in "${SCHEMAS[@]}"; do
  plan_sql "CREATE DATABASE IF NOT EXISTS \`$s\` CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci;"
done
plan_sql "CREATE USER IF NOT EXISTS $user@'localhost' IDENTIFIED BY $pass;"
plan_sql "ALTER USER $user@'localhost' IDENTIFIED BY $pass;"
for s in "${SCHEMAS[@]}"; do
  # "_" is a wildcard in a grant's schema name: escape it so the grant covers this schema only.
  plan_sql "GRANT ALL PRIVILEGES ON \`${s//_/\\_}\`.* TO $user@'localhost';"
done
plan_sql "CREATE TABLE IF NOT EXISTS vestrel35_administradores.schema_migrations (
  Mig_Nome VARCHAR(190) NOT NULL,
  Mig_Aplicada DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
  PRIMARY KEY (Mig_Nome)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;"
plan_sql "CREATE TABLE IF NOT EXISTS vestrel35_administradores.schema_checksums (
  Chk_Arquivo VARCHAR(190) NOT NULL,
  Chk_Soma CHAR(64) NOT NULL,
  Chk_Aplicado DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
  Chk_Rotinas VARCHAR(2000) NOT NULL DEFAULT '',
  PRIMARY KEY (Chk_Arquivo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;"
for d in "${schema_dirs[@]}"; do
  s=${d%/}; s=${s##*/}
  plan_sql "USE \`$s\`;"
  plan_sql "SET FOREIGN_KEY_CHECKS=0;"
  for f in "$d"*.sql; do plan_file "$f" "ao aplicar ${f#"$root"/}"; done
done
plan_sql "SET FOREIGN_KEY_CHECKS=1;"
# A demo file is applied once per database, recorded by name; a loader of an earlier version
# recorded it with its text's sum in schema_checksums: that record is the same fact, kept by name.
plan_sql "INSERT IGNORE INTO vestrel35_administradores.schema_migrations (Mig_Nome, Mig_Aplicada)
  SELECT LEFT(Chk_Arquivo, CHAR_LENGTH(Chk_Arquivo) - 4), Chk_Aplicado FROM vestrel35_administradores.schema_checksums
  WHERE Chk_Arquivo LIKE 'demo/%.sql';"
plan_sql "DELETE FROM vestrel35_administradores.schema_checksums WHERE Chk_Arquivo LIKE 'demo/%';"
plan_sql "SELECT 'M', Mig_Nome FROM vestrel35_administradores.schema_migrations;"
plan_sql "SELECT 'F', Chk_Arquivo, Chk_Soma, Chk_Rotinas FROM vestrel35_administradores.schema_checksums;"
plan_sql "SELECT 'R', LOWER(CONCAT(ROUTINE_TYPE, ' ', ROUTINE_SCHEMA, '.', ROUTINE_NAME)) FROM information_schema.ROUTINES
           WHERE ROUTINE_SCHEMA IN ($in_schemas);"
run_session setup as_admin

declare -A applied recorded recorded_names present
while IFS=$'\t' read -r kind a b c; do
  case $kind in
    M) applied[$a]=1 ;;
    F) recorded[$a]=$b; recorded_names[$a]=${c:-} ;;
    R) present[$a]=1 ;;
  esac
done <"$tmp/setup.out"

# Applies the files given that are not yet recorded in schema_migrations (as <prefix><file name
# without .sql>), each in its turn and then recorded, in one administrator's session.
apply_once() {
  local name=$1 prefix=$2 what=$3 f m lit todo=0
  shift 3
  new_plan "$name"
  for f in "$@"; do
    m=${f##*/}; m=$prefix${m%.sql}
    [ -z "${applied[$m]:-}" ] || continue
    todo=1
    plan_sql "USE vestrel35_clientes;"
    plan_file "$f" "$what ${f#"$root"/}"
    sql_str lit "$m"
    plan_sql "INSERT INTO vestrel35_administradores.schema_migrations (Mig_Nome) VALUES ($lit);"
  done
  [ $todo -eq 0 ] || run_session "$name" as_admin
}

# 3. Migrations not yet recorded.
apply_once migrations "" "na migração" "${migrations[@]}"

# 4 and 5, one session of the program's account: what changed, and the routines of files gone.
record() { # file key, routines
  local k r
  sql_str k "$1"; sql_str r "$2"
  plan_sql "INSERT INTO vestrel35_administradores.schema_checksums (Chk_Arquivo, Chk_Soma, Chk_Rotinas)
  VALUES ($k, '${sums[$1]}', $r)
  ON DUPLICATE KEY UPDATE Chk_Soma = VALUES(Chk_Soma), Chk_Rotinas = VALUES(Chk_Rotinas), Chk_Aplicado = CURRENT_TIMESTAMP;"
}
drop_routines() { # "procedure schema.name,...": those no file of the folder creates any more
  local r type name IFS=,
  for r in $1; do
    [[ $all_names == *",$r,"* ]] && continue
    type=${r%% *} name=${r#* }
    plan_sql "DROP ${type^^} IF EXISTS \`${name%%.*}\`.\`${name#*.}\`;"
  done
}
# The definition on the server of each routine a file makes again, kept in a session of the
# administrator's (who reads any definer's text and may create a routine with it) before the step,
# to be put back when the file fails: its plan takes "keep_sql" lines while the step's is made.
new_plan before
keep_sql() { plan=$tmp/before.plan plan_sql "$1"; }
kept=0
new_plan program
plan_sql "USE vestrel35_clientes;"
todo=0
for k in "${!recorded[@]}"; do
  case $k in
    routines/*|reference/*) ;;
    *) continue ;;
  esac
  [ -z "${sums[$k]:-}" ] || continue
  todo=1
  drop_routines "${recorded_names[$k]}"
  sql_str q "$k"
  plan_sql "DELETE FROM vestrel35_administradores.schema_checksums WHERE Chk_Arquivo = $q;"
done
for f in "${routine_files[@]}"; do
  b=${f##*/} k=routines/${f##*/}
  stale=0
  [ "${recorded[$k]:-}" = "${sums[$k]}" ] || stale=1
  IFS=, read -ra names <<<"${routine_names[$b]}"
  for r in "${names[@]}"; do [ -n "${present[$r]:-}" ] || stale=1; done
  [ $stale -eq 1 ] || continue
  todo=1
  for r in "${names[@]}"; do
    [ -n "${present[$r]:-}" ] || continue
    kept=1
    sql_str q "$r"
    rn=${r#* }
    # its grants first (a routine's DROP takes them away with it), as the GRANT statements that
    # give them again; a grantee without a host is a role
    sql_str qs "${rn%%.*}"; sql_str qn "${rn#*.}"; rt=${r%% *}
    keep_sql "SELECT 'G', $q, CONCAT('GRANT ', CONCAT_WS(', ', IF(FIND_IN_SET('Execute', Proc_priv), 'EXECUTE', NULL),
                IF(FIND_IN_SET('Alter Routine', Proc_priv), 'ALTER ROUTINE', NULL)),
              ' ON ', Routine_type, ' \`', REPLACE(Db, '\`', '\`\`'), '\`.\`', REPLACE(Routine_name, '\`', '\`\`'), '\` TO ',
              IF(Host = '', QUOTE(User), CONCAT(QUOTE(User), '@', QUOTE(Host))),
              IF(FIND_IN_SET('Grant', Proc_priv), ' WITH GRANT OPTION', ''), ';')
              FROM mysql.procs_priv WHERE LOWER(Db) = $qs AND LOWER(Routine_name) = $qn AND Routine_type = '${rt^^}'
               AND (FIND_IN_SET('Execute', Proc_priv) OR FIND_IN_SET('Alter Routine', Proc_priv));"
    keep_sql "SELECT 'B', $q;"
    keep_sql "SHOW CREATE ${r%% *} \`${rn%%.*}\`.\`${rn#*.}\`;"
  done
  plan_file "$tmp/routines/$b" "ao aplicar ${f#"$root"/}"
  # the routines its earlier text made and no file makes now go once the new text is in place
  drop_routines "${recorded_names[$k]:-}"
  record "$k" "${routine_names[$b]}"
done
for f in "${reference_files[@]}"; do
  k=reference/${f##*/}
  [ "${recorded[$k]:-}" != "${sums[$k]}" ] || continue
  todo=1
  plan_file "$f" "ao aplicar ${f#"$root"/}"
  record "$k" ""
done
# When a file fails, every routine the failed file makes that was on the server before the step is
# created again from the definition kept (SHOW CREATE: its own text, definer and sql_mode), as it
# was, whatever the file did to it before failing (dropped it, or replaced it with its new text);
# so is a routine of the other files still made by one that is missing now. The routines the
# failed file made before its failure that were not on the server before the load are dropped:
# nothing records them, so nothing would drop them with the file.
restore_routines() {
  local r status failed=${2:-} made=() rn mine
  as_app --database=vestrel35_clientes >"$tmp/now.out" 2>&1 <<<"SELECT LOWER(CONCAT(ROUTINE_TYPE, ' ', ROUTINE_SCHEMA, '.', ROUTINE_NAME)) FROM information_schema.ROUTINES WHERE ROUTINE_SCHEMA IN ($in_schemas);" || return 0
  if [[ $failed == "$tmp/routines/"* ]]; then
    IFS=, read -ra made <<<"${routine_names[${failed##*/}]:-}"
    for r in "${made[@]}"; do
      [ -z "${present[$r]:-}" ] && grep -qxF -- "$r" "$tmp/now.out" || continue
      rn=${r#* }
      if as_app --database=vestrel35_clientes -e "DROP ${r%% *} IF EXISTS \`${rn%%.*}\`.\`${rn#*.}\`;" 2>"$tmp/drop.err"; then
        echo "A rotina $r, criada pelo arquivo que falhou, foi removida do servidor." >&2
      else
        echo "Não foi possível remover a rotina $r, criada pelo arquivo que falhou: $(<"$tmp/drop.err")" >&2
      fi
    done
  fi
  [ -s "$tmp/before.out" ] || return 0
  mine=$(IFS=,; echo ",${made[*]},")
  awk -v now="$tmp/now.out" -v all="$all_names" -v failed="$mine" -v script="$tmp/restore.sql" \
      -v list="$tmp/restore.list" '
    function unescape(s,    out, i, c) {
      out = ""
      for (i = 1; i <= length(s); i++) {
        c = substr(s, i, 1)
        if (c == "\\" && i < length(s)) {
          c = substr(s, ++i, 1)
          c = c == "n" ? "\n" : c == "t" ? "\t" : c == "0" ? "" : c
        }
        out = out c
      }
      return out
    }
    BEGIN { while ((getline l < now) > 0) there[l] = 1 }
    kept != "" {
      split($0, f, "\t")
      mine = index(failed, "," kept ",") > 0
      if ((mine || (!(kept in there) && index(all, "," kept ",") > 0)) && f[3] != "NULL" && f[3] != "") {
        name = kept; sub(/^[^ ]* /, "", name)
        schema = name; sub(/\..*/, "", schema); sub(/^[^.]*\./, "", name)
        print "USE `" schema "`;" > script
        print "DROP " toupper(substr(kept, 1, index(kept, " ") - 1)) " IF EXISTS `" schema "`.`" name "`;" > script
        print "SET SESSION sql_mode = '\''" f[2] "'\'';" > script
        print "DELIMITER $$vestrel$$" > script
        print unescape(f[3]) "$$vestrel$$" > script
        print "DELIMITER ;" > script
        printf "%s", grants[kept] > script
        print kept > list
      }
      kept = ""
      next
    }
    $1 == "G" { split($0, f, "\t"); grants[f[2]] = grants[f[2]] unescape(f[3]) "\n"; next }
    $1 == "B" { kept = substr($0, 3) }' "$tmp/before.out"
  [ -s "$tmp/restore.list" ] || return 0
  status=0
  as_admin <"$tmp/restore.sql" >/dev/null 2>"$tmp/restore.err" || status=$?
  while IFS= read -r r; do
    if [ $status -eq 0 ]; then
      echo "A rotina $r continua no servidor como estava antes desta carga." >&2
    else
      echo "Não foi possível recriar a rotina $r como estava: $(<"$tmp/restore.err")" >&2
    fi
  done <"$tmp/restore.list"
}
[ $kept -eq 0 ] || run_session before as_admin
if [ $todo -eq 1 ]; then
  on_failure=restore_routines
  run_session program as_app --database=vestrel35_clientes
  on_failure=
fi

# 6. Demo rows: each file of db/demo once per database (recorded as "demo/<file>" in
#    schema_migrations), so rows the users changed or removed later stay as they are; a new demo
#    file is applied on the next run. A demo row users already have is mended by a new file that
#    changes it only while it still holds the old demo value.
if [ $demo -eq 1 ]; then
  apply_once demo "demo/" "nos dados de demonstração" "${demo_files[@]}"
fi
