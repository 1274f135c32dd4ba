#!/usr/bin/env bash
# The setup scripts' test of a busy package manager (scripts/lib/apt.sh) on lock files of its own: free,
# held by another process (as apt-get and dpkg hold theirs), free again once that process ends. It
# must not need fuser, which a minimal Debian lacks: the run hides it from the PATH.
set -euo pipefail
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
fail() {
    echo "apt lock: FAILED: $*" >&2
    exit 1
}
tmp=$(mktemp -d "${TMPDIR:-/tmp}/lumrada-apt-lock.XXXXXX")
holder=""
trap '[ -z "$holder" ] || kill "$holder" 2>/dev/null; rm -rf -- "$tmp"' EXIT

# A PATH with every tool of the system's folders but fuser.
mkdir "$tmp/bin"
for dir in /usr/local/bin /usr/bin /bin /usr/sbin /sbin; do
    [ -d "$dir" ] || continue
    for tool in "$dir"/*; do
        name=${tool##*/}
        [ "$name" = fuser ] || [ -e "$tmp/bin/$name" ] || ln -s "$tool" "$tmp/bin/$name"
    done
done
PATH="$tmp/bin"
! command -v fuser >/dev/null || fail "fuser is still on the PATH"

# shellcheck source=../../scripts/lib/apt.sh
. "$repo/scripts/lib/apt.sh"
touch "$tmp/lock-frontend" "$tmp/lock"
apt_locks=("$tmp/lock-frontend" "$tmp/lock" "$tmp/absent")
! apt_busy || fail "free locks are taken for busy"

# Another process holds the second lock until told to stop.
flock -x "$tmp/lock" sh -c "touch '$tmp/held'; while [ ! -e '$tmp/stop' ]; do sleep 0.1; done" &
holder=$!
for _ in $(seq 300); do
    [ -e "$tmp/held" ] && break
    sleep 0.1
done
[ -e "$tmp/held" ] || fail "the lock holder did not start"
apt_busy || fail "a held lock is not seen"
touch "$tmp/stop"
wait "$holder"
holder=""
! apt_busy || fail "a released lock is still taken for busy"
echo "apt lock: passed"
