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
# It fails, naming each object and what it reaches.
#   simbolos.sh <nm> <ninja> <build folder> <source folder> <target,...> <archive, object or module>...
#   (tests/forms runs it on every library made with FORMS, cmake/VestrelBuild.cmake)
set -euo pipefail
nm=$1 ninja=$2 build=$3 source=$4 targets=$5
shift 5
# the demangled name of a forbidden routine, class member or type
proibido='(Dataset::(setSql|parseSql|expandedSql|setUpdateTable)\(|DatasetSql::|CatalogDataset::restoreDefinition\(|DatasetCatalog::|CatalogGroups::Define::|SqlComando::|SqlNames::|DbConnection::|TransactionGuard::|DmDataArquivo::|QSql(Query|Database|Driver|DriverCreatorBase|DriverPlugin|Result|Error|Index|QueryModel|TableModel|RelationalTableModel|Relation|RelationalDelegate)::)'
# "file:object: type name" lines (nm -A names the archive member), the symbols used, not defined:
# undefined (U) and the weak or unique copies of inline code (W, V, u, w, v)
usados=$("$nm" -A -C "$@" | sed -nE 's/^(.*):[0-9a-fA-F]* *([UWVuvw]) (.*)$/\1: \3/p')
achados=$(grep -E ": (.*[^A-Za-z0-9_:])?${proibido}" <<<"$usados" | sort -u || true)

# "object: header" for every header of the SQL floor or of Qt SQL (but a row's values) an object
# of the targets was compiled from; paths as the compiler spelt them ("a/../sql/x.h"), normalised
sql=$(realpath -m "$source/src/data/sql")
lidos=$("$ninja" -C "$build" -t deps | awk -v targets=",$targets," '
  /^[^ \t].*: #deps/ {
    obj = $1; sub(/:$/, "", obj); ours = 0
    if (match(obj, /CMakeFiles\/[^\/]+\.dir\//)) {
      t = substr(obj, RSTART + 11, RLENGTH - 16)
      if (index(targets, "," t ",")) { ours = 1; seen[t] = 1 }
    }
    next
  }
  ours && NF == 1 && ($1 ~ /\/sql\// || $1 ~ /QtSql\//) { print obj "\t" $1 }
  END { n = split(targets, all, ","); for (i = 1; i <= n; i++) if (all[i] != "" && !(all[i] in seen)) print "-\t" all[i] }')
cabecalhos=""
while IFS=$'\t' read -r objeto cabecalho; do
  [ -n "$objeto" ] || continue
  if [ "$objeto" = - ]; then
    echo "No record of the headers $cabecalho's objects were compiled from: build it with Ninja first."
    exit 1
  fi
  case $cabecalho in /*) ;; *) cabecalho=$build/$cabecalho ;; esac
  real=$(realpath -m "$cabecalho")
  case $real in
    "$sql"/*) ;;
    */QtSql/qsqlrecord.h|*/QtSql/qsqlfield.h|*/QtSql/QSqlRecord|*/QtSql/QSqlField|*/QtSql/qtsqlglobal.h|*/QtSql/qtsqlexports.h|*/QtSql/qtsql-config.h|*/QtSql/qtsqlversion.h) continue ;;
    */QtSql/*) ;;
    *) continue ;;
  esac
  cabecalhos+="  ${objeto##*/}: includes ${real#"$(realpath -m "$source")/"}"$'\n'
done <<<"$lidos"
cabecalhos=$(sort -u <<<"$cabecalhos" | sed '/^$/d')

if [ -z "$achados" ] && [ -z "$cabecalhos" ]; then
  echo "No SQL reached from the forms libraries ($# files read)."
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
