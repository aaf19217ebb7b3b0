#!/usr/bin/env bash
# The floors' check of a sound tree (arvore/, configured in the given folder) passes, and then
# judges again what its stamp did not hold before: the same build with the SQL floor's folder in
# CPATH, then with it added to the response file every compile command names, then to a response
# file that one names (passed first as it was sound). Each of the three builds' lines is marked
# with its case ("cpath: ", "rsp: ", "aninhado: "); a build that passes says "PASSOU".
# The response file is written back by a last configuration, so the folder stays sound.
#   ambiente.sh <cmake> <tree> <folder> <cmake's configuration arguments...>
set -uo pipefail
cmake=$1 arvore=$2 pasta=$3
shift 3
sql=$arvore/src/data/sql
"$cmake" -S "$arvore" -B "$pasta" "$@" >/dev/null || exit 1
if ! "$cmake" --build "$pasta" --target vestrel_floors; then
  echo "ARVORE SÃ RECUSADA"
  exit 1
fi
CPATH=$sql "$cmake" --build "$pasta" --target vestrel_floors 2>&1 | sed 's/^/cpath: /'
[ "${PIPESTATUS[0]}" -ne 0 ] || echo "PASSOU: cpath"
printf -- '-I%s\n' "$sql" >>"$pasta/warnings-as-errors.rsp"
"$cmake" --build "$pasta" --target vestrel_floors 2>&1 | sed 's/^/rsp: /'
[ "${PIPESTATUS[0]}" -ne 0 ] || echo "PASSOU: rsp"
# a response file named by that one: sound first, then naming the SQL floor's folder
"$cmake" -S "$arvore" -B "$pasta" >/dev/null
printf -- '-DARVORE_NADA\n' >"$pasta/dentro.rsp"
printf -- '@%s\n' "$pasta/dentro.rsp" >>"$pasta/warnings-as-errors.rsp"
"$cmake" --build "$pasta" --target vestrel_floors >/dev/null 2>&1 || echo "ARVORE SÃ RECUSADA: aninhado"
printf -- '-I%s\n' "$sql" >"$pasta/dentro.rsp"
"$cmake" --build "$pasta" --target vestrel_floors 2>&1 | sed 's/^/aninhado: /'
[ "${PIPESTATUS[0]}" -ne 0 ] || echo "PASSOU: aninhado"
"$cmake" -S "$arvore" -B "$pasta" >/dev/null
exit 1
