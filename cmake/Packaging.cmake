# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package a player installs, written by `cpack -G DEB` (scripts/package). It holds
# the installed data and, in place of the plain install's bin/, the program in games/ with
# the files Debian asks of every package: copyright and changelog. Beside it, as Debian's own
# tools would make it, torvak-dbgsym with the program's debug information.
include(GNUInstallDirs)

if(NOT (UNIX AND NOT APPLE))
    return()
endif()

set(TORVAK_PACKAGE_MAINTAINER "Torvak developers <maintainers@users.noreply.c-seed-bc905a8a.example>"
    CACHE STRING "Maintainer field of the Debian package")

install(TARGETS torvak_P RUNTIME DESTINATION games COMPONENT debian EXCLUDE_FROM_ALL)
# Installed, the program finds Qt where the system keeps it: no search path of its own.
set_target_properties(torvak_P PROPERTIES INSTALL_RPATH "")

set(torvak_docdir ${CMAKE_INSTALL_DATAROOTDIR}/doc/torvak)
set(changelog ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)
add_custom_command(OUTPUT ${changelog}
    COMMAND gzip -9n -c ${PROJECT_SOURCE_DIR}/packaging/changelog > ${changelog}
    DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog VERBATIM)
add_custom_target(torvak_changelog ALL DEPENDS ${changelog})
# A native package: the project is its own upstream, so its changelog is changelog.gz.
install(FILES ${changelog} DESTINATION ${torvak_docdir} COMPONENT debian EXCLUDE_FROM_ALL)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright DESTINATION ${torvak_docdir} COMPONENT debian EXCLUDE_FROM_ALL)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME torvak)
set(CPACK_PACKAGE_VENDOR "The Torvak developers")
set(CPACK_PACKAGE_CONTACT "${TORVAK_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_CMAKE_PROJECTS "")
set(CPACK_INSTALL_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/PackageInstall.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/PackageDebugSymbols.cmake)
set(CPACK_TORVAK_BUILD_DIR ${CMAKE_BINARY_DIR})
set(CPACK_TORVAK_STRIP ${CMAKE_STRIP})
set(CPACK_TORVAK_OBJCOPY ${CMAKE_OBJCOPY})
set(CPACK_TORVAK_READELF ${CMAKE_READELF})
set(CPACK_TORVAK_DBGSYM_NAME torvak-dbgsym)

# The packages' time is the changelog's last entry, the same on every machine and day.
find_program(DPKG_PARSECHANGELOG dpkg-parsechangelog)
if(DPKG_PARSECHANGELOG)
    execute_process(
        COMMAND ${DPKG_PARSECHANGELOG} -l ${PROJECT_SOURCE_DIR}/packaging/changelog -S Timestamp
        OUTPUT_VARIABLE CPACK_TORVAK_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
        COMMAND_ERROR_IS_FATAL ANY)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog)
endif()

# A package is built for the release it is built on: the libraries it names and their versions
# are that release's. The release is part of its version, behind a tilde (1.0~deb12,
# 1.0~deb13), which sorts below nothing at all: so neither is taken for the other, the newer
# release's sorts higher, and both sort below the plain 1.0 that a release without a number
# (testing) builds, which an upgrade of the system from 12 to 13 to testing follows.
cmake_host_system_information(RESULT torvak_distribution QUERY DISTRIB_ID)
cmake_host_system_information(RESULT torvak_release QUERY DISTRIB_VERSION_ID)
set(TORVAK_PACKAGE_VERSION ${PROJECT_VERSION})
if(torvak_distribution STREQUAL "debian" AND torvak_release MATCHES "^[0-9]+$")
    string(APPEND TORVAK_PACKAGE_VERSION "~deb${torvak_release}")
endif()
set(CPACK_DEBIAN_PACKAGE_VERSION ${TORVAK_PACKAGE_VERSION})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TORVAK_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window's font is looked up by name, which no linker sees.
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-dejavu-core)
# A program that uses Qt's private interfaces needs the very Qt it was built with. Debian's
# Qt provides a virtual package for its version whose name changed between releases
# (qt6-base-abi on Debian 12, qt6-base-private-abi on 13): the package depends on the one
# that the package holding the build's QtCore provides, and on qt6-base-abi where dpkg can't
# tell.
get_property(qt_private_abi GLOBAL PROPERTY TORVAK_QT_PRIVATE_ABI)
if(qt_private_abi)
    set(qt_abi_package qt6-base-abi)
    find_program(DPKG_QUERY dpkg-query)
    get_target_property(qtcore Qt6::Core LOCATION)
    if(DPKG_QUERY AND qtcore)
        # By folder and name, which dpkg may know under /lib or /usr/lib.
        get_filename_component(qtcore ${qtcore} REALPATH)
        get_filename_component(qtcore_dir ${qtcore} DIRECTORY)
        get_filename_component(qtcore_dir ${qtcore_dir} NAME)
        get_filename_component(qtcore_name ${qtcore} NAME)
        execute_process(COMMAND ${DPKG_QUERY} -S "*/${qtcore_dir}/${qtcore_name}"
            OUTPUT_VARIABLE qtcore_package ERROR_QUIET)
        string(REGEX REPLACE "[:\n].*" "" qtcore_package "${qtcore_package}")
        execute_process(COMMAND ${DPKG_QUERY} -W -f=\${Provides} ${qtcore_package}
            OUTPUT_VARIABLE qtcore_provides ERROR_QUIET)
        if(qtcore_provides MATCHES "(qt6-base[a-z-]*-abi) \\(= ${qt_private_abi}\\)")
            set(qt_abi_package ${CMAKE_MATCH_1})
        endif()
    endif()
    string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", ${qt_abi_package} (= ${qt_private_abi})")
endif()
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "five-card poker for two players at one screen
A green poker table for two players sharing one screen. Each player is dealt
five cards from a short deck of 28 cards, ace and eight to king of each suit.
Player one may exchange up to three cards once; then both hands are shown
and scored by a fixed table of points for pairs, threes, fours and runs.
Each player can lay a 100 or 200 euro banknote on the table as a stake.
.
The game's texts are German.")

include(CPack)
