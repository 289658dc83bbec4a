#!/usr/bin/env bash
# Usage: checks.sh FOLDER. Holds the Debian package that scripts/package left in FOLDER to what a Debian maintainer
# asks of one: lintian reports no error or warning beyond the overrides that the package gives with their reasons,
# every program is built hardened, and each service's unit rates an exposure of 2.0 or less. Exits 77, skipped, while
# there is no package.
set -euo pipefail
source "$(dirname "$(readlink -f "$0")")/the_package.sh"
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
fail() {
  echo "FAILED: $*" >&2
  exit 1
}

# lintian unpacks what it checks, which no one should do as root: as root, it runs as nobody, on a copy of its own.
cp "$package" "$root/"
chmod -R a+rX "$root"
as_checker=()
if ((EUID == 0)); then
  as_checker=(setpriv --reuid=nobody --regid=nogroup --clear-groups env HOME="$root" TMPDIR="$root")
  chown nobody:nogroup "$root"
fi
report=$("${as_checker[@]}" lintian --fail-on error,warning "$root/${package##*/}" 2>&1) || fail "lintian: $report"
[[ -z $report ]] || fail "lintian warns: $report"

dpkg -x "$package" "$root/installed"
# Control flow protection is compiled in, but Debian 12's C library links its start files without it, so no program
# linked there is marked as protected. The server calls no function whose buffer's size the compiler can see (its
# reads, receives and formats are into buffers sized at run time), so there is no protected call in it to find,
# though it is compiled as the others are.
for program in usr/games/biluo usr/bin/biluo-server usr/bin/biluo-drive; do
  options=(--nocfprotection)
  [[ $program != usr/bin/biluo-server ]] || options+=(--nofortify)
  hardening-check "${options[@]}" "$root/installed/$program" >"$root/hardening" || fail "$(cat "$root/hardening")"
done

for unit in biluo-server.service biluo-backup.service; do
  rating=$(systemd-analyze security --offline=yes --threshold=20 --root="$root/installed" \
    "$root/installed/usr/lib/systemd/system/$unit" 2>&1) || fail "$unit is exposed above 2.0: $rating"
  grep 'Overall exposure' <<<"$rating"
done
echo "lintian, the programs' hardening and the units' exposure are as a Debian maintainer asks"
