#!/usr/bin/env bash
# The user's manual rendered by a headless browser engine (wkhtmltoimage):
# its Russian and its English half each to a PNG, kept in OUT (the build's
# manual/ folder) to be looked at. Fails when a half does not render, when a
# picture it shows is missing, when the result is blank or of an
# unreasonable size, when a half lacks its first-frame walk-through, or when a
# picture in docs/ no longer matches the
# snapshot reference it is cut from (scripts/manual_pictures.sh cuts them
# again). Skipped (status 77) only where wkhtmltoimage is not installed
# (scripts/setup.sh installs it).
# Usage: manual_render.sh DOCS_DIR OUT_DIR
set -u
docs="$(realpath "$1")"
out="$2"
skip() { echo "SKIPPED: manual rendering: $*"; exit 77; }
fail() { echo "FAILED: manual rendering: $*"; exit 1; }
command -v wkhtmltoimage > /dev/null || skip "wkhtmltoimage is not installed (scripts/setup.sh installs it)"
command -v convert > /dev/null || fail "ImageMagick is not installed (scripts/setup.sh installs it)"
manual="$docs/RMT.HTM"
[ -f "$manual" ] || fail "$manual is missing"
mkdir -p "$out"
out="$(realpath "$out")"
rm -rf "$out/fresh"; rm -f "$out"/*.png "$out"/*.htm "$out"/*.log
# The pictures beside the halves, as beside the program.
for img in $(grep -o 'src="[^"]*"' "$manual" | sed 's/src="//; s/"$//' | sort -u); do
  [ -f "$docs/$img" ] || fail "the manual shows $img, which is not in $docs"
  cp "$docs/$img" "$out/"
done
# The pictures are those the program draws now.
fresh="$out/fresh"
bash "$docs/../scripts/manual_pictures.sh" "$fresh" || fail "scripts/manual_pictures.sh failed"
for img in "$fresh"/*.png; do
  name=$(basename "$img")
  diff=$(compare -metric AE "$img" "$docs/$name" null: 2>&1) || true
  [ "$diff" = 0 ] || fail "docs/$name differs from its snapshot reference ($diff pixels): run scripts/manual_pictures.sh"
done
rm -rf "$fresh"

# The halves: the head, then the body up to the English title (Russian) or
# from it (English).
en_line=$(grep -n '<h1 id="en"' "$manual" | head -1 | cut -d: -f1)
body_line=$(grep -n '<body>' "$manual" | head -1 | cut -d: -f1)
[ -n "$en_line" ] && [ -n "$body_line" ] || fail "no <body> or no English title (<h1 id=\"en\">) in $manual"
{ sed -n "1,$((en_line - 1))p" "$manual"; echo '</body></html>'; } > "$out/rmt_ru.htm"
{ sed -n "1,${body_line}p" "$manual"; sed -n "${en_line},\$p" "$manual"; } > "$out/rmt_en.htm"

# Each half holds the walk-through of a first frame, with what a newcomer
# needs from it: the view keys, the node keys, the sign of the own weight,
# the support force and what reading a file into the scheme does.
need() {  # half, text...
  local half="$1"; shift
  for text in "$@"; do
    grep -qF -- "$text" "$out/rmt_$half.htm" || fail "the $half half lacks \"$text\""
  done
}
need ru "Первая рама шаг за шагом" "Экраны результатов" "n<sub>z</sub> = +1" "−9.81·m·n" "<kbd>Ctrl</kbd>+стрелки" \
  "<kbd>K</kbd>" "<kbd>Q</kbd>" "шесть опор" "только в узлах" "<b>добавляет</b>" "π²·E·Jmin/L²" "289.3"
need en "Your first frame, step by step" "Result screens" "n<sub>z</sub> = +1" "−9.81·m·n" "<kbd>Ctrl</kbd>+arrows" \
  "<kbd>K</kbd>" "<kbd>Q</kbd>" "six each" "at nodes only" "<b>adds</b>" "π²·E·Jmin/L²" "289.3"
# The drawing's copy, cut and measuring commands, export and import, and
# printing: the keys, the questions the program asks and what comes out.
need ru "10. Копирование" "«Повторить? (Y/N)»" "4 «Отменить копирование»" "«Угол (против часовой стрелки)»" \
  "1 «Разрезать»" "«Укажите сторону»" "8 «Площадь внутри линии»" \
  "11. Экспорт и импорт" "5 «Принтер/Экспорт»" "«Выводить в старый файл? (Y/N)»" "«Толщина»" "«Вывод завершен»" \
  "мировые" "план (X, Y)" "7 «Импорт»" "«Прочитано объектов: N»" \
  "12. Печать" "<kbd>Ctrl-P</kbd>" "<code>lpadmin -d ИМЯ</code>" "(1,1), (2,1)" "уголки" "« *** Принтер не найден»" "600 dpi"
need en "10. Copying" "\"Повторить? (Y/N)\"" "4 \"Отменить копирование\"" "\"Угол (против часовой стрелки)\"" \
  "1 \"Разрезать\"" "\"Укажите сторону\"" "8 \"Площадь внутри линии\"" \
  "11. Export and import" "item 5 \"Принтер/Экспорт\"" "\"Выводить в старый файл? (Y/N)\"" "\"Толщина\"" \
  "\"Вывод завершен\"" "world coordinates" "the plan" "item 7 \"Импорт\"" "\"Прочитано объектов: N\"" \
  "12. Printing" "<kbd>Ctrl-P</kbd>" "<code>lpadmin -d NAME</code>" "(1,1), (2,1)" "corners" "\" *** Принтер не найден\"" "600 dpi"

export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$(mktemp -d)"
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
for lang in ru en; do
  png="$out/rmt_$lang.png"
  # A page error (a missing picture included) makes wkhtmltoimage fail.
  if ! timeout 120 wkhtmltoimage -q --quality 50 --enable-local-file-access --width 1024 \
       "$out/rmt_$lang.htm" "$png" > "$out/rmt_$lang.log" 2>&1; then
    cat "$out/rmt_$lang.log"
    fail "the $lang half did not render"
  fi
  read -r w h <<< "$(identify -format '%w %h' "$png")"
  [ "$w" = 1024 ] || fail "$png is $w pixels wide, not 1024"
  [ "$h" -ge 1500 ] && [ "$h" -le 20000 ] || fail "$png is $h pixels high (expected 1500..20000)"
  # Not blank: a good share of the page is not the white background.
  ink=$(convert "$png" -colorspace Gray -threshold 90% -negate -format '%[fx:mean]' info:)
  awk -v v="$ink" 'BEGIN { exit !(v > 0.03 && v < 0.9) }' || fail "$png looks blank or flooded (dark share $ink)"
  echo "manual rendering: $png ${w}x${h}, dark share $ink"
done
