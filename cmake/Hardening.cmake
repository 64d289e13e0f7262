# SPDX-FileCopyrightText: 2026 Quillora developers
# SPDX-License-Identifier: LicenseRef-proprietary
# Debian's hardening flags (stack protector, _FORTIFY_SOURCE, format checks,
# RELRO and BIND_NOW) for every build that the sanitizers and fuzzers do not
# instrument.
#
# A package build (dpkg-buildpackage, debian/rules) gets all of Debian's
# flags, -g -O2 included, from dpkg-buildflags through the environment, and
# nothing is added here. A developer's build takes the hardening flags alone
# from dpkg-buildflags: the optimisation level and debug information stay the
# build type's, and file paths stay as they are, so that the compiler cache
# serves every checkout alike.
option(QUILLORA_HARDENING "Build with Debian's hardening flags (needs dpkg-buildflags)" ON)
find_program(DPKG_BUILDFLAGS dpkg-buildflags)
set(quillora_debian_flags_given FALSE)
if(CMAKE_CXX_FLAGS MATCHES "-fstack-protector")
  set(quillora_debian_flags_given TRUE)
endif()
if(QUILLORA_HARDENING AND DPKG_BUILDFLAGS AND NOT quillora_debian_flags_given
    AND NOT QUILLORA_SANITIZE AND NOT QUILLORA_FUZZ)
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
  set(quillora_debian_flags_given TRUE)
elseif(QUILLORA_HARDENING AND NOT DPKG_BUILDFLAGS AND NOT quillora_debian_flags_given)
  message(STATUS "dpkg-buildflags not found (package dpkg-dev): building without Debian's hardening flags")
endif()

# -fstack-protector-strong gives a canary only to functions that hold an
# array or take the address of a local; a module without any such function
# (the sound module) would carry no stack protector at all. The modules are
# small and loaded once, so every function of theirs gets one.
function(quillora_protect_modules)
  get_property(modules GLOBAL PROPERTY QUILLORA_MODULES)
  foreach(module ${modules})
    target_compile_options(${module} PRIVATE -fstack-protector-all)
  endforeach()
endfunction()
if(quillora_debian_flags_given)
  cmake_language(DEFER CALL quillora_protect_modules)
endif()
