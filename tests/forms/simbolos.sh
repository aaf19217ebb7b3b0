#!/usr/bin/env bash
# The backstop behind the floors (HACKING.md, "Floors"): a forms library does not have the SQL
# floor or Qt SQL on its include path, but a file's own text can still name a header by a path
# relative to itself, name Qt SQL's headers from Qt's root folder (which Qt Core's headers need on
# every path) or forge a friend of Dataset. Two readings of what each object of the given
# libraries was built from, both the same whatever the optimisation:
# - the headers the compiler read for it (Ninja's record of each object's dependencies, the
#   compiler's own list): none of the SQL floor (src/data/sql, however the path was spelt) and, of
#   Qt SQL, only a row's values (qsqlrecord.h, qsqlfield.h and the module's global headers), so an
#   inline accessor of the SQL floor, which leaves no symbol once inlined, is named by its header;
# - the symbols it uses (undefined, or instantiated there from an inline definition), naming the
#   source line when the debugging information tells, against:
#   - the data layer's SQL text and execution: Dataset::setSql and setUpdateTable, DatasetSql (a
#     dataset's text, table and catalogue definition), the catalogue's definitions, SqlComando,
#     SqlNames, DbConnection, TransactionGuard, DmDataArquivo;
#   - Qt's SQL execution: QSqlQuery, QSqlDatabase, QSqlDriver, QSqlResult, QSqlError, QSqlIndex,
#     the SQL models and relations.
# The objects read are those of the forms libraries and, of the programs of src/ and app/, those
# compiled from a file of a forms/ folder or with a header of Qt Widgets (a form compiled into a
# program is a form). A header is judged by what it is, not by how it was spelt: every path is
# resolved first (a link to the SQL floor's header or to its folder, from anywhere, is the floor's
# header), and a file with the very content of one of the floor's headers is that header (a copy).
# It fails, naming each object and what it reaches.
#   simbolos.sh <nm> <ninja> <build folder> <source folder> <target,...> <program,...|-> <archive, object or module>...
#   (tests/forms runs it on every library made with FORMS and every program of src/ and app/,
#   vestrel_add_forms_symbols_test in cmake/VestrelBuild.cmake)
set -euo pipefail
nm=$1 ninja=$2 build=$3 source=$4 targets=$5 programas=$6
shift 6
[ "$programas" != - ] || programas=
source=$(realpath -m "$source")
build=$(realpath -m "$build")
sql=$source/src/data/sql
# the demangled name of a forbidden routine, class member or type
proibido='(Dataset::(setSql|parseSql|expandedSql|setUpdateTable)\(|DatasetSql::|CatalogDataset::restoreDefinition\(|DatasetCatalog::|CatalogGroups::Define::|SqlComando::|SqlNames::|DbConnection::|TransactionGuard::|DmDataArquivo::|QSql(Query|Database|Driver|DriverCreatorBase|DriverPlugin|Result|Error|Index|QueryModel|TableModel|RelationalTableModel|Relation|RelationalDelegate)::)'
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# "kind<TAB>object<TAB>header" for every header each object of the targets (kind F) and of the
# programs (kind P) was compiled from, as the compiler spelt it (Ninja's record); "-<TAB>-<TAB>target"
# for a target without any record.
"$ninja" -C "$build" -t deps | awk -v targets=",$targets," -v programs=",$programas," -v build="$build" '
  /^[^ \t].*: #deps/ {
    obj = $0; sub(/: #deps.*$/, "", obj); kind = ""
    if (match(obj, /CMakeFiles\/[^\/]+\.dir\//)) {
      t = substr(obj, RSTART + 11, RLENGTH - 16)
      if (index(targets, "," t ",")) kind = "F"
      else if (index(programs, "," t ",")) kind = "P"
      if (kind != "") seen[t] = 1
    }
    next
  }
  kind != "" && /^[ \t]+[^ \t]/ {
    h = $0; sub(/^[ \t]+/, "", h)
    if (h !~ /^\//) h = build "/" h
    print kind "\t" obj "\t" h
  }
  END {
    n = split(targets "," programs, all, ",")
    for (i = 1; i <= n; i++) if (all[i] != "" && !(all[i] in seen)) print "-\t-\t" all[i]
  }' >"$tmp/lidos"
faltam=$(awk -F '\t' '$1 == "-" { print $3 }' "$tmp/lidos")
if [ -n "$faltam" ]; then
  echo "No record of the headers $(tr '\n' ' ' <<<"$faltam")were compiled from: build them with Ninja first."
  exit 1
fi
# each header as spelt, its real path (links resolved), and the sum of each real file's content
cut -f3 "$tmp/lidos" | sort -u >"$tmp/escritos"
tr '\n' '\0' <"$tmp/escritos" | xargs -0 -r realpath -m -- >"$tmp/reais"
paste "$tmp/escritos" "$tmp/reais" >"$tmp/caminhos"
sort -u "$tmp/reais" | while IFS= read -r f; do [ ! -f "$f" ] || printf '%s\0' "$f"; done |
  xargs -0 -r sha256sum -- >"$tmp/somas"
find "$sql" -type f -exec sha256sum -- {} + >"$tmp/piso" 2>/dev/null || true

# "O<TAB>object" for each program object read as a form's, "H<TAB>object: includes ..." for each
# header of the SQL floor (by place or content) or of Qt SQL (but a row's values) of an object read
awk -F '\t' -v sql="$sql/" -v source="$source/" '
  function relative(p) { return index(p, source) == 1 ? substr(p, length(source) + 1) : p }
  FILENAME == ARGV[1] { floor[substr($0, 1, 64)] = relative(substr($0, 67)); next }
  FILENAME == ARGV[2] { sum[substr($0, 67)] = substr($0, 1, 64); next }
  FILENAME == ARGV[3] { real[$1] = $2; next }
  {
    kind = $1; obj = $2; r = real[$3]; said = ""
    if (index(r, sql) == 1) said = relative(r)
    else if ((r in sum) && (sum[r] in floor)) said = relative(r) " (a copy of " floor[sum[r]] ")"
    else if (r ~ /\/QtSql\// && r !~ /\/QtSql\/(qsqlrecord\.h|qsqlfield\.h|QSqlRecord|QSqlField|qtsqlglobal\.h|qtsqlexports\.h|qtsql-config\.h|qtsqlversion\.h)$/)
      said = r
    name = obj; sub(/.*\//, "", name)
    if (said != "") found[obj] = found[obj] "H\t  " name ": includes " said "\n"
    if (kind == "F") form[obj] = 1
    else if (r ~ /\/QtWidgets\// || (index(r, source) == 1 && relative(r) ~ /(^|\/)forms\//)) { form[obj] = 1; program[obj] = 1 }
  }
  END {
    for (obj in form) {
      if (obj in program) print "O\t" obj
      printf "%s", found[obj]
    }
  }' "$tmp/piso" "$tmp/somas" "$tmp/caminhos" "$tmp/lidos" >"$tmp/achados"
objetos=()
while IFS=$'\t' read -r tipo objeto; do
  [ "$tipo" = O ] || continue
  case $objeto in /*) ;; *) objeto=$build/$objeto ;; esac
  objetos+=("$objeto")
done <"$tmp/achados"
cabecalhos=$(sed -n 's/^H\t//p' "$tmp/achados" | sort -u)

# "file:object: type name" lines (nm -A names the archive member), the symbols used, not defined:
# undefined (U) and the weak or unique copies of inline code (W, V, u, w, v)
usados=""
[ $# -eq 0 ] && [ ${#objetos[@]} -eq 0 ] ||
  usados=$("$nm" -A -C "$@" "${objetos[@]}" | sed -nE 's/^(.*):[0-9a-fA-F]* *([UWVuvw]) (.*)$/\1: \3/p')
achados=$(grep -E ": (.*[^A-Za-z0-9_:])?${proibido}" <<<"$usados" | sort -u || true)

if [ -z "$achados" ] && [ -z "$cabecalhos" ]; then
  echo "No SQL reached from the forms ($# files of the forms libraries and ${#objetos[@]} forms objects of the programs read)."
  exit 0
fi
echo "Forms that reach the database (move the SQL and the writes to the area's library):"
[ -z "$cabecalhos" ] || echo "$cabecalhos"
[ -n "$achados" ] || exit 1
while IFS= read -r linha; do
  objeto=${linha%%: *}
  simbolo=${linha#*: }
  # where the object refers to it, from the debugging information when there is any
  arquivo=${objeto%%:*}
  onde=$("$nm" -A -C -l "$arquivo" 2>/dev/null | grep -F -- "$objeto:" | grep -F -- " $simbolo"$'\t' |
         head -1 | sed -nE 's/.*\t(.*)$/ (\1)/p' || true)
  echo "  $objeto: $simbolo$onde"
done <<<"$achados"
exit 1
