#!/usr/bin/env bash
# The long differential run: the software 80-bit type against the x87, bit for bit, on 10^9
# random operand pairs per operation (100 times what ./test draws), plus the conversions.
# Usage: tools/differential-long.sh [scale] [seed]   (x86-64 only; about 3 minutes on 16 cores, 8 threads)
# A failure prints its seed; pass it back as the second argument to replay the same pairs.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/common.sh
ensure_packages "${BUILD_PACKAGES[@]}"
cmake --preset default >/dev/null
cmake --build --preset default -j "$(job_count)" --target tst_extended
export VELQUOR_DIFFERENTIAL_SCALE="${1:-100}"
[ $# -ge 2 ] && export VELQUOR_DIFFERENTIAL_SEED="$2"
time build/tests/tst_extended differential
