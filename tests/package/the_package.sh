# Sourced by the package's checks with the folder that scripts/package left it in: sets `package` to the one Debian
# package there, or exits 77, skipped, while there is none.
shopt -s nullglob
packages=("$1"/biluo_*.deb)
if ((${#packages[@]} != 1)); then
  echo "no single package in $1: scripts/package makes it"
  exit 77
fi
package=$(readlink -f "${packages[0]}")
