// Where no session bus is given, the D-Bus library would start one of its own (through
// dbus-launch, on an X display) at the first look for it, and that bus outlives the program. The
// program and the toolkit use only a bus the session already has.
#pragma once

namespace quillory {

// Before the toolkit starts: with DBUS_SESSION_BUS_ADDRESS unset or empty, the user's bus socket
// ($XDG_RUNTIME_DIR/bus) is named when there is one, and otherwise an address that connects to
// nothing, so that no bus is started. The programs started from the reminders inherit the same.
void useOnlyAnExistingSessionBus();

}  // namespace quillory
