#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for the given number of seconds
# (default 60), starting from the committed seed corpus. New inputs go to
# build-fuzz/corpus/<target>; a crash leaves its input in build-fuzz/ and fails.
#   scripts/fuzz.sh            # 60 seconds per target
#   scripts/fuzz.sh 3600 bitmap_fuzzer
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
targets=("$@")
if ((${#targets[@]} == 0)); then
    targets=(equation_fuzzer bitmap_fuzzer)
fi

EXTRA_PACKAGES="clang libclang-rt-14-dev" scripts/deps.sh
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQUADRATIC_FUZZ=ON >/dev/null
cmake --build build-fuzz --parallel "$(nproc)" --target "${targets[@]}"

for target in "${targets[@]}"; do
    name=${target%_fuzzer}
    mkdir -p "build-fuzz/corpus/$name"
    dict=()
    if [[ -f fuzz/$name.dict ]]; then
        dict=(-dict="fuzz/$name.dict")
    fi
    echo "== $target: $seconds s"
    "build-fuzz/fuzz/$target" -max_total_time="$seconds" -print_final_stats=1 \
        -artifact_prefix=build-fuzz/ "${dict[@]}" "build-fuzz/corpus/$name" "fuzz/corpus/$name"
done
