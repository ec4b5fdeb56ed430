# Run by CPack once the package's files are staged: removes from each program the notes that
# the compiler leaves (its name and version), as Debian's own packages do. The symbols are gone
# already (CPACK_STRIP_FILES).
if(NOT CPACK_GENERATOR STREQUAL "DEB")
    return()
endif()
file(GLOB programs "${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/bin/*")
foreach(program IN LISTS programs)
    execute_process(
        COMMAND ${CPACK_OBJCOPY_EXECUTABLE} --remove-section=.comment --remove-section=.note
                ${program}
        COMMAND_ERROR_IS_FATAL ANY)
endforeach()
