#!/bin/sh
# quiet.sh PROGRAM ARGS...: runs a catalogue tool and passes on all it says but two notices that are
# known and harmless: po4a-translate's that it is deprecated in favour of the unified po4a (which would
# need a configuration file for the same work), and gettext's about the "\r" with which the message
# boxes' texts have always broken their lines.
said="$("$@" 2>&1)" || { printf '%s\n' "$said" >&2; exit 1; }
printf '%s\n' "$said" | grep -v -e "is deprecated" -e "should not contain the '\\\\r' escape sequence" -e '^$' >&2 || true
