# cmake -DLINUX_CLI=... -DWINDOWS_CLI=... -DEMULATOR=... -DDATA=... -DWORK=... -P compare_dump.cmake
# Runs both builds' quillory-cli dump on every data file in DATA and fails unless the
# standard output and the exit status agree byte for byte. Each file is also read from a
# folder whose name holds letters outside ASCII (and outside Windows' code page), named on
# the command line, so that the path goes through both programs' argument handling.
file(REMOVE_RECURSE "${WORK}")
set(unicodefolder "${WORK}/Größe € Ωμέγα")
file(MAKE_DIRECTORY "${unicodefolder}")
file(GLOB datafiles RELATIVE "${DATA}" "${DATA}/*.dat")
list(SORT datafiles)
if(NOT datafiles)
  message(FATAL_ERROR "no data files in ${DATA}")
endif()
set(failures 0)
foreach(name IN LISTS datafiles)
  file(COPY "${DATA}/${name}" DESTINATION "${unicodefolder}")
  # Relative paths: a Windows program and a Linux one name the same file the same way.
  foreach(argument IN ITEMS "${name}" "Größe € Ωμέγα/${name}")
    set(folder "${DATA}")
    if(argument MATCHES "/")
      set(folder "${WORK}")
    endif()
    string(MAKE_C_IDENTIFIER "${argument}" tag)
    execute_process(COMMAND "${LINUX_CLI}" --data "${argument}" dump WORKING_DIRECTORY "${folder}"
                    OUTPUT_FILE "${WORK}/${tag}.linux" ERROR_VARIABLE linuxerr RESULT_VARIABLE linuxstatus)
    # Files, not pipes: the Wine services a run starts keep its handles open until they end. Wine on a
    # busy machine now and then fails to start a program (status 1, nothing written): a second try
    # tells that from a real difference.
    foreach(attempt RANGE 1)
      execute_process(COMMAND ${EMULATOR} "${WINDOWS_CLI}" --data "${argument}" dump WORKING_DIRECTORY "${folder}"
                      OUTPUT_FILE "${WORK}/${tag}.windows" ERROR_FILE "${WORK}/${tag}.windows-err"
                      RESULT_VARIABLE windowsstatus)
      file(READ "${WORK}/${tag}.windows-err" windowserr)
      execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${WORK}/${tag}.linux" "${WORK}/${tag}.windows"
                      RESULT_VARIABLE differ)
      if(NOT differ AND linuxstatus STREQUAL windowsstatus)
        break()
      endif()
    endforeach()
    file(SIZE "${WORK}/${tag}.linux" bytes)
    if(differ OR NOT linuxstatus STREQUAL windowsstatus)
      message(SEND_ERROR "${argument}: Linux gave status ${linuxstatus} (${linuxerr}), Windows ${windowsstatus} "
                         "(${windowserr}); outputs in ${WORK}/${tag}.linux and .windows")
      math(EXPR failures "${failures} + 1")
    else()
      message(STATUS "${argument}: status ${linuxstatus}, ${bytes} bytes, the same")
    endif()
  endforeach()
endforeach()
if(failures)
  message(FATAL_ERROR "${failures} outputs differ")
endif()
