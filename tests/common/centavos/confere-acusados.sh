#!/usr/bin/env bash
# The cents check on the spellings it must flag (acusa/): it fails, and the lines it names are
# exactly the lines marked "acusa" (each statement's first line), no more and no fewer.
set -euo pipefail
aqui=$(cd "$(dirname "$0")" && pwd)
rc=0
saida=$(bash "$aqui/../centavos-so-no-dinheiro.sh" --pasta "$aqui/acusa") || rc=$?
if [ "$rc" != 1 ]; then
  echo "The check did not flag the cases (exit $rc):"
  echo "$saida"
  exit 1
fi
esperado=$(grep -rn --include='*.cpp' --include='*.h' '// acusa' "$aqui/acusa" |
           sed -E "s|^$aqui/acusa/?||; s|^([^:]*:[0-9]+):.*|\1|" | sort)
achado=$(grep -E '^[^ ]+:[0-9]+: ' <<<"$saida" | sed -E 's|^([^:]*:[0-9]+):.*|\1|' | sort)
if [ "$esperado" != "$achado" ]; then
  echo "Lines marked (<) and lines named (>) differ:"
  diff <(echo "$esperado") <(echo "$achado") || true
  exit 1
fi
echo "Each of the $(wc -l <<<"$esperado") conversions named."
