#!/usr/bin/env bash
# Fuzzes every decoder of outside input with libFuzzer, under AddressSanitizer and UBSan: the
# terminal's keys, UTF-8 text, the command line, plain play's line reader, the window's keys
# and the browser page's keys (tests/fuzz/*_fuzz.cpp says what each one checks).
#
#   scripts/fuzz.sh [SECONDS]     each target for SECONDS (default 180), two at a time
#   scripts/fuzz.sh --runs N      each target N runs from the kept corpus, nothing kept (CI)
#
# Each target starts from its kept corpus, tests/fuzz/corpus/<target>/, and grows a working
# corpus in build-fuzz/corpus/<target>/ that the next run goes on from. What breaks a target is
# kept in build-fuzz/findings/<target>/ (crash-*, timeout-*, leak-*, oom-*); replay one with
#   build-fuzz/fuzz/<target>_fuzz FILE
# (FUZZ_TRACE=1 shows the keyboard targets' events). Once mended, the finding goes into the
# kept corpus as regression-<what> and gets a case in the unit tests' table.
#
# Environment: BUILD_DIR (default build-fuzz), JOBS (parallel build jobs, default 2).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BUILD_DIR:-$root/build-fuzz}"
seconds=180
runs=""
if [ "${1:-}" = --runs ]; then
  runs="${2:?--runs needs a number}"
elif [ -n "${1:-}" ]; then
  seconds="$1"
fi

command -v clang++ >/dev/null 2>&1 || { echo "fuzz: libFuzzer needs clang (scripts/install-deps.sh)" >&2; exit 1; }
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DASHWICKET_FUZZ=ON -DASHWICKET_TESTS=OFF \
  -DASHWICKET_WERROR=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
# The window's target exists only where the window is built (SDL2).
known="$(cmake --build "$build" --target help)"
targets=()
for source in "$root"/tests/fuzz/*_fuzz.cpp; do
  name="$(basename "$source" .cpp)"
  grep -qx "\.\.\. $name" <<<"$known" && targets+=("$name")
done
[ ${#targets[@]} -gt 0 ] || { echo "fuzz: no fuzz target to build" >&2; exit 1; }
cmake --build "$build" -j"${JOBS:-2}" --target "${targets[@]}"

export ASAN_OPTIONS="${ASAN_OPTIONS:-halt_on_error=1:detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}"

# Options every run shares: the target's dictionary, if it has one, and its longest input (the
# line reader's reaches past the 4 KB a line is cut at).
common_options() {
  local name="$1"
  [ -f "$root/tests/fuzz/$name.dict" ] && echo "-dict=$root/tests/fuzz/$name.dict"
  if [ "$name" = line_reader ]; then echo "-max_len=12000 -len_control=0"; else echo "-max_len=4096"; fi
}

failed=()
if [ -n "$runs" ]; then
  # A fixed number of runs from a fixed seed, whatever the machine's speed; what the runs find
  # goes to a scratch folder, so the kept corpus stays as it is.
  scratch="$(mktemp -d)"
  trap 'rm -rf "$scratch"' EXIT
  for target in "${targets[@]}"; do
    name="${target%_fuzz}"
    mkdir -p "$scratch/$name"
    echo "== $name: $runs runs" >&2
    # shellcheck disable=SC2046
    if ! "$build/fuzz/$target" -runs="$runs" -seed=1 -max_len=4096 \
        $(common_options "$name" | grep -v max_len) -artifact_prefix="$scratch/" \
        "$scratch/$name" "$root/tests/fuzz/corpus/$name" 2>"$scratch/$name.log"; then
      tail -n 30 "$scratch/$name.log" >&2
      failed+=("$name")
    fi
  done
else
  run_one() {
    local name="$1"
    mkdir -p "$build/corpus/$name" "$build/findings/$name"
    # shellcheck disable=SC2046
    "$build/fuzz/${name}_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 $(common_options "$name") \
      -artifact_prefix="$build/findings/$name/" \
      "$build/corpus/$name" "$root/tests/fuzz/corpus/$name" >"$build/findings/$name.log" 2>&1
  }
  pids=()
  names=()
  for target in "${targets[@]}"; do
    name="${target%_fuzz}"
    echo "== $name: ${seconds}s" >&2
    run_one "$name" &
    pids+=($!)
    names+=("$name")
    # Two at a time.
    if [ ${#pids[@]} -eq 2 ]; then
      for i in 0 1; do wait "${pids[$i]}" || failed+=("${names[$i]}"); done
      pids=()
      names=()
    fi
  done
  for i in "${!pids[@]}"; do wait "${pids[$i]}" || failed+=("${names[$i]}"); done
  for target in "${targets[@]}"; do
    name="${target%_fuzz}"
    executions="$(grep -o 'stat::number_of_executed_units: [0-9]*' "$build/findings/$name.log" | grep -o '[0-9]*$' || true)"
    echo "$name: ${executions:-?} executions; log $build/findings/$name.log" >&2
  done
fi

if [ ${#failed[@]} -gt 0 ]; then
  where="$build/findings/"
  [ -n "$runs" ] && where="the log above"
  echo "fuzz: broken: ${failed[*]} (see $where)" >&2
  exit 1
fi
echo "fuzz: every target held" >&2
