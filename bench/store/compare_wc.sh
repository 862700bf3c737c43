#!/bin/sh
# Compares reading INVOICES.v5 with `wc -l` on the same file in the same run:
# generates a file of LINES invoices, times `wc -l` (median of runs before
# and after), runs the store benchmark on that file and prints the ratios.
#
#   sh bench/store/compare_wc.sh BUILD_DIR [LINES]
#
# BUILD_DIR is a release build with the benchmarks (e.g. build).
set -eu
build=${1:-build}
lines=${2:-1000000}
generator="$build/bench/common/generate_invoices"
benchmark="$build/bench/store/store_benchmark"
for tool in "$generator" "$benchmark"; do
    [ -x "$tool" ] || { echo "missing $tool (build the benchmarks first)" >&2; exit 1; }
done

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT INT TERM
file="$dir/INVOICES.v5"
"$generator" "$file" "$lines"
cat "$file" > /dev/null # into the page cache, as for every later reader

# Wall milliseconds of one `wc -l` run.
wc_once() {
    start=$(date +%s%N)
    wc -l "$file" > /dev/null
    end=$(date +%s%N)
    echo $(( (end - start) / 1000 ))
}
wc_runs() {
    for _ in 1 2 3 4 5; do wc_once; done
}

{ wc_runs; } > "$dir/wc.txt"
"$benchmark" --invoice-file="$file" --benchmark_repetitions=5 \
    --benchmark_report_aggregates_only=true --benchmark_out="$dir/bench.json" \
    --benchmark_out_format=json > /dev/null 2> "$dir/bench.err" || {
    cat "$dir/bench.err" >&2
    exit 1
}
{ wc_runs; } >> "$dir/wc.txt"

python3 - "$dir/wc.txt" "$dir/bench.json" "$file" "$lines" <<'PY'
import json, os, statistics, sys
wc_ms = statistics.median(int(v) for v in open(sys.argv[1]).read().split()) / 1000
size = os.path.getsize(sys.argv[3])
runs = json.load(open(sys.argv[2]))["benchmarks"]
print(f"\nfile: {sys.argv[4]} lines, {size} bytes")
print(f"{'reader':<28} {'median ms':>10} {'MB/s':>8} {'x wc -l':>8}")
print(f"{'wc -l (whole process)':<28} {wc_ms:>10.1f} {size / wc_ms / 1000:>8.0f} {1:>8.2f}")
for run in runs:
    if run.get("aggregate_name") != "median":
        continue
    name = run["run_name"].split("/")[0]
    ms = run["real_time"] * {"ns": 1e-6, "us": 1e-3, "ms": 1, "s": 1000}[run["time_unit"]]
    extra = f"  memory/text {run['memory/text']:.2f}" if "memory/text" in run else ""
    print(f"{name:<28} {ms:>10.1f} {size / ms / 1000:>8.0f} {ms / wc_ms:>8.2f}{extra}")
print("\naims: LoadInvoiceListing <= 2 x wc -l, ScanInvoicesEveryField <= 6 x,"
      " ReadLastInvoice <= 1.5 x, listing memory < 1.3 x its text")
PY
