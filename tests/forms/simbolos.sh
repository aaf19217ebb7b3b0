#!/usr/bin/env bash
# The backstop behind the floors (HACKING.md, "Floors"): a forms library does not have the SQL
# floor or Qt SQL on its include path, but a file's own text can still name a header by a path
# relative to itself, name Qt SQL's headers from Qt's root folder (which Qt Core's headers need on
# every path) or forge a friend of Dataset. Whatever way it spells it, the object file it compiles
# to names the routines it calls. This check reads the symbols every object of the given archives,
# object files or modules uses (undefined, or instantiated there from an inline definition) and
# fails, naming the object, the symbol and, when the debugging information tells, the source
# line, on any of:
# - the data layer's SQL text and execution: Dataset::setSql and setUpdateTable, DatasetSql (a
#   dataset's text, table and catalogue definition), the catalogue's definitions, SqlComando,
#   SqlNames, DbConnection, TransactionGuard, DmDataArquivo;
# - Qt's SQL execution: QSqlQuery, QSqlDatabase, QSqlDriver, QSqlResult, QSqlError, QSqlIndex,
#   the SQL models and relations.
# A row's values (QSqlRecord, QSqlField) stay allowed: forms show rows their area read.
#   simbolos.sh <nm> <archive, object or module>...        (tests/forms runs it on every library
#                                                            made with FORMS, cmake/VestrelBuild.cmake)
set -euo pipefail
nm=$1
shift
# the demangled name of a forbidden routine, class member or type
proibido='(Dataset::(setSql|parseSql|expandedSql|setUpdateTable)\(|DatasetSql::|CatalogDataset::restoreDefinition\(|DatasetCatalog::|CatalogGroups::Define::|SqlComando::|SqlNames::|DbConnection::|TransactionGuard::|DmDataArquivo::|QSql(Query|Database|Driver|DriverCreatorBase|DriverPlugin|Result|Error|Index|QueryModel|TableModel|RelationalTableModel|Relation|RelationalDelegate)::)'
# "file:object: type name" lines (nm -A names the archive member), the symbols used, not defined:
# undefined (U) and the weak or unique copies of inline code (W, V, u, w, v)
usados=$("$nm" -A -C "$@" | sed -nE 's/^(.*):[0-9a-fA-F]* *([UWVuvw]) (.*)$/\1: \3/p')
achados=$(grep -E ": (.*[^A-Za-z0-9_:])?${proibido}" <<<"$usados" | sort -u || true)
if [ -z "$achados" ]; then
  echo "No SQL reached from the forms libraries ($# files read)."
  exit 0
fi
echo "Forms that reach the database (move the SQL and the writes to the area's library):"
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
