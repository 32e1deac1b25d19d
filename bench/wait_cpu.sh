#!/bin/sh
# Processor time of the program sitting in a 10-second wait; fails above 2 %
# of one core. Usage: wait_cpu.sh <display_wait_cpu binary> [ms]
set -eu
binary=$1
ms=${2:-10000}
status=0
for kind in ms flag; do
    line=$(QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} "$binary" "$ms" "$kind")
    echo "$line"
    percent=$(echo "$line" | sed -n 's/.*= \([0-9.]*\) %.*/\1/p')
    if awk "BEGIN { exit !($percent >= 2.0) }"; then
        echo "too busy: $percent % (limit 2 %)" >&2
        status=1
    fi
done
exit $status
