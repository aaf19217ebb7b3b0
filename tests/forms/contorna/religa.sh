#!/usr/bin/env bash
# The floors' check re-links only what a change needs: the sound tree arvore/, configured in the
# given folder, its check and its two test programs built (its forms need what arvore.sh adds),
# then given a compile definition on its test program alone, then
# the switch of the warnings (VESTREL_WERROR, what CI=true switches). Each time the check judges
# again (its stamp, floors/checked, changes) and passes; its verdict (floors/passed) keeps its
# time, and the build links the test program, then nothing. The last configuration takes both
# back, so the folder stays sound.
#   religa.sh <cmake> <tree> <folder> <cmake's configuration arguments...>
set -uo pipefail
cmake=$1 arvore=$2 pasta=$3
shift 3
log=$pasta/religa.log
constroi() {
  "$cmake" --build "$pasta" --target vestrel_floors arvore_teste arvore_outro >"$log" 2>&1
  local rc=$?
  cat "$log"
  return $rc
}
"$cmake" -S "$arvore" -B "$pasta" "$@" -DARVORE_DEFINICAO= -DVESTREL_WERROR=OFF >/dev/null || exit 1
if ! constroi; then
  echo "FALHOU: os programas da árvore sã não se construíram"
  exit 1
fi
falhas=0
# caso <name> <the programs it must link, in name order> <configuration arguments...>
caso() {
  local nome=$1 esperado=$2 carimbo veredito ligou
  shift 2
  carimbo=$(cat "$pasta/floors/checked" 2>/dev/null)
  veredito=$(stat -c %y "$pasta/floors/passed" 2>&1)
  "$cmake" "$pasta" "$@" >/dev/null || exit 1
  if ! constroi | sed "s/^/$nome: /"; then
    echo "FALHOU: $nome: o build parou"
    falhas=1
    return
  fi
  ligou=$(grep -Eo 'Linking CXX (executable|shared library|shared module) [^ ]+' "$log" | sed 's/.* //' | sort | xargs)
  if [ "$ligou" != "$esperado" ]; then
    echo "FALHOU: $nome: ligou \"$ligou\"; só devia ligar \"$esperado\""
    falhas=1
  fi
  if [ "$(cat "$pasta/floors/checked" 2>/dev/null)" = "$carimbo" ]; then
    echo "FALHOU: $nome: a verificação não julgou de novo (o carimbo não mudou)"
    falhas=1
  fi
  if [ "$(stat -c %y "$pasta/floors/passed" 2>&1)" != "$veredito" ]; then
    echo "FALHOU: $nome: o veredito foi escrito de novo"
    falhas=1
  fi
}
caso definicao tests/arvore_teste -DARVORE_DEFINICAO=ARVORE_UM_TESTE
caso ci "" -DVESTREL_WERROR=ON
"$cmake" "$pasta" -DARVORE_DEFINICAO= -DVESTREL_WERROR=OFF >/dev/null
constroi >/dev/null
[ $falhas -eq 0 ] && echo "PASSOU"
exit $falhas
