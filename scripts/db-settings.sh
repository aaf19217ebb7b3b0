#!/usr/bin/env bash
# Writes the database keys of the local settings file (a QSettings INI file), keeping every
# other section and key of the file as it is:
#
#   db-settings.sh FILE HOST PORT SOCKET
#
# The file holds a password: it is its user's alone (0600) in a folder of its user's alone
# (0700, scripts/private-folder.sh), also when it was there before with looser modes, and is
# written under a new name then renamed over its own, so a link at its name is never written
# through. What the program refuses at the start is refused here first, in the program's words
# (LocalSettings::refusal): a link at its name, a name that is not a regular file, another user's
# file, and a file with a second name (a hard link, whose other name would be changed with it).
#
#   [Banco]        Host, Porta, Socket     always (the server ./run.sh started); an empty PORT
#                                          leaves Porta as it is. Other lines of the same key
#                                          in [Banco] go (QSettings would read the last one).
#   [Banco]        BufferPoolMB            only when absent (empty: the server of ./run.sh sizes
#                                          its memory from the machine; see db-local.sh)
#   [Configuracao] URL1, URL2              only when absent (empty: no endpoint lookup)
#   [Pastas]       Base                    only when absent (empty: the home folder)
#   [Web]          Novidades, RecuperarSenha, Site, EmailSuporte, VideosAjuda, MeuIP,
#                  PortalRelatorios
#                                          only when absent (empty: not used)
#   [Web]          Cep                     only when absent: VESTREL_CEP_URL of
#                                          config/constants.env (empty: no postal-code lookup)
#   [Arquivamento] Servidor, CertificadoCA, VideoAjuda
#                                          only when absent (empty: no archive server, no video)
set -euo pipefail
umask 077
[ $# -eq 4 ] || { echo "uso: $0 FILE HOST PORT SOCKET" >&2; exit 2; }
file=$1 host=$2 port=$3 socket=$4

# ini_quote VAR VALUE: VAR = the value in double quotes, as QSettings reads it (backslash and
# quote escaped).
ini_quote() {
  local v=${2//\\/\\\\}
  printf -v "$1" '"%s"' "${v//\"/\\\"}"
}
# The keys to write, in order: section, key, value and mode (always: the value replaces the key's
# lines in the section; absent: written only when the section lacks the key), as the fields of
# one record each ($'\037' between fields, $'\036' after each record).
specs=
ini_set() { # section key value always|absent
  specs+="$1"$'\037'"$2"$'\037'"$3"$'\037'"$4"$'\036'
}
# Writes the keys given with ini_set into the file, one key after the other, in one pass of awk
# over the file's lines, into a new file (0600) that then takes the file's name.
ini_write() {
  local tmpfile
  tmpfile=$(mktemp "$(dirname "$1")/.VestrelCONF.XXXXXX")
  INI_SPECS=$specs awk '
    # One key on the lines L[1..N]: the result replaces them.
    function apply(sec, key, val, mode,   i, n, insec, done, blanks, name, k, line) {
      n = 0; insec = 0; done = 0; blanks = 0
      for (i = 1; i <= N; i++) {
        line = L[i]
        if (line ~ /^[ \t]*\[.*\][ \t]*$/) {
          if (insec && !done) { O[++n] = key "=" val; done = 1 }
          while (blanks > 0) { O[++n] = ""; blanks-- }
          name = line; gsub(/^[ \t]*\[|\][ \t]*$/, "", name)
          insec = (name == sec)
          O[++n] = line; continue
        }
        if (line ~ /^[ \t]*$/) { blanks++; continue }
        if (insec && !done) {
          k = line; sub(/[ \t]*=.*/, "", k); sub(/^[ \t]+/, "", k)
          if (k == key && index(line, "=") > 0) {
            while (blanks > 0) { O[++n] = ""; blanks-- }
            if (mode == "always") O[++n] = key "=" val; else O[++n] = line
            done = 1
            continue
          }
        }
        if (insec && done && mode == "always") {
          k = line; sub(/[ \t]*=.*/, "", k); sub(/^[ \t]+/, "", k)
          if (k == key && index(line, "=") > 0) continue
        }
        while (blanks > 0) { O[++n] = ""; blanks-- }
        O[++n] = line
      }
      if (!done) {
        if (!insec) { if (N > 0) O[++n] = ""; O[++n] = "[" sec "]" }
        O[++n] = key "=" val
      }
      while (blanks > 0) { O[++n] = ""; blanks-- }
      for (i = 1; i <= n; i++) L[i] = O[i]
      N = n
    }
    { L[++N] = $0 }
    END {
      count = split(ENVIRON["INI_SPECS"], spec, "\036")
      for (s = 1; s <= count; s++) {
        if (split(spec[s], f, "\037") == 4) apply(f[1], f[2], f[3], f[4])
      }
      for (i = 1; i <= N; i++) print L[i]
    }' "$1" >"$tmpfile" || { rm -f "$tmpfile"; return 1; }
  chmod 600 "$tmpfile" && mv -f -T "$tmpfile" "$1" || { rm -f "$tmpfile"; return 1; }
}

fail() {
  printf '%s\n' "$*" >&2
  exit 1
}

bash "$(dirname "$0")/private-folder.sh" "$(dirname "$file")"
if [ -L "$file" ]; then
  fail "O arquivo $file é um link simbólico. O Vestrel guarda ali a senha do banco de dados e não a lê nem a grava através de um link. Troque o link por um arquivo comum e abra o programa de novo."
fi
if [ -e "$file" ]; then
  [ -f "$file" ] ||
    fail "$file não é um arquivo comum. O Vestrel guarda ali as suas configurações. Apague-o ou mova-o para outro lugar e abra o programa de novo."
  [ -O "$file" ] ||
    fail "O arquivo $file pertence a outro usuário do computador; o Vestrel não o usa. Peça ao administrador que devolva o arquivo a este usuário (ele foi criado por outro usuário, como acontece ao rodar ./run.sh com sudo) e abra o programa de novo."
  [ "$(stat -c %h -- "$file")" -eq 1 ] ||
    fail "O arquivo $file tem outro nome em outra pasta (um link). O Vestrel guarda ali a senha do banco de dados e não o usa assim. Troque-o por uma cópia comum e abra o programa de novo."
fi
[ -f "$file" ] || : >"$file"
chmod 600 "$file"
ini_quote q "$host"
ini_set Banco Host "$q" always
[ -z "$port" ] || ini_set Banco Porta "$port" always
ini_quote q "$socket"
ini_set Banco Socket "$q" always
ini_set Banco BufferPoolMB "" absent
ini_set Configuracao URL1 "" absent
ini_set Configuracao URL2 "" absent
ini_set Pastas Base "" absent
for key in Novidades RecuperarSenha Site EmailSuporte VideosAjuda MeuIP PortalRelatorios; do
  ini_set Web "$key" "" absent
done
cep_url=
while IFS= read -r line; do
  [[ $line == VESTREL_CEP_URL=* ]] && { cep_url=${line#*=}; break; }
done <"$(dirname "$0")/../config/constants.env"
ini_quote q "$cep_url"
ini_set Web Cep "$q" absent
ini_set Arquivamento Servidor "" absent
ini_set Arquivamento CertificadoCA "" absent
ini_set Arquivamento VideoAjuda "" absent
ini_write "$file"
