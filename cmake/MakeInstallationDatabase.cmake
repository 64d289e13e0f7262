# Makes APP_DIR/collatz.dll unless it exists: an empty SQLite database with
# table "numero", enciphered by the cipher tool.
if(EXISTS "${APP_DIR}/collatz.dll")
  return()
endif()
set(plain "${APP_DIR}/collatz.dll.plain")
file(REMOVE "${plain}")
execute_process(
  COMMAND "${SQLITE3}" "${plain}"
    "CREATE TABLE numero (ocorrencia INTEGER, calculo CHAR(100), valor DOUBLE);"
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "Could not create the empty database (${result})")
endif()
execute_process(
  COMMAND "${CIPHER}" encrypt "${plain}" "${APP_DIR}/collatz.dll"
  RESULT_VARIABLE result)
file(REMOVE "${plain}")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "Could not encipher the empty database (${result})")
endif()
message(STATUS "Made ${APP_DIR}/collatz.dll")
