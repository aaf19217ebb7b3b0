#!/usr/bin/env bash
# Installs the Debian packages of scripts/packages.txt that are missing; fetches nothing
# when every one is present. Used by ./run.sh and ./test.sh.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
mapfile -t wanted < <(grep -Ev '^\s*(#|$)' "$here/packages.txt" | awk '{print $1}')
# Every package in one query when all are installed (the usual case); one by one otherwise, to
# tell which are missing.
if status=$(dpkg-query -W -f='${Status}\n' "${wanted[@]}" 2>/dev/null) &&
   ! grep -qvx 'install ok installed' <<<"$status"; then
  exit 0
fi
missing=()
for p in "${wanted[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Instalando pacotes que faltam: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  sudo=()
elif command -v sudo >/dev/null 2>&1; then
  sudo=(sudo)
else
  echo "Faltam pacotes (${missing[*]}) e não há sudo: instale-os como root com apt-get install." >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
if ! "${sudo[@]}" apt-get update -q || ! "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"; then
  echo "A instalação dos pacotes falhou. Verifique a rede e o apt (apt-get update) e rode de novo." >&2
  exit 1
fi
