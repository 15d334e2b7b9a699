#!/bin/sh
# Checks the dynamic symbol table of the library: every defined, exported symbol must be one of
# the expected names (C++ names are compared demangled), and every expected name must be there.
set -eu
lib=$1
expected=$2
actual=$(nm -D --defined-only "$lib" | awk '$2 ~ /^[TtDdBbRrVvWwiu]$/ {print $3}' | c++filt | sort -u)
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
[ $status -eq 0 ] && echo "exports: $(printf '%s\n' "$actual" | wc -l) symbols, all intended"
exit $status
