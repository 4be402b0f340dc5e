#!/bin/bash
# The figure checks of tools/bench.sh on canned bench output, on the Linux host:
# a missed target fails the run, met ones pass it, bad or missing figures fail
# it, and the documents get exactly the generated table between their markers.
#   figures_selftest.sh <source tree>
set -u
top=${1:?source tree}
figures=$top/tools/bench_figures.sh
bench=$top/tools/bench.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

head='date: 2025-01-02
machine: Test CPU, 2 cores, 8 GB, wine-8.0; programs see winxp; load average 0.10 0.20 0.30
| subject | ms |
|---------|---:|'
cat >"$work/met.txt" <<EOF
$head
FIGURE scan.probe.none.500 1.10 <1.3 x 1.05..1.20 probe / baseline, 500 files
FIGURE startup.ratio 1.15 <=1.15 x 1.02..1.31 start-up to the install-type panel / one-dialog program
FIGURE startup.korvel 111.0 - ms 105.0..120.0 start-up of Korvel.exe
FIGURE run.share 9.9 <10 % 6.1..10.4 time beyond the fixed pauses
FIGURE memory.baseline 5.46 - MB - memory of the one-dialog program
launch pairs (Korvel/baseline ms): 109/87
EOF

# A run that must fail the check: a name and its FIGURE lines. What the check
# showed is left in $shown.
missed_case() {
  local name=$1 lines=$2
  { echo "$head"; echo "$lines"; } >"$work/$name.txt"
  if shown=$("$figures" check "$work/$name.txt"); then fail "check passed on $name"; fi
}

# --- met targets pass, every figure beside its target
shown=$("$figures" check "$work/met.txt"); rc=$?
[ $rc -eq 0 ] || fail "check failed on met targets (rc $rc): $shown"
for line in 'startup.ratio +1.15x +1.02..1.31x +<= 1.15x +met' 'run.share +9.9 % +6.1..10.4 % +< 10 % +met' \
            'scan.probe.none.500 +1.10x +1.05..1.20x +< 1.3x +met' 'startup.korvel +111.0 ms +105.0..120.0 ms +start-up'; do
  echo "$shown" | grep -Eq "^$line" || fail "check does not show /$line/: $shown"
done
echo "$shown" | grep -q '^5 figures, 3 with a target, 0 missed$' || fail "check summary: $shown"

# --- missed targets fail: above a bound, at a strict bound, a bad line, no figure
missed_case above 'FIGURE startup.ratio 1.16 <=1.15 x 1.02..1.31 start-up'
echo "$shown" | grep -Eq '^startup.ratio .* MISSED ' || fail "a missed figure is not marked: $shown"
missed_case strict 'FIGURE run.share 10.0 <10 % 9.0..11.0 beyond'
missed_case unitless "FIGURE scan.probe.none.500 1.10 1.3 x - a target without its comparison"
missed_case nan 'FIGURE scan.probe.none.500 nan <1.3 x - no number'
missed_case short 'FIGURE scan.probe.none.500 1.10 <1.3'
missed_case none ''
# A failing or unreadable figure among met ones still fails the run.
missed_case mixed "$(grep '^FIGURE' "$work/met.txt")
FIGURE memory.committed 16.50 <16 MB 16.2..16.9 peak private memory"
missed_case mixedbad "$(grep '^FIGURE' "$work/met.txt")
FIGURE memory.committed 6.50 16 MB - a target without its comparison"
echo "$shown" | grep -q '^malformed: FIGURE memory.committed' || fail "a malformed line is not named: $shown"

# --- tools/bench.sh on a saved run: its exit status is the check's
"$bench" --from "$work/met.txt" >/dev/null || fail "bench.sh --from failed on met targets"
if "$bench" --from "$work/above.txt" >/dev/null; then fail "bench.sh --from passed a missed target"; fi

# --- the markdown table
cat >"$work/expected-table.md" <<'EOF'
| figure | median | spread (min..max) | target | |
|--------|-------:|------------------:|-------:|-----|
| probe / baseline, 500 files | 1.10x | 1.05..1.20x | < 1.3x | met |
| start-up to the install-type panel / one-dialog program | 1.15x | 1.02..1.31x | <= 1.15x | met |
| start-up of Korvel.exe | 111.0 ms | 105.0..120.0 ms |  |  |
| time beyond the fixed pauses | 9.9 % | 6.1..10.4 % | < 10 % | met |
| memory of the one-dialog program | 5.46 MB |  |  |  |

Written by `tools/bench.sh --markdown` on 2025-01-02. Machine: Test CPU, 2 cores, 8 GB, wine-8.0; programs see winxp; load average 0.10 0.20 0.30
EOF
"$figures" table "$work/met.txt" >"$work/table.md"
diff -u "$work/expected-table.md" "$work/table.md" || fail "markdown table differs"
"$figures" table "$work/above.txt" | grep -q '| start-up | 1.16x | 1.02..1.31x | <= 1.15x | \*\*missed\*\* |' ||
  fail "a missed figure is not marked in the table"

# --- the documents: marked parts replaced, the rest kept, twice the same
cat >"$work/doc.md" <<'EOF'
# Title
Text before.
<!-- bench:table -->
old, typed by hand
<!-- bench:end -->
Text between.
<!-- bench:output -->
old output
<!-- bench:end -->
Text after.
EOF
{
  printf '# Title\nText before.\n<!-- bench:table -->\n'
  cat "$work/expected-table.md"
  printf '<!-- bench:end -->\nText between.\n<!-- bench:output -->\n```\n'
  grep -v '^FIGURE ' "$work/met.txt"
  printf '```\n<!-- bench:end -->\nText after.\n'
} >"$work/expected-doc.md"
cp "$work/doc.md" "$work/readme.md"
"$figures" write "$work/met.txt" "$work/doc.md" "$work/readme.md" || fail "write failed"
diff -u "$work/expected-doc.md" "$work/doc.md" || fail "written document differs"
cmp -s "$work/doc.md" "$work/readme.md" || fail "the second document differs from the first"
"$figures" write "$work/met.txt" "$work/doc.md" || fail "second write failed"
cmp -s "$work/expected-doc.md" "$work/doc.md" || fail "writing twice changed the document"

printf 'no markers\n' >"$work/plain.md"
if "$figures" write "$work/met.txt" "$work/plain.md" 2>/dev/null; then fail "write passed a document without markers"; fi
printf 'a\n<!-- bench:table -->\nkept\n' >"$work/open.md"
cp "$work/open.md" "$work/open-before.md"
if "$figures" write "$work/met.txt" "$work/open.md" 2>/dev/null; then fail "write passed an unended marked part"; fi
cmp -s "$work/open.md" "$work/open-before.md" || fail "a failed write changed the document"

# --- before and after: 10 % or more worse fails
{ echo "$head"; echo 'FIGURE a.ms 10 <100 ms - a'; echo 'FIGURE b.ratio 2.00 <3 x - b'
  echo 'FIGURE c.ms 100 - ms - shown for scale'; } >"$work/before.txt"
{ echo "$head"; echo 'FIGURE a.ms 10.9 <100 ms - a'; echo 'FIGURE b.ratio 1.50 <3 x - b'
  echo 'FIGURE c.ms 300 - ms - shown for scale'; } >"$work/better.txt"
{ echo "$head"; echo 'FIGURE a.ms 11 <100 ms - a'; echo 'FIGURE b.ratio 2.00 <3 x - b'; } >"$work/worse.txt"
shown=$("$figures" compare "$work/before.txt" "$work/better.txt") || fail "compare failed within 10 %: $shown"
echo "$shown" | grep -q '^c.ms' && fail "compare shows a figure without a target: $shown"
shown=$("$figures" compare "$work/before.txt" "$work/worse.txt") && fail "compare passed 10 % worse: $shown"
echo "$shown" | grep -Eq '^a.ms .*\+10.0% +10 % or more worse' || fail "compare does not mark a.ms: $shown"
echo "$shown" | grep -Eq '^b.ratio .*\+0.0%$' || fail "compare marks an unchanged figure: $shown"

if [ $failures -ne 0 ]; then
  echo "figures selftest: $failures failures"
  exit 1
fi
echo "figures selftest: ok"
