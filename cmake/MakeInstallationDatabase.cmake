# SPDX-FileCopyrightText: 2026 Quillora developers
# SPDX-License-Identifier: LicenseRef-proprietary
# Makes APP_DIR/collatz.dll unless it exists: the empty database EMPTY_DATABASE
# enciphered by the cipher tool.
if(EXISTS "${APP_DIR}/collatz.dll")
  return()
endif()
execute_process(
  COMMAND "${CIPHER}" encrypt "${EMPTY_DATABASE}" "${APP_DIR}/collatz.dll"
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "Could not encipher the empty database (${result})")
endif()
message(STATUS "Made ${APP_DIR}/collatz.dll")
