#!/usr/bin/env bash
# The layer check: every #include "folder/..." of src/<folder> and of
# tests/<folder> must name a folder that src/layers.txt allows that folder
# to include (or the folder itself). Prints file:line of every violation and
# fails when there is one.
#
# Tests: tests/<folder> may include what src/<folder> may, plus the shared
# harness tests/support and its own fixtures (tests/<folder>/...). Relaxed:
# tests/support itself may include any folder (it is the harness every test
# program links), and any test may include the headers listed on
# "tests-may-include:" lines of the table (the reset of all state to start-up
# values, which every test case starts from).
#
# usage: layers.sh [SOURCE_DIR]   (default: the tree this script is in)
set -u
root=${1:-$(cd "$(dirname "$0")/../.." && pwd)}
table=$root/src/layers.txt
[ -r "$table" ] || { echo "layers.sh: cannot read $table" >&2; exit 2; }

declare -A allowed=()
pending=()      # "PATH-PREFIX HEADER"
test_ok=()      # headers any test may include
while IFS= read -r line; do
  line=${line%%#*}
  [[ $line =~ ^[[:space:]]*$ ]] && continue
  if [[ $line =~ ^pending:[[:space:]]*([^[:space:]]+)[[:space:]]+([^[:space:]]+) ]]; then
    pending+=("${BASH_REMATCH[1]} ${BASH_REMATCH[2]}")
  elif [[ $line =~ ^tests-may-include:[[:space:]]*(.*)$ ]]; then
    for h in ${BASH_REMATCH[1]}; do test_ok+=("$h"); done
  elif [[ $line =~ ^([a-z_]+):(.*)$ ]]; then
    allowed[${BASH_REMATCH[1]}]=" ${BASH_REMATCH[2]} "
  else
    echo "layers.sh: $table: cannot read the line: $line" >&2
    exit 2
  fi
done < "$table"

is_pending() {  # file header
  local p
  for p in "${pending[@]}"; do
    local prefix=${p%% *} header=${p#* }
    [[ $1 == "$prefix"* && $2 == "$header" ]] && return 0
  done
  return 1
}

count=0
fail() {  # file:line message
  echo "$1: $2"
  count=$((count + 1))
}

# check KIND(src|tests) FOLDER
check_folder() {
  local kind=$1 folder=$2 dir=$root/$1/$2
  [ -d "$dir" ] || return 0
  local hit file lineno inc top
  while IFS= read -r hit; do
    file=${hit%%:*}
    hit=${hit#*:}
    lineno=${hit%%:*}
    [[ $hit =~ \#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]] || continue
    inc=${BASH_REMATCH[1]}
    [[ $inc == */* ]] || continue
    top=${inc%%/*}
    local rel=${file#"$root"/}
    if [ "$kind" = tests ]; then
      [ "$folder" = support ] && continue
      if [ -e "$root/tests/$inc" ]; then
        # A test fixture: the folder's own or the shared harness.
        [ "$top" = "$folder" ] || [ "$top" = support ] ||
          fail "$rel:$lineno" "tests/$folder may not include the fixture tests/$inc"
        continue
      fi
      local h ok=0
      for h in "${test_ok[@]}"; do [ "$inc" = "$h" ] && ok=1; done
      [ $ok = 1 ] && continue
    fi
    [ -n "${allowed[$top]+x}" ] || continue  # not a layer (a system header path)
    [ "$top" = "$folder" ] && continue
    [[ ${allowed[$folder]} == *" $top "* ]] && continue
    is_pending "$rel" "$inc" && continue
    fail "$rel:$lineno" "$kind/$folder may not include $inc ($folder may include:$(printf " %s" ${allowed[$folder]}))"
  done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$dir" --include='*.h' --include='*.cpp' | sort -t: -k1,1 -k2,2n)
}

for folder in "${!allowed[@]}"; do
  check_folder src "$folder"
  check_folder tests "$folder"
done
check_folder tests support

if [ $count -gt 0 ]; then
  echo "layers.sh: $count include(s) across the layers (table: src/layers.txt)"
  exit 1
fi
echo "layers.sh: every include keeps to its layer"
