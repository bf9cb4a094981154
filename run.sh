#!/usr/bin/env bash
# Install what is missing, build, and start the program with its window.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$here/scripts/setup.sh" normal
if [ $# -eq 0 ]; then
  # No file named: open the example portal frame (the program opens a scheme
  # of the current directory, so start in examples/).
  cd "$here/examples"
  exec "$here/build/rama" PORTAL.RMT
fi
exec "$here/build/rama" "$@"
