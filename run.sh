#!/usr/bin/env bash
# Installs what is missing, builds, and opens the game. Arguments go to biluo.
set -euo pipefail
root=$(dirname "$(readlink -f "$0")")
"$root/scripts/prepare" play release biluo biluo-server
exec "$root/build/biluo" "$@"
