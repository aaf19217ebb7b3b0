#!/usr/bin/env bash
# Makes one of the program's own folders ready and its user's alone (mode 0700), also when it was
# there before with a looser mode (an earlier ./run.sh made it 0755):
#
#   private-folder.sh DIR
#
# ./run.sh calls it for its data folder (the local settings file, which holds a password, the
# server's data, the build log) and scripts/db-settings.sh for the settings file's folder. A
# symbolic link or another user's folder at DIR is refused with a message (exit 1): nothing is
# written through a link the program did not make. Run as root (sudo ./run.sh) for a folder in
# another user's tree (DIR, or a folder above it, another user's), it is refused before anything
# is made: whatever root made there would be root's, and that user could not use it.
set -euo pipefail
umask 077
[ $# -eq 1 ] || { echo "uso: $0 PASTA" >&2; exit 2; }
dir=$1

fail() {
  printf '%s\n' "$*" >&2
  exit 1
}

if [ -L "$dir" ]; then
  fail "$dir é um link simbólico; o Vestrel guarda ali a senha do banco de dados e só usa uma pasta comum. Troque o link por uma pasta e rode ./run.sh de novo."
fi
if [ -e "$dir" ] && [ ! -d "$dir" ]; then
  fail "$dir não é uma pasta. Apague-o ou mova-o para outro lugar e rode ./run.sh de novo."
fi
if [ "$(id -u)" -eq 0 ]; then
  level=$dir
  case $level in /*) ;; *) level=$PWD/$level ;; esac
  while :; do
    if [ -e "$level" ] && [ "$(stat -L -c %u -- "$level")" -ne 0 ]; then
      fail "A pasta $level pertence a outro usuário do computador; o Vestrel não a usa. Rode ./run.sh como o usuário dono dela, sem sudo: como root, o Vestrel criaria em $dir pastas e arquivos do root, que esse usuário não poderia usar."
    fi
    [ "$level" != / ] || break
    level=$(dirname -- "$level")
  done
fi
mkdir -p "$dir" 2>/dev/null ||
  fail "Não foi possível criar a pasta $dir. Verifique as permissões e o espaço em disco e rode ./run.sh de novo."
[ -O "$dir" ] ||
  fail "A pasta $dir pertence a outro usuário do computador; o Vestrel não a usa. Peça ao administrador que a devolva a este usuário (ela foi criada por outro usuário, como acontece ao rodar ./run.sh com sudo) e rode ./run.sh de novo. Não a apague: ela pode guardar o banco de dados local."
chmod 700 "$dir" 2>/dev/null ||
  fail "Não foi possível proteger a pasta $dir (modo 0700). Ela deve pertencer a você; corrija e rode ./run.sh de novo."
