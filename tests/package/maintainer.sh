#!/usr/bin/env bash
# Usage: maintainer.sh PACKAGING_FOLDER. Runs the package's maintainer scripts as dpkg runs them on install, upgrade,
# removal and purge, on a machine that runs systemd and on one that does not, with the service tools replaced by
# ones that write down what they are asked, and checks what each asks: removing the package stops the service, an
# upgrade leaves it to be restarted, and a purge forgets the links that enabling made. Exits 77, skipped, where no
# mount namespace can be made to show /run/systemd/system.
set -euo pipefail
scripts=$(readlink -f "$1")/debian

if [[ -z ${MAINTAINER_IN_NAMESPACE:-} ]]; then
  if ! unshare --mount --map-root-user true 2>/dev/null; then
    echo "no mount namespace here"
    exit 77
  fi
  MAINTAINER_IN_NAMESPACE=1 exec unshare --mount --map-root-user "$0" "$@"
fi

work=$(mktemp -d)
trap 'umount "$work/run" 2>/dev/null; rm -rf "$work"' EXIT
mkdir "$work/tools" "$work/run"
for tool in systemctl deb-systemd-invoke deb-systemd-helper; do
  # was-enabled answers no, as for a unit that the operator never enabled.
  printf '#!/bin/sh\necho "%s $*" >>"%s/asked"\n[ "$1" != was-enabled ] && [ "$2" != was-enabled ]\n' \
    "$tool" "$work" >"$work/tools/$tool"
  chmod +x "$work/tools/$tool"
done
mount -t tmpfs none "$work/run"
mkdir -p /run/systemd
failed=0

# SYSTEMD (yes or no) SCRIPT ARGUMENTS... | EXPECTED: the service tools' calls, one a line, beside those of
# deb-systemd-helper's bookkeeping, which run whether or not systemd does.
check() {
  local systemd=$1 script=$2
  shift 2
  local expected
  expected=$(cat)
  rm -f "$work/asked"
  if [[ $systemd == yes ]]; then
    mkdir -p "$work/run/system"
  else
    rm -rf "$work/run/system"
  fi
  mount --bind "$work/run" /run/systemd
  PATH=$work/tools:$PATH sh -e "$scripts/$script" "$@" || {
    echo "FAILED: $script $* exited $?"
    failed=1
  }
  umount /run/systemd
  local asked
  asked=$(grep -vE 'deb-systemd-helper (--quiet )?(was-enabled|update-state)' "$work/asked" 2>/dev/null || true)
  if [[ $asked != "$expected" ]]; then
    printf 'FAILED: %s %s with systemd %s asked\n%s\ninstead of\n%s\n' "$script" "$*" "$systemd" "$asked" "$expected"
    failed=1
  fi
}

check yes postinst configure <<'EOF'
systemctl --system daemon-reload
deb-systemd-invoke start biluo-server.service biluo-backup.timer
EOF
check yes postinst configure 4.0.0.0 <<'EOF'
systemctl --system daemon-reload
deb-systemd-invoke restart biluo-server.service biluo-backup.timer
EOF
check yes prerm upgrade 4.0.0.1 </dev/null
check yes prerm remove <<'EOF'
deb-systemd-invoke stop biluo-server.service biluo-backup.timer biluo-backup.service
EOF
check yes postrm remove <<'EOF'
systemctl --system daemon-reload
EOF
check yes postrm upgrade 4.0.0.1 </dev/null
check no postinst configure </dev/null
check no prerm remove </dev/null
check no postrm remove </dev/null
check no postrm purge <<'EOF'
deb-systemd-helper purge biluo-server.service biluo-backup.timer
EOF
((failed == 0)) || exit 1
echo "the maintainer scripts stop, restart and forget the service as dpkg's steps ask"
