#!/usr/bin/env bash
# Runs one command on an X server of its own: Xvfb picks a free display and
# reports its number, so tests started in parallel never share a server.
set -u
dir=$(mktemp -d)
# The server's output goes to its log: a server holding the test's output
# open would keep ctest waiting after the test has ended.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$dir/display" \
  >"$dir/xvfb.log" 2>&1 </dev/null &
server=$!
for _ in $(seq 400); do
  [ -s "$dir/display" ] && break
  sleep 0.05
done
if [ ! -s "$dir/display" ]; then
  echo "xvfb-run-test: the X server did not start" >&2
  cat "$dir/xvfb.log" >&2
  kill -9 "$server" 2>/dev/null
  rm -rf "$dir"
  exit 1
fi
export DISPLAY=":$(head -n 1 "$dir/display")"
export GDK_BACKEND=x11 NO_AT_BRIDGE=1
stop_server() {
  kill "$server" 2>/dev/null
  for _ in $(seq 50); do
    kill -0 "$server" 2>/dev/null || break
    sleep 0.1
  done
  kill -9 "$server" 2>/dev/null # a server that ignored the request to end
  wait "$server" 2>/dev/null
}
"$@"
status=$?
stop_server
rm -rf "$dir"
exit $status
