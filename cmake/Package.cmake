# The Debian package of the deliverables, as the phone's package manager
# installs it: every file at its phone path. The install rules sit beside the
# targets (tweak/, prefs/), in the component Morrowbell2Lite; this file names
# the package and builds it.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME net.quillfen.morrowbell2lite)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# The first line is the summary, the rest the long description.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Per-alarm volume and vibration, mass editing and toggle-all for alarms
Every alarm plays at its own volume, vibrates or not as its own choices say
and keeps the volume indicator away; the Clock app's alarm list gains mass
editing and an optional button that turns all alarms on or off.")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Quillfen Labs <support@quillfen.net>")
set(CPACK_DEBIAN_PACKAGE_SECTION Tweaks)
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE iphoneos-arm)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "mobilesubstrate, preferenceloader")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/package)
# cpack packs the folder that the install rules filled; it must not run a
# build of its own from inside this one.
set(MB_PACKAGE_ROOT ${PROJECT_BINARY_DIR}/package-root)
set(CPACK_INSTALL_CMAKE_PROJECTS "")
set(CPACK_INSTALLED_DIRECTORIES "${MB_PACKAGE_ROOT};/")
include(CPack)

set(MB_PACKAGE_FILE
    ${CPACK_PACKAGE_DIRECTORY}/${CPACK_PACKAGE_NAME}_${PROJECT_VERSION}_${CPACK_DEBIAN_PACKAGE_ARCHITECTURE}.deb
    CACHE INTERNAL "The package the device installs")

file(GLOB_RECURSE packaged_resources CONFIGURE_DEPENDS
     ${PROJECT_SOURCE_DIR}/tweak/resources/* ${PROJECT_SOURCE_DIR}/prefs/resources/* ${PROJECT_SOURCE_DIR}/prefs/loader/*)
# The binaries ship stripped; their debug information stays beside the build.
mb_split_debug_command(${MB_PACKAGE_ROOT} split_debug)
add_custom_command(OUTPUT ${MB_PACKAGE_FILE}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${MB_PACKAGE_ROOT}
    COMMAND ${CMAKE_COMMAND} --install ${PROJECT_BINARY_DIR} --component Morrowbell2Lite --prefix ${MB_PACKAGE_ROOT}
    COMMAND ${split_debug}
    COMMAND ${CMAKE_CPACK_COMMAND} --config ${PROJECT_BINARY_DIR}/CPackConfig.cmake
    DEPENDS Morrowbell2Lite Morrowbell2LitePrefs Morrowbell2LiteBundle
            ${packaged_resources} ${PROJECT_BINARY_DIR}/CPackConfig.cmake
            ${PROJECT_SOURCE_DIR}/cmake/SplitDebugInfo.cmake
    WORKING_DIRECTORY ${PROJECT_BINARY_DIR}
    COMMENT "Packing ${CPACK_PACKAGE_NAME}"
    VERBATIM)
add_custom_target(Morrowbell2LitePackage ALL DEPENDS ${MB_PACKAGE_FILE})
