#!/bin/sh
# The account service program: it prints its address once it listens, stops on SIGTERM, and its
# admin command refuses a bad value; started for a parent, it ends with it.
set -eu
program="$1"
folder="$2"
rm -rf "$folder"
mkdir -p "$folder"
"$program" --data-dir "$folder/data" --port 0 > "$folder/out" &
pid=$!
i=0
while ! grep -q "^listening on https://127.0.0.1:[0-9][0-9]*$" "$folder/out"; do
    i=$((i + 1))
    if [ "$i" -gt 100 ]; then
        kill "$pid"
        echo "no address printed" >&2
        exit 1
    fi
    sleep 0.1
done
kill -TERM "$pid"
wait "$pid"
test "$(stat -c %a "$folder/data/key.pem")" = 600
"$program" --data-dir "$folder/data" set-account 13500135000 --identity-status 0 --play-time 60
if "$program" --data-dir "$folder/data" set-account 13500135000 --play-time many 2>/dev/null; then
    echo "a bad value was taken" >&2
    exit 1
fi
# Started by a parent that then ends (a game that crashed): it ends too.
sh -c "\"$program\" --data-dir \"$folder/data\" --port 0 --exit-with-parent > /dev/null & echo \$! > \"$folder/pid\"; sleep 0.5"
child=$(cat "$folder/pid")
i=0
while kill -0 "$child" 2>/dev/null; do
    i=$((i + 1))
    if [ "$i" -gt 50 ]; then
        kill "$child"
        echo "the service outlived its parent" >&2
        exit 1
    fi
    sleep 0.1
done
echo "account service program ok"
