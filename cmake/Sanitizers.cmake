# SPDX-FileCopyrightText: 2026 Quillora developers
# SPDX-License-Identifier: LicenseRef-proprietary
# Builds for finding memory and undefined-behaviour faults; each wants a
# build folder of its own (scripts/test-sanitized.sh, scripts/fuzz.sh).

# The whole program and its tests with AddressSanitizer (LeakSanitizer
# included) and UndefinedBehaviorSanitizer; any finding ends the process
# with an error. Best with CMAKE_BUILD_TYPE=Debug.
option(QUILLORA_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(QUILLORA_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# libFuzzer targets (clang only). Everything is built with coverage
# instrumentation and the sanitizers, so that a fuzzer sees into the
# libraries it drives.
option(QUILLORA_FUZZ "Build the libFuzzer targets (needs clang)" OFF)
if(QUILLORA_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# quillora_fuzzer(name SOURCES ... LIBS ...): a libFuzzer target, built only
# with QUILLORA_FUZZ.
function(quillora_fuzzer name)
  if(NOT QUILLORA_FUZZ)
    return()
  endif()
  cmake_parse_arguments(F "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${F_SOURCES})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE ${F_LIBS})
endfunction()
