#!/bin/sh
# Checks the export table of a Windows DLL (objdump -p): every exported name must be one of the
# expected names and every expected name must be there. Names are compared as they stand (C++
# names demangled), so a decorated name such as "name@4" or "_name" counts as unintended.
set -eu
objdump=$1
dll=$2
expected=$3
table=$("$objdump" -p "$dll")
printf '%s\n' "$table" | grep -q '^\[Ordinal/Name Pointer\] Table' || { echo "no export name table in $dll"; exit 1; }
actual=$(printf '%s\n' "$table" | sed -n '/^\[Ordinal\/Name Pointer\] Table/,/^$/p' |
         sed -n 's/^[[:space:]]*\[ *[0-9]*\] //p' | c++filt | sort -u)
status=0
IFS='
'
for name in $actual; do
  grep -qxF "$name" "$expected" || { echo "unintended export: $name"; status=1; }
done
while read -r name; do
  [ -n "$name" ] || continue
  printf '%s\n' "$actual" | grep -qxF "$name" || { echo "missing export: $name"; status=1; }
done < "$expected"
[ $status -eq 0 ] && echo "exports of $(basename "$dll"): $(printf '%s\n' "$actual" | grep -c .) names, all intended"
exit $status
