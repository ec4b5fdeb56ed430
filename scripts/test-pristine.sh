#!/usr/bin/env bash
# Runs the test command in a pristine Debian 12 (a minbase debootstrap), as CI would on a new
# machine: nothing installed beforehand, so a missing install step fails here. Needs root and
# debootstrap. Usage: scripts/test-pristine.sh [BASE]. BASE is a pristine system made once
# by `debootstrap --variant=minbase bookworm BASE`, copied afresh for each run; without it,
# one is made. Prints the time from nothing to green.
set -euo pipefail
cd "$(dirname "$0")/.."
((EUID == 0)) || { echo "needs root (chroot, mounts)"; exit 1; }
command -v debootstrap >/dev/null || { echo "needs debootstrap"; exit 1; }

root=$(mktemp -d /var/tmp/keywright-pristine-XXXXXX)
# mktemp's 0700 would become the root folder's mode, which no user but root could pass through.
chmod 0755 "$root"
mounted=()
cleanup() {
    local i
    for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount -l "${mounted[i]}" 2>/dev/null || true; done
    rm -rf --one-file-system "$root"
}
trap cleanup EXIT

start=$(date +%s)
if [[ -n ${1:-} ]]; then
    cp -a "$1/." "$root/"
else
    debootstrap --variant=minbase bookworm "$root" http://deb.debian.org/debian
fi
cp /etc/resolv.conf "$root/etc/resolv.conf"
for dir in proc sys dev dev/pts; do
    mount --bind "/$dir" "$root/$dir"
    mounted+=("$root/$dir")
done
git clone -q --no-hardlinks "$PWD" "$root/root/keywright"
# Git itself is not in a minbase system, and the test command needs nothing of it.
chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin CI=true \
    bash -c 'cd /root/keywright && bash .ci/run </dev/null'
echo "pristine Debian 12: from nothing to green in $(($(date +%s) - start)) s"
