#!/usr/bin/env bash
# The pictures of the user's manual, cut from the snapshot references that
# the program draws headless (tests/app/ref): the lower part of the portal
# with its diagrams and of the sign-convention cantilevers, the band of the
# two turned columns seen from above, the torsion and local-axes cantilevers
# (a turned view), the first rows, the mass line and the menu of the
# section-size table, the drawing after a turned copy and a trim (above the
# menu), and the print menu with its sheet outlines.
# Usage: scripts/manual_pictures.sh [OUT_DIR]   (default: docs/)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
ref="$here/tests/app/ref"
out="${1:-$here/docs}"
mkdir -p "$out"
convert "$ref/results_portal_1024.png" -crop 1024x408+0+360 +repage "$out/rmt_portal.png"
convert "$ref/manual_signs_1024.png" -crop 1024x408+0+360 +repage "$out/rmt_signs.png"
convert "$ref/turn_along_y.png" -crop 800x150+0+180 +repage "$out/rmt_turn_y.png"
convert "$ref/manual_axes_1024.png" -crop 796x380+4+270 +repage "$out/rmt_axes.png"
convert \( "$ref/calc_section_table.png" -crop 600x62+0+0 +repage \) \
        \( "$ref/calc_section_table.png" -crop 600x14+0+501 +repage \) \
        \( "$ref/calc_section_table.png" -crop 600x82+0+518 +repage -fill black -draw "rectangle 476,0 600,22" \) \
        -append "$out/rmt_sections.png"
convert "$ref/turned_copy_and_trim_1024.png" -crop 520x380+250+190 +repage "$out/rmt_turned_copy.png"
convert "$ref/print_outlines_1024.png" -crop 1024x748+0+20 +repage "$out/rmt_print_sheets.png"
