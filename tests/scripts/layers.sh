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
# Sub-folders: where the table has "folder/sub:" lines, a file of
# src/folder/sub may include from another sub-folder of the same folder only
# what its line lists, and every sub-folder of src/folder must have a line.
#
# usage: layers.sh [SOURCE_DIR]   (default: the tree this script is in)
set -u
root=${1:-$(cd "$(dirname "$0")/../.." && pwd)}
table=$root/src/layers.txt
[ -r "$table" ] || { echo "layers.sh: cannot read $table" >&2; exit 2; }

declare -A allowed=()
declare -A sub_allowed=()   # "folder/sub" -> " folder/other ... "
pending=()      # "PATH-PREFIX HEADER"
test_ok=()      # headers any test may include
while IFS= read -r line; do
  line=${line%%#*}
  [[ $line =~ ^[[:space:]]*$ ]] && continue
  if [[ $line =~ ^pending:[[:space:]]*([^[:space:]]+)[[:space:]]+([^[:space:]]+) ]]; then
    pending+=("${BASH_REMATCH[1]} ${BASH_REMATCH[2]}")
  elif [[ $line =~ ^tests-may-include:[[:space:]]*(.*)$ ]]; then
    for h in ${BASH_REMATCH[1]}; do test_ok+=("$h"); done
  elif [[ $line =~ ^([a-z_]+/[a-z_]+):(.*)$ ]]; then
    sub_allowed[${BASH_REMATCH[1]}]=" ${BASH_REMATCH[2]} "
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

# A file of src/folder/sub including folder/other/...: the sub-folder line
# decides (folders without sub-folder lines are not checked).
has_subs() {  # folder
  local k
  for k in "${!sub_allowed[@]}"; do [[ $k == "$1"/* ]] && return 0; done
  return 1
}
check_sub() {  # rel-file line include
  local rel=$1 lineno=$2 inc=$3
  local folder=${rel#src/}
  folder=${folder%%/*}
  has_subs "$folder" || return 0
  local rest=${rel#src/"$folder"/}
  [[ $rest == */* ]] || return 0           # a top-level file of the folder
  local sub=$folder/${rest%%/*}
  local irest=${inc#"$folder"/}
  [[ $irest == */* ]] || return 0          # a top-level header of the folder
  local isub=$folder/${irest%%/*}
  [ "$isub" = "$sub" ] && return 0
  [[ ${sub_allowed[$sub]} == *" $isub "* ]] && return 0
  is_pending "$rel" "$inc" && return 0
  fail "$rel:$lineno" "$sub may not include $inc ($sub may include:$(printf " %s" ${sub_allowed[$sub]}))"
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
    if [ "$top" = "$folder" ]; then
      [ "$kind" = src ] && check_sub "$rel" "$lineno" "$inc"
      continue
    fi
    [[ ${allowed[$folder]} == *" $top "* ]] && continue
    is_pending "$rel" "$inc" && continue
    fail "$rel:$lineno" "$kind/$folder may not include $inc ($folder may include:$(printf " %s" ${allowed[$folder]}))"
  done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$dir" --include='*.h' --include='*.cpp' | sort -t: -k1,1 -k2,2n)
}

# Every sub-folder of a folder with sub-folder lines has its own line.
for folder in "${!allowed[@]}"; do
  has_subs "$folder" || continue
  for d in "$root/src/$folder"/*/; do
    [ -d "$d" ] || continue
    d=${d%/}
    [ -n "${sub_allowed[$folder/${d##*/}]+x}" ] ||
      fail "src/$folder/${d##*/}" "the sub-folder has no line in src/layers.txt"
  done
done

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
