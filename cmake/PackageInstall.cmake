# SPDX-License-Identifier: GPL-3.0-or-later
# Run by cpack in place of its own install of the build tree, which would first build every
# target, the tests included: the package takes only what is built already. cpack stages
# through DESTDIR, which the installs below inherit.

# The archives' times are the changelog's last entry unless the caller chose one: packages
# made at different times come out the same. cpack and dpkg-deb read it after this script.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH} AND CPACK_TORVAK_SOURCE_DATE_EPOCH)
    set(ENV{SOURCE_DATE_EPOCH} ${CPACK_TORVAK_SOURCE_DATE_EPOCH})
endif()

# The program unstripped: its debug information goes to the debug-symbols package first.
foreach(component data debian)
    execute_process(
        COMMAND ${CMAKE_COMMAND} --install ${CPACK_TORVAK_BUILD_DIR} --component ${component}
                --prefix ${CPACK_PACKAGING_INSTALL_PREFIX}
        COMMAND_ERROR_IS_FATAL ANY)
endforeach()
# The folders the install creates take their modes from the packer's umask; the package's
# must not.
execute_process(COMMAND chmod -R u=rwX,go=rX $ENV{DESTDIR} COMMAND_ERROR_IS_FATAL ANY)
set(program $ENV{DESTDIR}${CPACK_PACKAGING_INSTALL_PREFIX}/games/torvak_P)

# Debuggers find the symbols by the program's build id, under /usr/lib/debug/.build-id.
execute_process(COMMAND ${CPACK_TORVAK_READELF} --notes ${program}
    OUTPUT_VARIABLE notes COMMAND_ERROR_IS_FATAL ANY)
if(NOT notes MATCHES "Build ID: ([0-9a-f][0-9a-f])([0-9a-f]+)")
    message(FATAL_ERROR "${program} carries no build id")
endif()
set(debugroot ${CPACK_TOPLEVEL_DIRECTORY}/${CPACK_TORVAK_DBGSYM_NAME})
set(debugfile ${debugroot}/usr/lib/debug/.build-id/${CMAKE_MATCH_1}/${CMAKE_MATCH_2}.debug)
file(REMOVE_RECURSE ${debugroot})
get_filename_component(debugdir ${debugfile} DIRECTORY)
file(MAKE_DIRECTORY ${debugdir})
execute_process(
    COMMAND ${CPACK_TORVAK_OBJCOPY} --only-keep-debug --compress-debug-sections ${program} ${debugfile}
    COMMAND_ERROR_IS_FATAL ANY)
file(CHMOD ${debugfile} PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)

# Stripped as Debian strips a program: the symbols and the compiler's version notes.
execute_process(
    COMMAND ${CPACK_TORVAK_STRIP} --remove-section=.comment --remove-section=.note ${program}
    COMMAND_ERROR_IS_FATAL ANY)
