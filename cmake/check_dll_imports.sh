#!/bin/sh
# Checks the import table of a Windows DLL (objdump -p): no imported name may be one of the
# forbidden names (one a line). Names are compared as the table lists them.
set -eu
objdump=$1
dll=$2
forbidden=$3
table=$("$objdump" -p "$dll")
printf '%s\n' "$table" | grep -q 'DLL Name:' || { echo "no import table in $dll"; exit 1; }
names=$(printf '%s\n' "$table" | sed -n '/^The Import Tables/,/^The Export Tables/p' |
        awk '/^[[:space:]]+[0-9a-f]+[[:space:]]+[0-9]+[[:space:]]+[^[:space:]]+$/ {print $3}' | sort -u)
status=0
while read -r name; do
  [ -n "$name" ] || continue
  printf '%s\n' "$names" | grep -qxF "$name" && { echo "forbidden import: $name"; status=1; }
done < "$forbidden"
[ $status -eq 0 ] && echo "imports of $(basename "$dll"): $(printf '%s\n' "$names" | grep -c .) names, none forbidden"
exit $status
