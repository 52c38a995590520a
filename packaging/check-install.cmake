# Installs the build into a scratch prefix and checks that exactly the files of the desktop program
# and of its command-line companion arrive, that the desktop entry and the metainfo name installed
# files, and the icons' pixel sizes.
# Arguments: BUILD_DIR, DEST, APP_ID.
file(REMOVE_RECURSE "${DEST}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${DEST}/usr"
    OUTPUT_QUIET RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${rc}")
endif()

set(expected
    usr/bin/kwelmor-editor
    usr/bin/kwelmor-map
    usr/share/applications/kwelmor-editor.desktop
    usr/share/doc/kwelmor-editor/changelog.gz
    usr/share/doc/kwelmor-editor/copyright
    usr/share/icons/hicolor/256x256/apps/kwelmor-editor.png
    usr/share/icons/hicolor/32x32/apps/kwelmor-editor.png
    usr/share/icons/hicolor/scalable/apps/kwelmor-editor.svg
    usr/share/man/man1/kwelmor-editor.1.gz
    usr/share/man/man1/kwelmor-map.1.gz
    usr/share/metainfo/${APP_ID}.metainfo.xml)
file(GLOB_RECURSE installed RELATIVE "${DEST}" "${DEST}/*")
list(SORT installed)
if(NOT installed STREQUAL expected)
    message(FATAL_ERROR "installed files:\n  ${installed}\nexpected:\n  ${expected}")
endif()

set(desktop "${DEST}/usr/share/applications/kwelmor-editor.desktop")
file(STRINGS "${desktop}" exec REGEX "^Exec=")
file(STRINGS "${desktop}" icon REGEX "^Icon=")
file(STRINGS "${desktop}" class REGEX "^StartupWMClass=")
string(REGEX REPLACE "^Exec=([^ ]+).*" "\\1" exec "${exec}")
string(REGEX REPLACE "^Icon=" "" icon "${icon}")
string(REGEX REPLACE "^StartupWMClass=" "" class "${class}")
if(NOT EXISTS "${DEST}/usr/bin/${exec}")
    message(FATAL_ERROR "the desktop entry starts '${exec}', which is not installed")
endif()
if(NOT EXISTS "${DEST}/usr/share/icons/hicolor/32x32/apps/${icon}.png")
    message(FATAL_ERROR "the desktop entry names the icon '${icon}', which is not installed")
endif()
# Qt names the window's class after the executable; the menu matches running windows by it.
if(NOT class STREQUAL exec)
    message(FATAL_ERROR "StartupWMClass '${class}' is not the executable's name '${exec}'")
endif()
file(STRINGS "${DEST}/usr/share/metainfo/${APP_ID}.metainfo.xml" launchable REGEX "<launchable ")
string(REGEX REPLACE ".*>(.*)</launchable>.*" "\\1" launchable "${launchable}")
if(NOT EXISTS "${DEST}/usr/share/applications/${launchable}")
    message(FATAL_ERROR "the metainfo launches '${launchable}', which is not installed")
endif()

# A PNG's width and height are the two big-endian words after its 16-byte signature and IHDR tag.
set(header_32 0000002000000020)
set(header_256 0000010000000100)
foreach(size IN ITEMS 32 256)
    file(READ "${DEST}/usr/share/icons/hicolor/${size}x${size}/apps/kwelmor-editor.png" header
        OFFSET 16 LIMIT 8 HEX)
    if(NOT header STREQUAL header_${size})
        message(FATAL_ERROR "the ${size}x${size} icon has the size words ${header}")
    endif()
endforeach()
