# Runs COMMAND (a list joined by @@) under EMULATOR (wine) with the system's
# DPI at DPI: the wine prefix's LogPixels is set for the run and removed
# after it, whatever the run gave, so that the prefix is at 96 dpi again.
foreach(required EMULATOR DPI COMMAND)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "at_dpi.cmake needs -D${required}=...")
  endif()
endforeach()
string(REPLACE "@@" ";" COMMAND "${COMMAND}")
set(key "HKCU\\Control Panel\\Desktop")

execute_process(COMMAND ${EMULATOR} reg add ${key} /v LogPixels /t REG_DWORD /d ${DPI} /f
                RESULT_VARIABLE set_status OUTPUT_QUIET ERROR_QUIET)
if(NOT set_status EQUAL 0)
  message(FATAL_ERROR "could not set LogPixels to ${DPI}: ${set_status}")
endif()
execute_process(COMMAND ${EMULATOR} ${COMMAND} RESULT_VARIABLE status)
execute_process(COMMAND ${EMULATOR} reg delete ${key} /v LogPixels /f OUTPUT_QUIET ERROR_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${COMMAND} at ${DPI} dpi: ${status}")
endif()
