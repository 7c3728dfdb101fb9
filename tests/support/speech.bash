# The desktop's speech without a desktop, for the speech test and benchmark: a session bus of
# the script's own, a stand-in for AT-SPI on it that says whether a screen reader runs, and a
# stand-in speech-dispatcher (SSIP on a unix socket) that logs what it hears to $work/ssip.log.
# A library of functions: sourcing it does nothing. Source it after shell.bash; test_setup's
# clean-up stops what these start, as it stops every background process of the script's.
# shellcheck disable=SC2154 # $work is shell.bash's

# The stand-ins run in Debian's own Python, /usr/bin/python3, with its D-Bus bindings, whatever
# else comes first on PATH; each is started as the job itself, so that killing the job ends it.
speech_support() {
    dirname "${BASH_SOURCE[0]}"
}

# Skips without what the stand-ins need.
needs_speech_stand_ins() {
    needs_programs dbus-daemon
    /usr/bin/python3 -c 'import dbus, gi' 2>/dev/null || skip "no python3-dbus or python3-gi"
}

# waits_until SECONDS COMMAND...: true once the command is, trying every tenth of a second.
waits_until() {
    local tries=$(($1 * 10))
    shift
    for _ in $(seq "$tries"); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

# Starts a bus that starts no service of the system's (a real AT-SPI, a real speech server)
# and exports its DBUS_SESSION_BUS_ADDRESS, and SPEECHD_ADDRESS for start_ssip_server's socket.
start_session_bus() {
    cat >"$work/bus.conf" <<CONF
<busconfig>
  <type>session</type>
  <listen>unix:dir=$work</listen>
  <policy context="default">
    <allow send_destination="*"/>
    <allow receive_sender="*"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF
    dbus-daemon --config-file="$work/bus.conf" --nofork --print-address=1 >"$work/bus-address" \
        2>"$work/bus.log" &
    waits_until 10 test -s "$work/bus-address" || fail "no session bus: $(cat "$work/bus.log")"
    DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$work/bus-address")
    export DBUS_SESSION_BUS_ADDRESS
    export SPEECHD_ADDRESS=unix_socket:$work/speechd.sock
}

# start_a11y true|false|FILE: AT-SPI's stand-in, saying whether a screen reader runs (as FILE
# says at each question); sets a11y_pid.
start_a11y() {
    # Emptied first: the job's own redirection may come after the wait has already read the
    # "ready" of the one before.
    : >"$work/a11y.out"
    /usr/bin/python3 "$(speech_support)/a11y_bus.py" "$1" >"$work/a11y.out" &
    a11y_pid=$!
    waits_until 10 grep -qx ready "$work/a11y.out" || fail "no stand-in AT-SPI on the bus"
}

# start_ssip_server answers|mute: the stand-in speech-dispatcher, its log empty; sets ssip_pid.
start_ssip_server() {
    rm -f "$work/speechd.sock"
    /usr/bin/python3 "$(speech_support)/ssip_server.py" "$work/speechd.sock" "$work/ssip.log" "$1" &
    ssip_pid=$!
    waits_until 10 test -S "$work/speechd.sock" || fail "no stand-in speech server"
}

# Stops the two stand-ins, for others to start.
stop_stand_ins() {
    kill "$ssip_pid" "$a11y_pid" 2>/dev/null || true
    wait "$ssip_pid" "$a11y_pid" 2>/dev/null || true
}
