#!/usr/bin/env bash
# Writes the database keys of the local settings file (a QSettings INI file), keeping every
# other section and key of the file as it is:
#
#   db-settings.sh FILE HOST PORT SOCKET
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
set -euo pipefail
[ $# -eq 4 ] || { echo "uso: $0 FILE HOST PORT SOCKET" >&2; exit 2; }
file=$1 host=$2 port=$3 socket=$4

# A value in double quotes, as QSettings reads it (backslash and quote escaped).
ini_quote() {
  local v=${1//\\/\\\\}
  printf '"%s"' "${v//\"/\\\"}"
}
ini_set() { # file section key value always|absent
  local tmpfile
  tmpfile=$(mktemp "$1.XXXXXX")
  INI_SEC=$2 INI_KEY=$3 INI_VAL=$4 INI_MODE=$5 awk '
    BEGIN { sec = ENVIRON["INI_SEC"]; key = ENVIRON["INI_KEY"]; val = ENVIRON["INI_VAL"]; mode = ENVIRON["INI_MODE"] }
    function emit() { print key "=" val; done = 1 }
    function flush() { while (blanks > 0) { print ""; blanks-- } }
    /^[ \t]*\[.*\][ \t]*$/ {
      if (insec && !done) emit()
      flush()
      name = $0; gsub(/^[ \t]*\[|\][ \t]*$/, "", name)
      insec = (name == sec)
      print; next
    }
    /^[ \t]*$/ { blanks++; next }
    insec && !done {
      k = $0; sub(/[ \t]*=.*/, "", k); sub(/^[ \t]+/, "", k)
      if (k == key && index($0, "=") > 0) {
        flush()
        if (mode == "always") emit(); else { print; done = 1 }
        next
      }
    }
    insec && done && mode == "always" {
      k = $0; sub(/[ \t]*=.*/, "", k); sub(/^[ \t]+/, "", k)
      if (k == key && index($0, "=") > 0) next
    }
    { flush(); print }
    END {
      if (!done) {
        if (!insec) { if (NR > 0) print ""; print "[" sec "]" }
        emit()
      }
      flush()
    }' "$1" >"$tmpfile"
  cat "$tmpfile" >"$1" # keeps the file's own permissions
  rm -f "$tmpfile"
}

mkdir -p "$(dirname "$file")"
[ -f "$file" ] || : >"$file"
ini_set "$file" Banco Host "$(ini_quote "$host")" always
[ -z "$port" ] || ini_set "$file" Banco Porta "$port" always
ini_set "$file" Banco Socket "$(ini_quote "$socket")" always
ini_set "$file" Banco BufferPoolMB "" absent
ini_set "$file" Configuracao URL1 "" absent
ini_set "$file" Configuracao URL2 "" absent
ini_set "$file" Pastas Base "" absent
for key in Novidades RecuperarSenha Site EmailSuporte VideosAjuda MeuIP PortalRelatorios; do
  ini_set "$file" Web "$key" "" absent
done
cep_url=$(grep -E '^VESTREL_CEP_URL=' "$(dirname "$0")/../config/constants.env" | head -n 1 | cut -d= -f2- || true)
ini_set "$file" Web Cep "$(ini_quote "$cep_url")" absent
