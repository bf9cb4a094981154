#!/usr/bin/env bash
# Install what is missing, build, and start the program with its window.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$here/scripts/setup.sh" normal
exec "$here/build/rama" "$@"
