# Xvfb on a free display, for the scripts that show the window where there
# is no screen. Sourced.
#
#   xvfb_start [SCREEN]  starts Xvfb and exports DISPLAY, and a private
#                        XDG_RUNTIME_DIR where none is set; fails with a
#                        message if Xvfb ends before it names its display
#   xvfb_stop            ends Xvfb and removes what xvfb_start made

xvfb_pid=""
xvfb_dir=""

xvfb_start() {
    local screen=${1:-1024x768x24} number=""
    xvfb_dir=$(mktemp -d)
    mkfifo "$xvfb_dir/display"
    # Only Xvfb holds the fifo open for writing, so if it ends, the read
    # below sees the end of the file instead of waiting for ever.
    Xvfb -displayfd 3 -noreset -screen 0 "$screen" -nolisten tcp \
        3>"$xvfb_dir/display" >"$xvfb_dir/log" 2>&1 &
    xvfb_pid=$!
    read -r -t 30 number <"$xvfb_dir/display" || true
    if [ -z "$number" ]; then
        echo "Xvfb did not start:" >&2
        sed 's/^/    /' "$xvfb_dir/log" >&2
        xvfb_stop
        return 1
    fi
    export DISPLAY=":$number"
    if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
        mkdir -m 700 "$xvfb_dir/runtime"
        export XDG_RUNTIME_DIR=$xvfb_dir/runtime
    fi
}

xvfb_stop() {
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
        xvfb_pid=""
    fi
    if [ -n "$xvfb_dir" ]; then
        [ "${XDG_RUNTIME_DIR:-}" != "$xvfb_dir/runtime" ] || unset XDG_RUNTIME_DIR
        rm -rf "$xvfb_dir"
        xvfb_dir=""
    fi
}
