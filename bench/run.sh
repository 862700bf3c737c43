#!/bin/sh
# Runs the benchmarks of a release build: reading INVOICES.v5 against
# `wc -l` on the same file, then the invoice query, then reading a large
# customer file (time and memory per byte of the file), then printing
# invoices to PDF: from records alone, and as a print run of the main window
# over invoices selected across the whole file, next to one scan of it;
# e-invoices of one invoice next to its PDF, and of a selection of 1,000;
# then opening the customer list over 100,000 customers, next to wc -l;
# last, start-up of the whole program on an empty data folder, on 100 and on
# 1,000,000 invoices, each start paired with a wc -l of the same file.
#
#   sh bench/run.sh BUILD_DIR [LINES]
set -eu
build=${1:-build}
lines=${2:-1000000}
here=$(dirname "$0")
sh "$here/store/compare_wc.sh" "$build" "$lines"
"$build/bench/reports/query_benchmark"
"$build/bench/store/customer_memory_benchmark"
"$build/bench/output/print_benchmark"
"$build/bench/output/einvoice_benchmark"
"$build/bench/lists/list_benchmark"
# The started program needs no display: it ends once its list is filled.
QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} \
    "$build/bench/startup/startup_benchmark" --probe="$build/bench/startup/startup_probe"
