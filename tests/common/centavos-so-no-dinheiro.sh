#!/usr/bin/env bash
# Money becomes whole cents in one place, Dinheiro (src/common/Dinheiro.cpp), with one rounding
# rule; anywhere else an amount is brought to the cent through Dinheiro::deReais or
# DinheiroBanco::le. This check fails on a conversion of its own in src/ or app/: an integer
# rounding or cast of something times 100 ("llround(v * 100.0)", "qRound64(100 * v)",
# "qint64(v * 100)", "int(std::floor(v * 100 + 0.5))"). A percentage ("x * 100 / total") is not
# a conversion to cents and is not reported.
#   centavos-so-no-dinheiro.sh <source folder>          (ctest runs it on the tree)
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/../.." && pwd)}
sp='[[:space:]]*'
# a rounding function or an integer cast, opening its argument
abre="(\\b(std::)?(llround|lround|llrint|lrint|qRound64|qRound|round|nearbyint|rint|floor|ceil|trunc)|\\b(qint64|qlonglong|quint64|qint32|int64_t|int|long)|static_cast<[^>]*>)${sp}\\("
cem="100(\\.0*)?"
# ... times 100 where the argument ends or goes on with a sum, or 100 times ... as it starts
padrao="${abre}[^;]*\\*${sp}${cem}${sp}([)+-]|$)|${abre}[(${sp}]*${cem}${sp}\\*"
achados=$(grep -rnE --include='*.cpp' --include='*.h' "$padrao" "$root/src" "$root/app" |
          grep -v "^$root/src/common/Dinheiro.cpp:" || true)
if [ -n "$achados" ]; then
  echo "Money converted to cents outside Dinheiro (use Dinheiro::deReais or DinheiroBanco::le):"
  echo "${achados//$root\//}"
  exit 1
fi
echo "No conversion of money to cents outside Dinheiro."
