# Shared by the picture scripts (sourced, not a topic of its own): the game as
# built in ./build, run headless over the shipped content with a data
# directory of its own, so no saved game or setting of yours changes a picture.
QF_GAME=build/app/quillfen
[ -x "$QF_GAME" ] || { echo "no $QF_GAME: build first (ninja -C build quillfen)" >&2; exit 1; }
QF_SCRATCH=$(mktemp -d)
trap 'rm -rf "$QF_SCRATCH"' EXIT

# game NAME ARGS...: one run with a fresh data directory named NAME.
game() {
    local name=$1
    shift
    mkdir -p "$QF_SCRATCH/$name"
    "$QF_GAME" --headless --content content --data-dir "$QF_SCRATCH/$name" "$@" > "$QF_SCRATCH/$name.log" 2>&1 ||
        { cat "$QF_SCRATCH/$name.log" >&2; echo "the run '$name' failed" >&2; exit 1; }
}

# recording NAME: writes standard input to a recording file and prints its path.
recording() {
    cat > "$QF_SCRATCH/$1.jsonl"
    echo "$QF_SCRATCH/$1.jsonl"
}
