#!/bin/bash
# Makes the release from a copy of the sources in another folder, as a second
# checkout of the same commit would: sources in WORK/src, build in WORK/build,
# zip in WORK/out. WORK is emptied first, so the build is a fresh one.
#   dist_copy.sh SRC WORK
set -euo pipefail
src=$1 work=$2
rm -rf "$work" && mkdir -p "$work/src"
# The commit's time, as dist.sh takes it in a checkout (the copy has no history).
# The checkout may belong to another user than the one testing it (a CI clone
# run as root): git refuses such a repository unless it is named safe.
git() { command git -c safe.directory="$src" "$@"; }
epoch=$(git -C "$src" log -1 --format=%ct)
echo "$epoch" >"$work/commit-time"   # for what builds again from the copy (signed.sh)
(cd "$src" && git ls-files -z --cached --others --exclude-standard |
   tar --null -T - --ignore-failed-read -cf - 2>/dev/null) | tar -x -C "$work/src"
# The build sees no SOURCE_DATE_EPOCH (the linker would take its time from it),
# as in a vendor's checkout.
env -u SOURCE_DATE_EPOCH bash "$work/src/tools/dist.sh" --build "$work/build" --out "$work/out" --commit-time "$epoch"
