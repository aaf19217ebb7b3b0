#!/usr/bin/env bash
# Builds the tree arvore/ as a forms folder could hold it and runs its symbol check: a copy of the
# tree in the given folder (the files' times kept, so a second run builds nothing again), with a
# link to the SQL floor's header (forms/Definicoes.h), a link to its folder (forms/banco) and a
# copy of its header (forms/copia/DatasetSql.h) added to its forms folder; then configured with
# the arguments given, built, and its test arvore_sql_symbols run.
#   arvore.sh <cmake> <ctest> <tree> <folder> <cmake's configuration arguments...>
set -euo pipefail
cmake=$1 ctest=$2 arvore=$3 pasta=$4
shift 4
fonte=$pasta/fonte
mkdir -p "$fonte"
cp -R -p "$arvore"/. "$fonte"/
forms=$fonte/src/faturas/forms
ln -sfn ../../data/sql/DatasetSql.h "$forms/Definicoes.h"
ln -sfn ../../data/sql "$forms/banco"
mkdir -p "$forms/copia"
cp -p "$fonte/src/data/sql/DatasetSql.h" "$forms/copia/DatasetSql.h"
"$cmake" -S "$fonte" -B "$pasta/build" "$@" >/dev/null
"$cmake" --build "$pasta/build"
"$ctest" --test-dir "$pasta/build" -R '^arvore_sql_symbols$' --output-on-failure
