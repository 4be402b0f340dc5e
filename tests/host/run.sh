#!/bin/bash
# Builds the host tests with the host's compiler and runs each; exits non-zero
# when one fails.
#   tests/host/run.sh
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/../.." && pwd)
build=${KORVEL_HOST_BUILD:-$top/build-host}
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
ninja -C "$build" -j2 host_ccstring host_silent_switch host_uninstall_switch host_id_list host_catalogue
status=0
for t in host_ccstring host_silent_switch host_uninstall_switch host_id_list host_catalogue; do
  echo "== $t"
  "$build/$t" || status=1
done
exit $status
