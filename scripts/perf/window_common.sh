# Shared by the window measurements: an Xvfb screen, the game started in a window on it, and a
# script's lines played as real X input with xdotool. Sourced after common.sh, not run.
program=$(pwd)/$RELEASE/desktop/quillory
resources=$(pwd)/$RELEASE/res
work=$(mktemp -d)
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null; rm -rf "$work"' EXIT
export DISPLAY=$display
sleep 1

# What binds a program to the processors CPUS names (CPUS=0,1): put before its command, so that
# $! of a command run in the background is the program's own.
on_cpus=()
if [[ -n "${CPUS:-}" ]]; then on_cpus=(taskset -c "$CPUS"); fi

# Starts the game at 1024 x 768 with --profile on a fresh store, on_cpus; RENDERER=gl gives it
# SDL's GL renderer (the software one by default).
start_game() {
    if [[ "${RENDERER:-software}" == software ]]; then export SDL_RENDER_DRIVER=software; fi
    "${on_cpus[@]}" "$program" --size 1024x768 --seed 1 --store "$work/store.db" --res "$resources" --profile \
        >"$work/profile.txt" 2>/dev/null &
    game=$!
    window=$(xdotool search --sync --name '^Quillory$' | head -1)
}

# Ends the game the clean way; its profile is then in $work/profile.txt.
stop_game() {
    kill -TERM "$game"
    wait "$game" || true
}

# A tap at a window pixel (origin top left), as a finger's down and up a frame apart.
tap() { xdotool mousemove --window "$window" "$1" "$2" mousedown 1 sleep 0.017 mouseup 1; }

# Lines from..to of a script (tap, down, move, up, back, wait) played as one chain of X input.
play_lines() {
    local chain
    chain=$(sed -n "$2,$3p" "$1" | sed 's/#.*//' | awk -v w="$window" '
        $1 == "tap"  { printf "mousemove --window %s %d %d mousedown 1 sleep 0.017 mouseup 1 ", w, $2, $3 }
        $1 == "down" { printf "mousemove --window %s %d %d mousedown 1 ", w, $2, $3 }
        $1 == "move" { printf "mousemove --window %s %d %d ", w, $2, $3 }
        $1 == "up"   { printf "mousemove --window %s %d %d mouseup 1 ", w, $2, $3 }
        $1 == "back" { printf "key --window %s Escape ", w }
        $1 == "wait" { printf "sleep %s ", $2 }
        $1 == "drag" { n = int($6 * 60); printf "mousemove --window %s %d %d mousedown 1 ", w, $2, $3;
                       for (i = 1; i <= n; i++) printf "sleep 0.0167 mousemove --window %s %d %d ", w,
                           $2 + ($4 - $2) * i / n, $3 + ($5 - $3) * i / n;
                       printf "mouseup 1 " }')
    # shellcheck disable=SC2086
    xdotool $chain
}
