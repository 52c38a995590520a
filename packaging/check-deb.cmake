# Builds the Debian package from the build tree and checks its dependencies, which come from the
# shared-library scan plus the font and Qt's translations, and that it carries the desktop
# program's files.
# Arguments: BUILD_DIR, DEST, APP_ID, CPACK, DPKG_DEB.
file(REMOVE_RECURSE "${DEST}")
execute_process(COMMAND "${CPACK}" -G DEB -B "${DEST}" --config "${BUILD_DIR}/CPackConfig.cmake"
    OUTPUT_VARIABLE out ERROR_VARIABLE out RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cpack failed: ${rc}\n${out}")
endif()
file(GLOB deb "${DEST}/kwelmor-editor_*.deb")
list(LENGTH deb count)
if(NOT count EQUAL 1)
    message(FATAL_ERROR "expected one package, found: ${deb}")
endif()

execute_process(COMMAND "${DPKG_DEB}" --field "${deb}" Depends
    OUTPUT_VARIABLE depends OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
foreach(package IN ITEMS fonts-liberation2 qt6-translations-l10n libqt6core6 libqt6gui6
                         libqt6widgets6 libstdc\\+\\+6 libc6)
    if(NOT depends MATCHES "(^|, )${package}( |,|$)")
        message(FATAL_ERROR "Depends lacks ${package}: ${depends}")
    endif()
endforeach()

execute_process(COMMAND "${DPKG_DEB}" --contents "${deb}"
    OUTPUT_VARIABLE contents COMMAND_ERROR_IS_FATAL ANY)
foreach(entry IN ITEMS
        "-rwxr-xr-x root/root .* ./usr/bin/kwelmor-editor\n"
        "-rwxr-xr-x root/root .* ./usr/bin/kwelmor-map\n"
        " ./usr/share/applications/kwelmor-editor.desktop\n"
        " ./usr/share/metainfo/${APP_ID}.metainfo.xml\n"
        " ./usr/share/icons/hicolor/32x32/apps/kwelmor-editor.png\n"
        " ./usr/share/icons/hicolor/256x256/apps/kwelmor-editor.png\n"
        " ./usr/share/icons/hicolor/scalable/apps/kwelmor-editor.svg\n"
        " ./usr/share/doc/kwelmor-editor/copyright\n"
        " ./usr/share/doc/kwelmor-editor/changelog.gz\n"
        " ./usr/share/man/man1/kwelmor-editor.1.gz\n"
        " ./usr/share/man/man1/kwelmor-map.1.gz\n")
    if(NOT contents MATCHES "${entry}")
        message(FATAL_ERROR "the package lacks ${entry}:\n${contents}")
    endif()
endforeach()
