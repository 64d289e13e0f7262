# SPDX-FileCopyrightText: 2026 Quillora developers
# SPDX-License-Identifier: LicenseRef-proprietary
# The options every library, program, module, test and benchmark is built
# with, gathered in one target, quillora_common:
# - the warnings, and the warnings that mark real faults as errors: a dropped
#   Result, a function that ends without its value, a format string that is
#   not a literal, a variable read before it is set, a switch that forgets a
#   value of its enum or falls through unmarked (quillora_fault_warnings);
# - Qt's strict string rules: no implicit conversion between 8-bit strings,
#   QString and QUrl, and no Q_FOREACH.
# Nobody has to remember it: at the end of the configuration every target
# that compiles code is given its options and made to wait for the layer
# check (scripts/check-includes.sh), which refuses an include that climbs out
# of its folder or names a Qt library its folder may not use.
include(CheckCXXCompilerFlag)

add_library(quillora_fault_warnings INTERFACE)
target_compile_options(quillora_fault_warnings INTERFACE -Wall -Wextra)
foreach(fault unused-result return-type format-security uninitialized switch implicit-fallthrough
              delete-non-virtual-dtor unused-value misleading-indentation)
  string(MAKE_C_IDENTIFIER "QUILLORA_HAS_WERROR_${fault}" known)
  check_cxx_compiler_flag(-Werror=${fault} ${known})
  if(${known})
    target_compile_options(quillora_fault_warnings INTERFACE -Werror=${fault})
  endif()
endforeach()
add_library(quillora_common INTERFACE)
target_link_libraries(quillora_common INTERFACE quillora_fault_warnings)
target_compile_definitions(quillora_common INTERFACE
  QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII QT_NO_CAST_FROM_BYTEARRAY QT_NO_URL_CAST_FROM_STRING QT_NO_FOREACH)

# The layer check, run by the build before anything is compiled and again
# whenever a source changes.
file(GLOB_RECURSE quillora_checked_sources CONFIGURE_DEPENDS
  LIST_DIRECTORIES false
  ${PROJECT_SOURCE_DIR}/base/*.h ${PROJECT_SOURCE_DIR}/base/*.cpp
  ${PROJECT_SOURCE_DIR}/calc/*.h ${PROJECT_SOURCE_DIR}/calc/*.cpp
  ${PROJECT_SOURCE_DIR}/lang/*.h ${PROJECT_SOURCE_DIR}/lang/*.cpp
  ${PROJECT_SOURCE_DIR}/kit/*.h ${PROJECT_SOURCE_DIR}/kit/*.cpp
  ${PROJECT_SOURCE_DIR}/ui/*.h ${PROJECT_SOURCE_DIR}/ui/*.cpp
  ${PROJECT_SOURCE_DIR}/shell/*.h ${PROJECT_SOURCE_DIR}/shell/*.cpp
  ${PROJECT_SOURCE_DIR}/tools/*.h ${PROJECT_SOURCE_DIR}/tools/*.cpp
  ${PROJECT_SOURCE_DIR}/tests/*.h ${PROJECT_SOURCE_DIR}/tests/*.cpp
  ${PROJECT_SOURCE_DIR}/bench/*.h ${PROJECT_SOURCE_DIR}/bench/*.cpp)
set(quillora_layer_stamp ${PROJECT_BINARY_DIR}/layer-check.stamp)
add_custom_command(OUTPUT ${quillora_layer_stamp}
  COMMAND sh ${PROJECT_SOURCE_DIR}/scripts/check-includes.sh ${PROJECT_SOURCE_DIR} ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_HEADERS}
  COMMAND ${CMAKE_COMMAND} -E touch ${quillora_layer_stamp}
  DEPENDS ${PROJECT_SOURCE_DIR}/scripts/check-includes.sh ${quillora_checked_sources}
  COMMENT "Checking the layers' includes"
  VERBATIM)
add_custom_target(quillora_layer_check DEPENDS ${quillora_layer_stamp})

# Every target of DIRECTORY and the folders below it.
function(quillora_targets_below directory result)
  get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
  foreach(subdirectory ${subdirectories})
    quillora_targets_below(${subdirectory} below)
    list(APPEND targets ${below})
  endforeach()
  set(${result} ${targets} PARENT_SCOPE)
endfunction()

function(quillora_give_common_options)
  quillora_targets_below(${PROJECT_SOURCE_DIR} targets)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
      continue()
    endif()
    target_link_libraries(${target} PRIVATE quillora_common)
    add_dependencies(${target} quillora_layer_check)
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL quillora_give_common_options)
