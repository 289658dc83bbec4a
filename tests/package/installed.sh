#!/usr/bin/env bash
# Usage: installed.sh FOLDER. Unpacks the Debian package that scripts/package left in FOLDER into an empty folder,
# checks that it holds what a desktop and a service need, that the installed game starts from elsewhere with its save in
# the user's data folder and plays headless, and that the installed server answers as the service starts it and makes
# its daily copies. Exits 77, skipped, while there is no package.
set -euo pipefail
source "$(dirname "$(readlink -f "$0")")/the_package.sh"

root=$(mktemp -d)
server='' game=''
finish() {
  [[ -z $server ]] || kill "$server" 2>/dev/null || true
  [[ -z $game ]] || kill "$game" 2>/dev/null || true
  rm -rf "$root"
}
trap finish EXIT
fail() {
  echo "FAILED: $*" >&2
  exit 1
}

dpkg -x "$package" "$root/installed"
cd "$root"
for file in usr/games/biluo usr/bin/biluo-server usr/bin/biluo-drive usr/libexec/biluo/daily-backup \
  usr/share/biluo/assets/theme.xml usr/share/biluo/assets/screens usr/share/biluo/assets/pictures/app/icon.svg \
  usr/share/applications/biluo.desktop usr/share/metainfo/biluo.game.biluo.metainfo.xml \
  usr/share/icons/hicolor/scalable/apps/biluo.svg usr/share/icons/hicolor/{48x48,64x64,128x128,256x256}/apps/biluo.png \
  usr/share/man/man6/biluo.6.gz usr/share/man/man8/biluo-server.8.gz usr/share/man/man1/biluo-drive.1.gz \
  usr/share/doc/biluo/{copyright,changelog.gz} \
  usr/lib/systemd/system/{biluo-server.service,biluo-backup.service,biluo-backup.timer} \
  etc/biluo/server.conf; do
  [[ -e installed/$file ]] || fail "the package lacks /$file"
done
# The units as systemd loads them where the package is installed: beside the system's own, with their manual pages.
units=(installed/usr/lib/systemd/system/biluo-{server.service,backup.service,backup.timer})
cp -rn /usr/lib/systemd/system/. installed/usr/lib/systemd/system/
verified=$(MANPATH=$root/installed/usr/share/man systemd-analyze verify --root="$root/installed" "${units[@]/#/$root/}" 2>&1) ||
  fail "systemd-analyze verify refused the units: $verified"
[[ -z $verified ]] || fail "systemd-analyze verify: $verified"
dpkg-deb -f "$package" Depends | grep -q libsqlite3 || fail "the package depends on no SQLite"
# From a folder beside which there are no assets, with the save in a home of its own.
export HOME=$root/home XDG_DATA_HOME=
QT_QPA_PLATFORM=offscreen installed/usr/games/biluo >"$root/game.out" 2>&1 &
game=$!
for _ in $(seq 200); do
  [[ -f home/.local/share/biluo/backend.sqlite ]] && break
  kill -0 "$game" 2>/dev/null || fail "the installed game stopped: $(cat "$root/game.out")"
  sleep 0.1
done
kill "$game"
wait "$game" || true
[[ -f home/.local/share/biluo/backend.sqlite ]] || fail "the installed game keeps nothing in ~/.local/share/biluo"
played=$(printf 'start\nget level\n' | installed/usr/bin/biluo-drive -) || fail "the installed game did not play: $played"
[[ $played =~ (^|$'\n')[0-9]+$ ]] || fail "the installed game printed no level: $played"

# The shipped settings file, with the folder and port of this test after it.
installed/usr/bin/biluo-server --config installed/etc/biluo/server.conf --data-dir "$root/world" \
  --listen 127.0.0.1:0 >"$root/server.out" 2>"$root/server.err" &
server=$!
for _ in $(seq 100); do
  grep -q listening "$root/server.out" 2>/dev/null && break
  kill -0 "$server" 2>/dev/null || fail "the installed server stopped: $(cat "$root/server.err")"
  sleep 0.1
done
port=$(sed -nE 's|listening on http://127.0.0.1:([0-9]+)/|\1|p' "$root/server.out")
[[ -n $port ]] || fail "the installed server did not listen"
exec 3<>"/dev/tcp/127.0.0.1/$port"
printf 'GET /time HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n' >&3
reply=$(cat <&3)
[[ $reply == *'"time":'* ]] || fail "the installed server answered: $reply"
[[ -f world/backend.sqlite ]] || fail "the installed server keeps no database in its data folder"
# The daily copy, as its unit runs it, keeps the newest two of three while the server serves.
printf 'data-dir = "%s"\n' "$root/world" >"$root/server.conf"
for _ in 1 2 3; do
  PATH=$root/installed/usr/bin:$PATH installed/usr/libexec/biluo/daily-backup "$root/server.conf" "$root/backups" 2 \
    >/dev/null || fail "the daily backup failed"
  first=${first:-$(ls backups)}
  sleep 1  # the copies are named by the second
done
copies=$(ls backups)
[[ $(wc -l <<<"$copies") == 2 && $copies == *backend-*Z.sqlite* && $copies != *"$first"* ]] ||
  fail "the daily backup kept $copies of three, the first being $first"
echo "the installed game plays and the installed server answers"
