# The Windows build's tests under Wine. ctest puts CMAKE_CROSSCOMPILING_EMULATOR (wine64) before
# each program; the Wine prefix lives in the build folder, so no run touches the user's own.
if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
  message(FATAL_ERROR "The Windows tests need Wine: install wine64, or set CMAKE_CROSSCOMPILING_EMULATOR")
endif()
set(QUILLORY_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix)
set(QUILLORY_WINE_ENVIRONMENT "WINEPREFIX=${QUILLORY_WINEPREFIX}" "WINEDEBUG=-all" "WINEDLLOVERRIDES=mscoree,mshtml="
    "QUILLORY_TEST_REMOVABLE_DRIVE=R:")

# The first start of a prefix builds it (a registry, the known folders, drive C:), which
# takes a while; every other test waits for it. It also gets a removable drive R:.
get_filename_component(winefolder "${CMAKE_CROSSCOMPILING_EMULATOR}" DIRECTORY)
find_program(QUILLORY_WINESERVER NAMES wineserver wineserver64 HINTS ${winefolder} /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
add_test(NAME Wine.PrefixIsReady
         COMMAND ${CMAKE_COMMAND} "-DEMULATOR=${CMAKE_CROSSCOMPILING_EMULATOR}" -DWINESERVER=${QUILLORY_WINESERVER}
                 -DPREFIX=${QUILLORY_WINEPREFIX}
                 -DREMOVABLE=${CMAKE_CURRENT_BINARY_DIR}/removable-drive -P ${CMAKE_CURRENT_SOURCE_DIR}/wine/prepare_prefix.cmake)
set_tests_properties(Wine.PrefixIsReady PROPERTIES FIXTURES_SETUP wineprefix TIMEOUT 600
                     ENVIRONMENT "${QUILLORY_WINE_ENVIRONMENT}")

# One Wine process per shard rather than per test: starting a Windows program costs far more
# than any of the tests.
set(QUILLORY_WINE_SHARDS 2)
math(EXPR lastshard "${QUILLORY_WINE_SHARDS} - 1")
foreach(shard RANGE ${lastshard})
  add_test(NAME EngineTests.UnderWine.${shard} COMMAND quillory_engine_tests)
  set_tests_properties(EngineTests.UnderWine.${shard} PROPERTIES FIXTURES_REQUIRED wineprefix TIMEOUT 600
    ENVIRONMENT "${QUILLORY_WINE_ENVIRONMENT};GTEST_TOTAL_SHARDS=${QUILLORY_WINE_SHARDS};GTEST_SHARD_INDEX=${shard}")
endforeach()

# quillory-cli.exe dump prints what the Linux build prints for each of the test data files.
set(QUILLORY_LINUX_CLI "" CACHE FILEPATH "The Linux build's quillory-cli, for comparing outputs")
if(QUILLORY_LINUX_CLI)
  add_test(NAME Cli.DumpUnderWineMatchesLinux
           COMMAND ${CMAKE_COMMAND} -DLINUX_CLI=${QUILLORY_LINUX_CLI} -DWINDOWS_CLI=$<TARGET_FILE:quillory-cli>
                   "-DEMULATOR=${CMAKE_CROSSCOMPILING_EMULATOR}" -DDATA=${PROJECT_SOURCE_DIR}/tests/data
                   -DWORK=${CMAKE_CURRENT_BINARY_DIR}/dumpcompare
                   -P ${CMAKE_CURRENT_SOURCE_DIR}/wine/compare_dump.cmake)
  set_tests_properties(Cli.DumpUnderWineMatchesLinux PROPERTIES FIXTURES_REQUIRED wineprefix TIMEOUT 600
                       ENVIRONMENT "${QUILLORY_WINE_ENVIRONMENT}")
else()
  message(STATUS "QUILLORY_LINUX_CLI not set: the dump comparison with the Linux build is not run")
endif()
