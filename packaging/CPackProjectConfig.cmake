# The .deb places the program folder in /opt/radavadi; the .tar.gz holds it as one folder.
if(CPACK_GENERATOR STREQUAL "DEB")
    set(CPACK_PACKAGING_INSTALL_PREFIX /opt/radavadi)
    set(CPACK_CUSTOM_INSTALL_VARIABLES RADAVADI_DEB_PACKAGE=TRUE)
endif()
