#!/usr/bin/env bash
# Shared set-up for ./run.sh and ./test.sh: install the Debian packages the
# build needs (only those missing), then configure and build incrementally.
# The build is the default target: the program, the test programs and the
# benchmark programs (built, not run).
# Usage: scripts/setup.sh [normal|sanitize|all]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"

PACKAGES=(cmake ninja-build g++ clang pkg-config libsdl2-dev libgtest-dev libpng-dev
          libclang-rt-14-dev libbenchmark-dev libx11-dev xvfb xauth xdotool x11-xkb-utils x11-utils
          imagemagick wkhtmltopdf python3-ezdxf librecad hp2xx poppler-utils
          libcups2-dev libcairo2-dev cups cups-filters printer-driver-cups-pdf)
# wkhtmltopdf brings wkhtmltoimage, the headless browser engine that renders
# the user's manual in the manual_render test.
# The consumers of the export files, run by the export tests: python3-ezdxf
# (for /usr/bin/python3) reads and audits every DXF written and makes the
# DXF files the import tests read; librecad renders the DXF into a PDF
# (dxf2pdf), whose page poppler-utils' pdftoppm turns into a picture;
# hp2xx renders the plotter files.
# libcups2-dev and libcairo2-dev: printing on the default CUPS destination,
# each sheet a PDF page drawn with cairo. cups, cups-filters (its generic PDF
# queue) and printer-driver-cups-pdf give the print test a scheduler of its
# own with a queue that writes PDF; pdftoppm and pdfinfo read the pages that
# come out.

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  if [ "$(id -u)" = 0 ]; then SUDO=""
  elif command -v sudo >/dev/null 2>&1; then SUDO="sudo"
  else
    echo "setup: these Debian packages are missing and I am neither root nor have sudo: ${missing[*]}" >&2
    echo "setup: install them (apt-get install ${missing[*]}) and run again." >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq "${missing[@]}"
fi

jobs="${RAMA_JOBS:-$(nproc)}"
# A CI run (the environment variable CI set, as CI services do) treats every
# warning as an error; it configures every time, so that a build directory
# made before gets the option too.
ci_args=()
[ -n "${CI:-}" ] && ci_args=(-DRAMA_WERROR=ON)
build_one() {  # dir, extra cmake args...
  local dir="$1"; shift
  if [ ! -f "$dir/build.ninja" ] || [ ${#ci_args[@]} -gt 0 ]; then
    cmake -S . -B "$dir" -G Ninja "$@" "${ci_args[@]}"
  fi
  cmake --build "$dir" -j "$jobs"
}

mode="${1:-normal}"
case "$mode" in
  normal)   build_one build -DCMAKE_BUILD_TYPE=RelWithDebInfo ;;
  sanitize) build_one build-asan -DCMAKE_BUILD_TYPE=Debug -DRAMA_SANITIZE=ON ;;
  all)      build_one build -DCMAKE_BUILD_TYPE=RelWithDebInfo
            build_one build-asan -DCMAKE_BUILD_TYPE=Debug -DRAMA_SANITIZE=ON ;;
  *) echo "setup: unknown mode $mode" >&2; exit 2 ;;
esac
