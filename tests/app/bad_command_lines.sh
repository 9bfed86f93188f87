#!/usr/bin/env bash
# Every bad command line gets a clear message and exit code 1, and never a run that does not end.
# Usage: bad_command_lines.sh PATH/TO/lowlight
set -u
game="$1"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
export LOWLIGHT_DATA_DIR="$data"
failed=0
# expected code | what the message must mention | arguments
check() {
    local want="$1" says="$2"
    shift 2
    local out code
    out="$(timeout 20 "$game" --headless "$@" 2>&1)"
    code=$?
    if [ "$code" != "$want" ] || ! grep -qi -- "$says" <<<"$out"; then
        echo "FAIL: $* -> exit $code (want $want, a message with '$says'):"
        echo "$out" | head -5
        failed=1
    fi
}
check 1 "--seconds" --seconds -1
check 1 "--seconds" --seconds nan
check 1 "--seconds" --seconds inf
check 1 "--fixed-dt" --fixed-dt nan
check 1 "--fixed-dt" --fixed-dt 2
check 1 "--seed" --seed nan
check 1 "--seed" --seed -3
check 1 "not expected" --no-such-option
check 1 "--scene" --scene
check 1 "--width" --width wide
check 1 "--setting" --setting novalue
check 1 "longer than" --script /dev/zero --seconds 1
check 1 "--script" --script "$data/missing.txt"
printf '\xef\xbb\xbfat 0.1 press W\n' >"$data/bom.txt"
check 0 "" --scene sandbox --script "$data/bom.txt" --seconds 0.5
check 0 "usage" --help
exit $failed
