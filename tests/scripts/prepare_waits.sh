#!/usr/bin/env bash
# Usage: prepare_waits.sh SOURCE. Runs scripts/prepare while another installation holds the package manager's locks,
# as a fresh desktop's automatic updates do, and checks that it waits for them, says so once, and then installs.
# apt-get, dpkg-query, sudo and cmake are stand-ins that behave as the real ones were seen to: apt-get waits for the
# lock of the installed packages when given DPkg::Lock::Timeout, and fails at once on the lock of the package lists.
set -euo pipefail
source=$1
root=$(mktemp -d)
holder=''
finish() {
  [[ -z $holder ]] || kill "$holder" 2>/dev/null || true
  rm -rf "$root"
}
trap finish EXIT
fail() {
  echo "FAILED: $*" >&2
  exit 1
}

mkdir -p "$root/tree/scripts" "$root/bin" "$root/locks"
cp "$source/scripts/prepare" "$source/scripts/packages" "$root/tree/scripts/"
touch "$root/locks/lists" "$root/locks/frontend"

cat >"$root/bin/apt-get" <<'STUB'
#!/usr/bin/env bash
locks=$(dirname "$0")/../locks
timeout=0
for word in "$@"; do [[ $word == DPkg::Lock::Timeout=* ]] && timeout=${word#*=}; done
held() { ! flock -n "$1" true; }
case " $* " in
*" update "*)
  if held "$locks/lists"; then
    echo "E: Could not get lock /var/lib/apt/lists/lock. It is held by process 1 (apt-get)"
    echo "E: Unable to lock directory /var/lib/apt/lists/"
    exit 100
  fi
  echo "Reading package lists..." ;;
*" install "*)
  waited=0
  while held "$locks/frontend"; do
    if ((waited >= timeout)); then
      echo "E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 1 (apt-get)"
      exit 100
    fi
    echo "Waiting for cache lock: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 1 (apt-get)..."
    sleep 1
    waited=$((waited + 1))
  done
  echo "installed: ${*: -1}" ;;
esac
STUB
printf '#!/bin/sh\necho not-installed\n' >"$root/bin/dpkg-query"
printf '#!/bin/sh\nexec "$@"\n' >"$root/bin/sudo"
printf '#!/bin/sh\nexit 0\n' >"$root/bin/cmake"
chmod +x "$root/bin/"*

# The other installation updates its lists for two seconds, and installs for seven.
flock "$root/locks/frontend" bash -c 'flock "$1" sleep 2; sleep 5' - "$root/locks/lists" &
holder=$!
sleep 0.5

started=$SECONDS
PATH="$root/bin:$PATH" "$root/tree/scripts/prepare" play release >"$root/output" 2>&1 || {
  cat "$root/output"
  fail "prepare gave up while another installation held the locks"
}
cat "$root/output"
grep -q '^installed: iproute2$' "$root/output" || fail "the packages were not installed"
(($(grep -c '^Another program is installing packages' "$root/output") == 1)) || fail "the wait was not told once"
! grep -q 'Waiting for cache lock\|Could not get lock' "$root/output" || fail "apt-get's own lock lines were shown"
((SECONDS - started > 6)) || fail "prepare did not wait for the locks"
echo "prepare waited $((SECONDS - started)) seconds for the other installation"
