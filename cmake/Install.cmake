# Installation: the install prefix is the program folder. The executable, the user guide, a fresh
# password file and the launcher script sit at its top, and the archives, photos and attachments
# are made there by the program, so the folder works wherever it is copied (a USB stick too).
# Desktop integration (launcher and icons) goes below it by GNUInstallDirs.
include(GNUInstallDirs)

install(TARGETS radavadi RUNTIME DESTINATION .)
install(FILES ${RADAVADI_GUIDE_PDF} DESTINATION .)
install(PROGRAMS ${PROJECT_SOURCE_DIR}/packaging/register-launcher.sh DESTINATION .)

# A fresh password file holding the initial password; one already in the folder (a password the
# user has changed) is kept. The .deb cannot keep a file it ships in the folder itself (dpkg would
# replace it on every update), so it carries the fresh file under share/radavadi/ and its postinst
# copies it into the folder only when none is there.
install(CODE "
    set(password_file \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/unins000.dll\")
    if(RADAVADI_DEB_PACKAGE)
        set(password_file \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/share/radavadi/unins000.dll\")
        file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/share/radavadi\")
    endif()
    execute_process(COMMAND \"$<TARGET_FILE:radavadi_passwordtool>\"
        \"\${password_file}\" \"${RADAVADI_INITIAL_PASSWORD_FILE}\"
        RESULT_VARIABLE placed)
    if(NOT placed EQUAL 0)
        message(FATAL_ERROR \"The password file could not be placed.\")
    endif()")

# The launcher points at the installed executable.
install(CODE "
    set(RADAVADI_EXEC \"\${CMAKE_INSTALL_PREFIX}/radavadi\")
    configure_file(\"${PROJECT_SOURCE_DIR}/packaging/radavadi.desktop.in\"
        \"${CMAKE_BINARY_DIR}/radavadi.desktop\" @ONLY)")
install(FILES ${CMAKE_BINARY_DIR}/radavadi.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

install(FILES ${PROJECT_SOURCE_DIR}/resources/desktop/radavadi.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 16 32 48 64 128 256)
    install(FILES ${PROJECT_SOURCE_DIR}/resources/desktop/radavadi-${size}.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME radavadi.png)
endforeach()

# Packages: a .tar.gz of the program folder (copy it anywhere, a USB stick included) and a .deb
# that installs it in /opt/radavadi for the users of one workstation.
set(CPACK_PACKAGE_NAME radavadi)
set(CPACK_PACKAGE_VENDOR "Radavadi")
set(CPACK_PACKAGE_CONTACT "${RADAVADI_EMAIL_ADDRESS}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Archivio dei tiratori e delle armi per i poligoni di tiro privati")
set(CPACK_GENERATOR "TGZ;DEB")
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libqt6core6, libqt6gui6, libqt6widgets6, libqt6svg6, libqt6printsupport6, libqt6multimedia6, qt6-image-formats-plugins, qt6-translations-l10n, libsodium23, libxlsxwriter4, libminizip1, libcsv3, gstreamer1.0-plugins-base, gstreamer1.0-plugins-good, fonts-dejavu-core, fonts-liberation")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA
    ${PROJECT_SOURCE_DIR}/packaging/deb/postinst ${PROJECT_SOURCE_DIR}/packaging/deb/postrm)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/packaging/CPackProjectConfig.cmake)
include(CPack)
