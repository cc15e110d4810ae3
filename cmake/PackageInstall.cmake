# Run by cpack in place of its own install of the build tree, which would first build every
# target, the tests included: the package takes only what is built already. cpack stages
# through DESTDIR, which the installs below inherit.
foreach(component data debian)
    execute_process(
        COMMAND ${CMAKE_COMMAND} --install ${CPACK_TORVAK_BUILD_DIR} --component ${component}
                --prefix ${CPACK_PACKAGING_INSTALL_PREFIX} --strip
        COMMAND_ERROR_IS_FATAL ANY)
endforeach()

# What Debian strips besides the symbols: the compiler's version notes.
execute_process(
    COMMAND ${CPACK_TORVAK_STRIP} --remove-section=.comment --remove-section=.note
            $ENV{DESTDIR}${CPACK_PACKAGING_INSTALL_PREFIX}/games/torvak_P
    COMMAND_ERROR_IS_FATAL ANY)
