#!/usr/bin/env bash
# Runs a command that must fail and checks that its output holds every line of a list, each an
# extended regular expression, and says which are missing; a line that starts with "!" is one the
# output must not hold.
#   espera-recusa.sh <list> <command> [args...]
set -uo pipefail
lista=$1
shift
saida=$("$@" 2>&1)
rc=$?
echo "$saida"
if [ "$rc" -eq 0 ]; then
  echo "FALHOU: o comando terminou sem erro; cada caso da lista devia pará-lo."
  exit 1
fi
faltam=0
while IFS= read -r esperado; do
  [ -z "$esperado" ] && continue
  case "$esperado" in \#*) continue ;; esac
  case "$esperado" in
  !*)
    if grep -Eq -- "${esperado#!}" <<<"$saida"; then
      echo "SOBRA: ${esperado#!}"
      faltam=1
    fi
    ;;
  *)
    if ! grep -Eq -- "$esperado" <<<"$saida"; then
      echo "FALTA: $esperado"
      faltam=1
    fi
    ;;
  esac
done <"$lista"
exit $faltam
