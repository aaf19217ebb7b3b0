#!/usr/bin/env bash
# Configures a tree and builds only its floors' check (target vestrel_floors):
#   configura.sh <cmake> <build folder> <cmake's configuration arguments...>
set -euo pipefail
cmake=$1
pasta=$2
shift 2
"$cmake" -B "$pasta" "$@"
"$cmake" --build "$pasta" --target vestrel_floors
