#!/bin/sh
# Runs COMMAND... beside a Secret Service of its own: GNOME Keyring on the session bus given (a
# private one, from dbus-run-session), with its keyrings in a temporary home that goes afterwards.
#
#   with_keyring.sh COMMAND...
set -u
home=$(mktemp -d)
export HOME="$home" XDG_DATA_HOME="$home/data" XDG_RUNTIME_DIR="$home/run"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
# The login keyring, made and unlocked with the password on standard input.
if ! printf 'test' | gnome-keyring-daemon --unlock --components=secrets >/dev/null; then
    echo "gnome-keyring-daemon did not start" >&2
    rm -rf "$home"
    exit 1
fi
QUILLORY_KEYRING=1 "$@"
status=$?
# The daemon ends with its bus; its folders go now.
rm -rf "$home"
exit $status
