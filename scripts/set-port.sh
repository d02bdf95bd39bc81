#!/usr/bin/env bash
# Sets key "port" in section [AYAR] of a program-settings file (created when missing), keeping every other
# line and the file's line ends, as the window does on "Bağlan". A file in UTF-16 is left alone (exit 1):
# the programs read it, this script would spoil it.
#   scripts/set-port.sh FILE PORT
set -euo pipefail
file=${1:?usage: scripts/set-port.sh FILE PORT}
value=${2:?usage: scripts/set-port.sh FILE PORT}
mkdir -p "$(dirname "$file")"
[ -f "$file" ] || : >"$file"
if [ "$(tr -d '\000' <"$file" | wc -c)" -ne "$(wc -c <"$file")" ]; then
  echo "$file is in UTF-16: choose the port $value in the window's port box" >&2
  exit 1
fi
tmp=$(mktemp "$file.XXXXXX")
LC_ALL=C awk -v value="$value" '
  BEGIN { eol = "\r" }
  { line = $0; eol = ""; if (sub(/\r$/, "", line)) eol = "\r" }
  line ~ /^[ \t]*\[/ {
    if (inside && !done) { print "port=" value eol; done = 1 }
    inside = (toupper(line) ~ /^[ \t]*\[AYAR\][ \t]*$/)
  }
  inside && !done && toupper(line) ~ /^[ \t]*PORT[ \t]*=/ { print "port=" value eol; done = 1; next }
  { print }
  END { if (!done) { if (!inside) print "[AYAR]" eol; print "port=" value eol } }
' "$file" >"$tmp"
# The new file takes the old one's mode (a new one is its owner's only), then replaces it whole.
if [ -s "$file" ]; then chmod --reference="$file" "$tmp"; else chmod 600 "$tmp"; fi
mv "$tmp" "$file"
