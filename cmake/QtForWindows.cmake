# The static Qt for Windows that the windows, the program and their suites build with: the
# prefix given as KEYWRIGHT_QT_PREFIX, else the one scripts/build-qt-windows.sh keeps in the
# user's cache, where it has been built; the host's Qt gives the tools (moc, rcc, uic).
set(KEYWRIGHT_QT_PREFIX "" CACHE PATH
    "The Qt for Windows (default: the one scripts/build-qt-windows.sh has built)")
set(qt_prefix ${KEYWRIGHT_QT_PREFIX})
if(NOT qt_prefix)
    execute_process(COMMAND ${PROJECT_SOURCE_DIR}/scripts/build-qt-windows.sh --prefix
        OUTPUT_VARIABLE cached ERROR_VARIABLE why RESULT_VARIABLE failed
        OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_STRIP_TRAILING_WHITESPACE)
    if(failed)
        message(FATAL_ERROR "No Qt for Windows can be built here: ${why}. "
            "Configure with -DKEYWRIGHT_QT_PREFIX=<a Qt for Windows>, or with "
            "-DKEYWRIGHT_GUI=OFF for the score log and run-time alone.")
    endif()
    if(NOT EXISTS ${cached}/.complete)
        message(FATAL_ERROR "No Qt for Windows in ${cached}: build it with "
            "scripts/build-qt-windows.sh (the README says how long it takes) and configure again, or "
            "configure with -DKEYWRIGHT_QT_PREFIX=<a Qt for Windows>, or with "
            "-DKEYWRIGHT_GUI=OFF for the score log and run-time alone.")
    endif()
    message(STATUS "Qt for Windows: ${cached} (built by scripts/build-qt-windows.sh)")
    set(qt_prefix ${cached})
endif()
# A build folder configured with another Qt (an older build of the cache) looks for the packages
# of this one afresh, rather than mixing the two.
if(DEFINED CACHE{Qt6_DIR} AND NOT Qt6_DIR MATCHES "^${qt_prefix}/")
    get_cmake_property(cached CACHE_VARIABLES)
    foreach(variable IN LISTS cached)
        if(variable MATCHES "^(Qt6|Wrap).*_DIR$")
            unset(${variable} CACHE)
        endif()
    endforeach()
endif()
list(APPEND CMAKE_FIND_ROOT_PATH ${qt_prefix})
list(APPEND CMAKE_PREFIX_PATH ${qt_prefix})
set(QT_HOST_PATH /usr)
