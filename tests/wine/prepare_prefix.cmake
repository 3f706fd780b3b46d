# cmake -DEMULATOR=wine64 -DWINESERVER=... -DPREFIX=... -DREMOVABLE=... -P prepare_prefix.cmake
# Builds the Wine prefix the tests run in (WINEPREFIX is set by ctest) and gives it a drive R:
# on the folder REMOVABLE that Wine reports as removable (its type "floppy").
execute_process(COMMAND ${EMULATOR} wineboot --init RESULT_VARIABLE status)
if(status)
  message(FATAL_ERROR "wineboot failed: ${status}")
endif()
file(MAKE_DIRECTORY "${REMOVABLE}")
file(CREATE_LINK "${REMOVABLE}" "${PREFIX}/dosdevices/r:" SYMBOLIC)
execute_process(COMMAND ${EMULATOR} reg add "HKLM\\Software\\Wine\\Drives" /v r: /d floppy /f
                OUTPUT_QUIET RESULT_VARIABLE status)
if(status)
  message(FATAL_ERROR "cannot make drive R: removable: ${status}")
endif()
# The set-up's own processes end before any test starts: a program started while the
# server of a new prefix shuts down waits a minute for it.
if(WINESERVER)
  execute_process(COMMAND ${WINESERVER} -w)
endif()
