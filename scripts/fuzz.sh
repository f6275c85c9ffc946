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
    targets=(equation_fuzzer school_reader_fuzzer school_steps_fuzzer whole_equation_fuzzer
        bitmap_fuzzer)
fi

EXTRA_PACKAGES="clang libclang-rt-14-dev" scripts/deps.sh
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQUADRATIC_FUZZ=ON >/dev/null
cmake --build build-fuzz --parallel "$(nproc)" --target "${targets[@]}"

for target in "${targets[@]}"; do
    name=${target%_fuzzer}
    mkdir -p "build-fuzz/corpus/$name"
    options=()
    # A target that draws its equations from the bytes has no words to offer.
    if [[ -f fuzz/$name.dict ]]; then
        options+=(-dict="fuzz/$name.dict")
    fi
    if [[ $name == bitmap ]]; then
        # Pictures of up to 64 KiB; a single allocation of 65 MiB or more, beyond the
        # 256 pixels per byte a file can describe, stops the run.
        options+=(-max_len=65536 -malloc_limit_mb=65)
    fi
    echo "== $target: $seconds s"
    "build-fuzz/bin/$target" -max_total_time="$seconds" -print_final_stats=1 \
        -artifact_prefix=build-fuzz/ "${options[@]}" "build-fuzz/corpus/$name" "fuzz/corpus/$name"
done
