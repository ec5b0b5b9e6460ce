#!/bin/sh
# The tests' private sound server: a PulseAudio server of its own with one null sink, reached
# through ALSA's PulseAudio plugins, so that the real ALSA mixer and tone back ends can be driven
# and heard (through a pipe sink that a tone test loads for itself) on a machine without a sound
# card. It never opens a sound device of the machine: it loads no configuration but the two modules
# named here.
#
#   pulse-fixture.sh start STATE   start it, wait until it answers, note it in the file STATE
#   pulse-fixture.sh stop STATE    stop the server STATE names, by its pid, and remove its folder
#
# STATE holds "server FOLDER" once the server answers, or "failed REASON" when it could not start;
# the tests read it, and skip saying why when there is no server. Start exits with 77 (a skip for
# ctest) when the server cannot start, so that the tests still run and report their skips.
set -u
action=${1:-}
state=${2:-}
[ -n "$state" ] || { echo "usage: $0 start|stop STATE" >&2; exit 2; }

failed() {
  echo "failed $*" >"$state"
  echo "The private PulseAudio server did not start: $*"
  if [ -n "${dir:-}" ]; then
    [ -f "$dir/server.log" ] && sed 's/^/  server: /' "$dir/server.log"
    rm -rf "$dir"
  fi
  exit 77
}

running() {
  # A pulseaudio that has not ended; an ended one that nobody reaps (a container's init may not)
  # is a zombie and counts as gone.
  [ "$(cat "/proc/$1/comm" 2>/dev/null)" = pulseaudio ] || return 1
  [ "$(sed 's/^.*) //' "/proc/$1/stat" 2>/dev/null | cut -c1)" != Z ]
}

server_pid() {
  # PulseAudio writes its own pid into its runtime folder.
  pid=$(cat "$1/run/pulse/pid" 2>/dev/null) || return 1
  running "$pid" || return 1
  echo "$pid"
}

start() {
  stop # a server that an interrupted run left behind
  dir=
  command -v pulseaudio >/dev/null 2>&1 || failed "pulseaudio is not installed"
  command -v pactl >/dev/null 2>&1 || failed "pactl is not installed"
  # The test run's temporary folder when its path is short: the server's socket lives below it, and
  # socket paths are limited to 107 bytes. Otherwise /tmp.
  base=${TMPDIR:-/tmp}
  [ ${#base} -gt 48 ] && base=/tmp
  dir=$(mktemp -d "$base/korvalo-pulse.XXXXXX") || failed "no temporary folder"
  mkdir -p "$dir/run" "$dir/home" || failed "cannot make $dir/run"
  # The runtime folder must belong to the user running the server (root included) and be private.
  chmod 700 "$dir" "$dir/run"
  printf 'autospawn = no\n' >"$dir/client.conf"
  # Its own HOME and runtime folder, and no session bus or display, so that the server never meets
  # the machine's own sound server nor a desktop's. As root PulseAudio only warns that it is not
  # meant to run so; it needs nothing else then.
  (
    cd "$dir" || exit 1
    unset DBUS_SESSION_BUS_ADDRESS DISPLAY WAYLAND_DISPLAY PULSE_SERVER PULSE_RUNTIME_PATH PULSE_STATE_PATH PULSE_COOKIE
    export HOME="$dir/home" XDG_RUNTIME_DIR="$dir/run" XDG_CONFIG_HOME="$dir/home/.config" DBUS_SESSION_BUS_ADDRESS=disabled:
    exec pulseaudio -n --daemonize=no --exit-idle-time=-1 --realtime=no --high-priority=no --log-target=stderr \
      -L "module-null-sink sink_name=korvalo_test" -L module-native-protocol-unix
  ) </dev/null >"$dir/server.log" 2>&1 &
  launched=$!
  server="unix:$dir/run/pulse/native"
  tries=0
  until PULSE_SERVER=$server PULSE_CLIENTCONFIG=$dir/client.conf PULSE_COOKIE=$dir/home/.config/pulse/cookie \
        pactl info >/dev/null 2>&1 && server_pid "$dir" >/dev/null; do
    tries=$((tries + 1))
    if [ "$tries" -gt 100 ] || ! kill -0 "$launched" 2>/dev/null; then
      kill "$launched" 2>/dev/null
      failed "it did not answer on $server"
    fi
    sleep 0.1
  done
  echo "server $dir" >"$state"
  echo "PulseAudio $(pactl --version | head -n 1 | sed 's/^pactl //') runs as pid $(server_pid "$dir") on $server"
}

stop() {
  [ -f "$state" ] || return 0
  read -r kind folder <"$state"
  rm -f "$state"
  [ "$kind" = server ] || return 0
  if pid=$(server_pid "$folder"); then
    kill "$pid"
    tries=0
    while running "$pid"; do
      tries=$((tries + 1))
      [ "$tries" -gt 30 ] && { kill -9 "$pid" 2>/dev/null; break; }
      sleep 0.1
    done
    echo "PulseAudio (pid $pid) stopped"
  fi
  case $folder in */korvalo-pulse.*) rm -rf "$folder" ;; esac
}

case $action in
  start) start ;;
  stop) stop ;;
  *) echo "usage: $0 start|stop STATE" >&2; exit 2 ;;
esac
