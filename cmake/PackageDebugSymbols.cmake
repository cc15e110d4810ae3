# SPDX-License-Identifier: GPL-3.0-or-later
# Run by cpack once the game's package is written: packs the debug information that
# PackageInstall.cmake set aside into the debug-symbols package beside it, named and filled
# as Debian's own tools do (dh_strip), so that debuggers and debuginfod find it by build id.
# The game's package, still in cpack's staging folder; its own goes straight to the output.
list(GET CPACK_PACKAGE_FILES 0 deb)
foreach(field Package Version Architecture Maintainer)
    execute_process(COMMAND dpkg-deb --field ${deb} ${field}
        OUTPUT_VARIABLE ${field} OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
endforeach()

set(root ${CPACK_TOPLEVEL_DIRECTORY}/${CPACK_TORVAK_DBGSYM_NAME})
file(GLOB_RECURSE debugfiles RELATIVE ${root} ${root}/usr/lib/debug/.build-id/*.debug)
if(NOT debugfiles)
    message(FATAL_ERROR "no debug information in ${root}")
endif()
set(buildids "")
set(md5sums "")
foreach(file IN LISTS debugfiles)
    string(REGEX REPLACE ".*/([0-9a-f]+)/([0-9a-f]+)\\.debug$" "\\1\\2" id ${file})
    list(APPEND buildids ${id})
    file(MD5 ${root}/${file} md5)
    string(APPEND md5sums "${md5}  ${file}\n")
endforeach()
list(JOIN buildids " " buildids)

# Debian's debug-symbols packages keep their copyright in the game's folder.
file(MAKE_DIRECTORY ${root}/usr/share/doc)
file(CREATE_LINK ${Package} ${root}/usr/share/doc/${Package}-dbgsym SYMBOLIC)

# Installed-Size as dpkg-gencontrol counts it: the KiB a file starts, one for a folder or link.
set(kib 0)
file(GLOB_RECURSE entries LIST_DIRECTORIES true ${root}/*)
foreach(entry IN LISTS entries)
    if(IS_SYMLINK ${entry} OR IS_DIRECTORY ${entry})
        math(EXPR kib "${kib} + 1")
    else()
        file(SIZE ${entry} size)
        math(EXPR kib "${kib} + (${size} + 1023) / 1024")
    endif()
endforeach()

file(MAKE_DIRECTORY ${root}/DEBIAN)
file(WRITE ${root}/DEBIAN/md5sums "${md5sums}")
file(WRITE ${root}/DEBIAN/control "Package: ${Package}-dbgsym
Source: ${Package}
Version: ${Version}
Auto-Built-Package: debug-symbols
Architecture: ${Architecture}
Maintainer: ${Maintainer}
Installed-Size: ${kib}
Depends: ${Package} (= ${Version})
Section: debug
Priority: optional
Description: debug symbols for ${Package}
Build-Ids: ${buildids}
")
# The folders come out of the umask: the package's modes must not.
execute_process(COMMAND chmod -R u=rwX,go=rX ${root} COMMAND_ERROR_IS_FATAL ANY)
execute_process(
    COMMAND dpkg-deb --root-owner-group -Zxz --build ${root}
            ${CPACK_PACKAGE_DIRECTORY}/${Package}-dbgsym_${Version}_${Architecture}.deb
    OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
