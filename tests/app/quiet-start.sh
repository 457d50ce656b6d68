#!/usr/bin/env bash
# The desktop program started on the offscreen platform, handed a file by a later start and
# ended politely: nothing on standard error, exit status 0. Chatter of the platform (no window
# stack to raise in, no sound server) is no fault and is not shown.
# Usage: quiet-start.sh BIN_DIR
set -uo pipefail
bin=$1
tmp=$(mktemp -d /tmp/parvex-quiet.XXXXXX)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$tmp"' EXIT
mkdir -p "$tmp/prog" "$tmp/run" "$tmp/home"
cp -r "$bin"/. "$tmp/prog"/
rm -f "$tmp/prog"/parvex_*tests
printf 'program p;\nbegin\nend.\n' > "$tmp/p.pas"
export QT_QPA_PLATFORM=offscreen TMPDIR=$tmp/run HOME=$tmp/home
unset XDG_RUNTIME_DIR DISPLAY WAYLAND_DISPLAY
cd "$tmp/prog" || exit 1
./parvex 2> "$tmp/err" > /dev/null &
pid=$!
# The program listens on a socket in TMPDIR from its first moment.
for _ in $(seq 600); do
  ls "$tmp/run"/parvex-* > /dev/null 2>&1 && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
./parvex "$tmp/p.pas" 2> "$tmp/err2"
second=$?
# The window takes the file once it is up and logs its message.
for _ in $(seq 600); do
  grep -q "File accepted" "$tmp/prog/Data/Logfile.txt" 2>/dev/null && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
kill -TERM "$pid"
wait "$pid"
first=$?
pid=
failed=0
[ "$second" -eq 0 ] || { echo "FAIL: the later start ended with $second: $(cat "$tmp/err2")"; failed=1; }
[ "$first" -eq 0 ] || { echo "FAIL: the program ended with $first"; failed=1; }
if [ -s "$tmp/err" ] || [ -s "$tmp/err2" ]; then
  echo "FAIL: standard error was not quiet:"; cat "$tmp/err" "$tmp/err2"; failed=1
fi
grep -q "p.pas" "$tmp/prog/parvex.INI" || { echo "FAIL: the handed file was not taken"; failed=1; }
[ $failed -eq 0 ] && echo "quiet start: ok"
exit $failed
