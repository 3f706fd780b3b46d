// The end of a check's process. By the time the check has ended its work is on disk but for the
// settings, which are flushed here; the toolkit's own tear-down (the font configuration loaded in
// the application's destructor alone costs more than a check that shows nothing) is skipped.
#pragma once

namespace quillory {

class IniSettingsStore;
class LockFileInstanceLock;

// The one place where a check's run is finished: anything that must reach the disk or another
// program before the process ends is done before this is called. Flushes the settings file,
// gives the instance lock back (removing its file), flushes stdout and stderr and ends the process
// with status, without returning.
[[noreturn]] void finishCheckAndExit(IniSettingsStore& settings, LockFileInstanceLock& instanceLock,
                                     int status);

}  // namespace quillory
