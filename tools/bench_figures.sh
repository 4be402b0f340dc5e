#!/bin/bash
# The figures of a benchmark run, read from the FIGURE lines the bench programs
# print (tests/bench/bench_stats.h):
#   FIGURE <name> <value> <target> <unit> <min>..<max>|- <label...>
# where <target> is "<X", "<=X" or "-" (shown for scale, no target).
#
#   bench_figures.sh check OUTPUT           every figure beside its target; exits 1
#                                           when one misses it, or on no figures
#   bench_figures.sh table OUTPUT           the figures as a markdown table
#   bench_figures.sh write OUTPUT FILE...   rewrites the marked parts of each FILE:
#                                           "<!-- bench:table -->" (the table) and
#                                           "<!-- bench:output -->" (the run as
#                                           printed), each up to "<!-- bench:end -->"
#   bench_figures.sh compare BEFORE AFTER   the figures with a target side by side;
#                                           exits 1 when one is 10 % or more worse
# OUTPUT is the saved output of tools/bench.sh; its "machine:" and "date:" lines
# say where and when it was measured.
set -euo pipefail

# Shared awk: reading FIGURE lines and checking them.
read -r -d '' AWK_COMMON <<'EOF' || true
function isnum(s) { return s ~ /^-?[0-9]+(\.[0-9]+)?$/ }
# The figure fields of a FIGURE line into the arrays, by number; 0 for a bad line.
function readfigure(  i, label) {
    if (NF < 7 || !isnum($3) || ($4 != "-" && $4 !~ /^<=?-?[0-9]+(\.[0-9]+)?$/)) return 0
    n++
    name[n] = $2; value[n] = $3; target[n] = $4; unit[n] = $5; spread[n] = $6
    label = $7
    for (i = 8; i <= NF; i++) label = label " " $i
    text[n] = label
    return 1
}
function bound(t) { sub(/^<=?/, "", t); return t }
# "met", "missed" or "" for a figure without a target.
function verdict(i,  b) {
    if (target[i] == "-") return ""
    b = bound(target[i]) + 0
    if (target[i] ~ /^<=/) return (value[i] + 0 <= b) ? "met" : "missed"
    return (value[i] + 0 < b) ? "met" : "missed"
}
function withunit(v, u) { return (u == "%" || u == "MB" || u == "ms") ? v " " u : v u }
function shownspread(i,  parts) {
    if (spread[i] == "-") return ""
    split(spread[i], parts, /\.\./)
    return parts[1] ".." withunit(parts[2], unit[i])
}
function showntarget(i,  op) {
    if (target[i] == "-") return ""
    op = (target[i] ~ /^<=/) ? "<= " : "< "
    return op withunit(bound(target[i]), unit[i])
}
EOF

usage() {
  sed -n '2,17p' "$0" >&2
  exit 2
}

check() {
  awk "$AWK_COMMON"'
    /^FIGURE / { if (!readfigure()) { print "malformed: " $0; bad++ } ; next }
    END {
      if (n == 0) { print "no figures"; exit 1 }
      printf "%-28s %12s %24s %12s  %-7s %s\n", "figure", "value", "spread", "target", "", "what"
      for (i = 1; i <= n; i++) {
        v = verdict(i)
        if (v == "missed") missed++
        if (target[i] != "-") targets++
        printf "%-28s %12s %24s %12s  %-7s %s\n", name[i], withunit(value[i], unit[i]), shownspread(i),
               showntarget(i), (v == "missed" ? "MISSED" : v), text[i]
      }
      printf "%d figures, %d with a target, %d missed\n", n, targets, missed + 0
      exit (missed || bad) ? 1 : 0
    }' "$1"
}

# The markdown table, then the lines that say where and when.
table() {
  awk "$AWK_COMMON"'
    /^machine: / { machine = $0 }
    /^date: / { date = substr($0, 7) }
    /^FIGURE / { if (!readfigure()) bad++; next }
    END {
      print "| figure | median | spread (min..max) | target | |"
      print "|--------|-------:|------------------:|-------:|-----|"
      for (i = 1; i <= n; i++) {
        v = verdict(i)
        printf "| %s | %s | %s | %s | %s |\n", text[i], withunit(value[i], unit[i]), shownspread(i),
               showntarget(i), (v == "missed" ? "**missed**" : v)
      }
      print ""
      printf "Written by `tools/bench.sh --markdown`%s.", (date != "" ? " on " date : "")
      if (machine != "") printf " M%s", substr(machine, 2)
      print ""
      if (bad) printf "%d malformed figure lines were left out.\n", bad
    }' "$1"
}

# The run as printed, without its FIGURE lines, in a code block.
output() {
  echo '```'
  grep -v '^FIGURE ' "$1" || true
  echo '```'
}

write() {
  local out=$1 file
  shift
  table "$out" >"$work/table"
  output "$out" >"$work/output"
  for file in "$@"; do
    awk -v tablefile="$work/table" -v outputfile="$work/output" '
        function emit(path,  line) { while ((getline line < path) > 0) print line; close(path) }
        skipping && /^<!-- bench:end -->$/ { skipping = 0 }
        skipping { next }
        { print }
        /^<!-- bench:table -->$/ { emit(tablefile); skipping = 1; regions++ }
        /^<!-- bench:output -->$/ { emit(outputfile); skipping = 1; regions++ }
        END {
          if (skipping) { print FILENAME ": a marked part has no end" > "/dev/stderr"; exit 1 }
          if (!regions) { print FILENAME ": no marked part" > "/dev/stderr"; exit 1 }
        }' "$file" >"$work/file" || exit 1
    cat "$work/file" >"$file"
  done
}

compare() {
  awk "$AWK_COMMON"'
    FNR == 1 { file++ }
    /^FIGURE / {
      if (!readfigure()) next
      if (file == 1) { before[name[n]] = value[n]; n-- ; next }
    }
    END {
      printf "%-28s %12s %12s %8s\n", "figure", "before", "after", "change"
      for (i = 1; i <= n; i++) {
        if (target[i] == "-" || !(name[i] in before)) continue
        b = before[name[i]] + 0; a = value[i] + 0
        change = b != 0 ? 100 * (a - b) / b : 0
        flag = change >= 10 ? "  10 % or more worse" : ""
        if (flag != "") worse++
        printf "%-28s %12s %12s %+7.1f%%%s\n", name[i], withunit(before[name[i]], unit[i]),
               withunit(value[i], unit[i]), change, flag
      }
      exit worse ? 1 : 0
    }' "$1" "$2"
}

[ $# -ge 2 ] || usage
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
command=$1
shift
case $command in
  check) [ $# -eq 1 ] || usage; check "$1" ;;
  table) [ $# -eq 1 ] || usage; table "$1" ;;
  write) [ $# -ge 2 ] || usage; write "$@" ;;
  compare) [ $# -eq 2 ] || usage; compare "$1" "$2" ;;
  *) usage ;;
esac
