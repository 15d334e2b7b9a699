#!/bin/sh
# Checks what the library takes from other modules: none of the symbols it leaves undefined may
# be one of the forbidden names (one a line). A shared library is read through its dynamic symbol
# table, an archive through the symbol tables of its objects. Object names are compared without
# the import prefix "__imp_", a "@<bytes>" suffix and the leading "_" of 32-bit Windows names.
set -eu
nm=$1
forbidden=$2
file=$3
case $file in
  *.a|*.lib) table=$("$nm" --undefined-only "$file") ;;
  *) table=$("$nm" -D --undefined-only "$file") ;;
esac
names=$(printf '%s\n' "$table" | awk '$1 == "U" {print $2}' | sed -e 's/^__imp_//' -e 's/@.*//' | sort -u)
status=0
while read -r name; do
  [ -n "$name" ] || continue
  printf '%s\n' "$names" | grep -qxF -e "$name" -e "_$name" && { echo "forbidden import: $name"; status=1; }
done < "$forbidden"
[ $status -eq 0 ] && echo "imports of $(basename "$file"): $(printf '%s\n' "$names" | grep -c .) names, none forbidden"
exit $status
