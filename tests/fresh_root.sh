#!/usr/bin/env bash
# fresh_root.sh [--update] ROOT [COMMAND...]: runs COMMAND (by default `bash .ci/run`, as CI
# does) in a clean clone of this checkout's HEAD inside ROOT, a Debian 12 root as new as a fresh
# machine: made with debootstrap (variant minbase) when ROOT does not hold one yet. This is how
# the kit shows that its two commands set up a new machine by themselves and that the suite
# passes there; `tests/fresh_root.sh /var/tmp/fresh ./kit soak-tests 10` runs the suite ten
# times in it.
#
# Needs root and the package debootstrap. The root gets /proc, /sys, /dev (with /dev/pts and
# /dev/shm) of this machine for as long as COMMAND runs; they are let go on exit, also on
# Ctrl-C. ROOT stays, so a second run skips the debootstrap (and the packages the first one
# installed stay installed there, as on a machine handed on): remove ROOT for a new one. With
# --update, a clone left there by an earlier run is brought to this HEAD and keeps its build
# folders, so that the builds are incremental; without it the clone is made anew.
set -euo pipefail

update=""
[[ ${1:-} == --update ]] && update=yes && shift
[[ $# -ge 1 ]] || { echo "usage: $0 [--update] ROOT [COMMAND...]" >&2; exit 2; }
root=$(realpath -m "$1")
shift
[[ $# -gt 0 ]] || set -- bash .ci/run
checkout=$(cd "$(dirname "$0")/.." && pwd)
say() { printf 'fresh_root: %s\n' "$*" >&2; }

[[ $(id -u) -eq 0 ]] || { say "run this as root: it makes and enters a root file system"; exit 2; }
command -v debootstrap >/dev/null || { say "install the package 'debootstrap'"; exit 2; }

if [[ ! -x $root/usr/bin/apt-get ]]; then
    say "making a Debian 12 root in $root (debootstrap, minbase)"
    debootstrap --variant=minbase bookworm "$root" >"$root.debootstrap.log" 2>&1 ||
        { say "debootstrap failed: see $root.debootstrap.log"; exit 1; }
fi

mounted=()
let_go() {
    local i
    for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
        umount --lazy "${mounted[i]}" 2>/dev/null || true
    done
}
trap let_go EXIT
bind() {
    mkdir -p "$root$1"
    mount --bind "$1" "$root$1"
    mounted+=("$root$1")
}
mkdir -p "$root/proc" && mount -t proc proc "$root/proc" && mounted+=("$root/proc")
bind /sys
bind /dev
bind /dev/pts
bind /dev/shm
cp /etc/resolv.conf "$root/etc/resolv.conf"

# A clean clone, as CI takes one: nothing of this checkout's builds or untracked files.
clone=$root/work/quizkit
if [[ -n $update && -d $clone/.git ]]; then
    git -C "$clone" fetch --quiet "$checkout" HEAD
    git -C "$clone" reset --quiet --hard FETCH_HEAD
    git -C "$clone" clean --quiet -fdx -e '/build/' -e '/build-*/'
else
    rm -rf "$clone"
    mkdir -p "$root/work"
    git clone --quiet --no-hardlinks "$checkout" "$clone"
fi
say "running '$*' in $root/work/quizkit"
chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 \
    CI=true bash -c 'cd /work/quizkit && exec "$@"' fresh_root "$@"
