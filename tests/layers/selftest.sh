#!/bin/bash
# The layer check must fail on an include that points upward and on a tree it
# cannot read, and pass on a downward include.
set -eu
check=$(dirname "$0")/check_layers.sh
tree=$(mktemp -d); trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree"/{framework,platform,engine,app}
echo '#include "framework/a.h"' > "$tree/engine/b.h"
echo '#include "platform/c.h"' > "$tree/app/d.cpp"
"$check" "$tree" >/dev/null || { echo "selftest: downward includes refused"; exit 1; }
echo '#include "engine/b.h"' > "$tree/platform/e.cpp"
if "$check" "$tree" 2>/dev/null; then echo "selftest: platform -> engine passed"; exit 1; fi
rm "$tree/platform/e.cpp"
echo '  #  include "app/d.h"' > "$tree/framework/f.h"
if "$check" "$tree" 2>/dev/null; then echo "selftest: framework -> app passed"; exit 1; fi
if "$check" "$tree/nothing" 2>/dev/null; then echo "selftest: an empty tree passed"; exit 1; fi
echo "selftest: ok"
