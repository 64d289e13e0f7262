# SPDX-FileCopyrightText: 2026 Quillora developers
# SPDX-License-Identifier: LicenseRef-proprietary
# Debian's hardening flags, as dpkg-buildflags gives them (stack protector,
# _FORTIFY_SOURCE, format checks, RELRO and BIND_NOW), for every build that
# the sanitizers and fuzzers do not instrument. The optimisation level and
# debug information stay the build type's; file paths stay as they are, so
# that the compiler cache serves every checkout alike.
option(QUILLORA_HARDENING "Build with Debian's hardening flags (needs dpkg-buildflags)" ON)
find_program(DPKG_BUILDFLAGS dpkg-buildflags)
if(QUILLORA_HARDENING AND DPKG_BUILDFLAGS AND NOT QUILLORA_SANITIZE AND NOT QUILLORA_FUZZ)
  function(quillora_buildflags variable flag)
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env
        "DEB_BUILD_MAINT_OPTIONS=hardening=+all reproducible=-fixfilepath,-fixdebugpath"
        "DEB_${flag}_MAINT_STRIP=-g -O2"
        ${DPKG_BUILDFLAGS} --get ${flag}
      OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    set(${variable} ${flags} PARENT_SCOPE)
  endfunction()
  quillora_buildflags(hardening_compile CXXFLAGS)
  quillora_buildflags(hardening_preprocess CPPFLAGS)
  quillora_buildflags(hardening_link LDFLAGS)
  add_compile_options(${hardening_compile})
  # _FORTIFY_SOURCE works only in optimised code.
  foreach(flag ${hardening_preprocess})
    add_compile_options($<$<NOT:$<CONFIG:Debug>>:${flag}>)
  endforeach()
  add_link_options(${hardening_link})
elseif(QUILLORA_HARDENING AND NOT DPKG_BUILDFLAGS)
  message(STATUS "dpkg-buildflags not found (package dpkg-dev): building without Debian's hardening flags")
endif()
