# Sourced by the window scripts: `run PROGRAM ARGS...` runs one window program on a virtual
# 1280x720 screen and prints its JSON lines. The launch time is taken inside the virtual
# screen's session, just before the program starts.
run() {
    xvfb-run -a -s "-screen 0 1280x720x24" bash -c 'RAILTOP_LAUNCH_NS=$(date +%s%N) exec "$@"' _ "$@" \
        2>/dev/null | grep '^{'
}
