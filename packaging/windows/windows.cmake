# The Windows program: a window program (no console), with the icon made from our artwork and the
# version in its resources.
set(RADAVADI_ICON ${CMAKE_BINARY_DIR}/radavadi.ico)
set(icon_pictures)
foreach(size 16 32 48 64 128 256)
    list(APPEND icon_pictures ${PROJECT_SOURCE_DIR}/resources/desktop/radavadi-${size}.png)
endforeach()
add_custom_command(OUTPUT ${RADAVADI_ICON}
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/make-ico.sh ${RADAVADI_ICON} ${icon_pictures}
    DEPENDS ${CMAKE_CURRENT_LIST_DIR}/make-ico.sh ${icon_pictures}
    COMMENT "Making the program's icon radavadi.ico"
    VERBATIM)
configure_file(${CMAKE_CURRENT_LIST_DIR}/radavadi.rc.in ${CMAKE_BINARY_DIR}/radavadi.rc @ONLY)
set_source_files_properties(${CMAKE_BINARY_DIR}/radavadi.rc PROPERTIES OBJECT_DEPENDS ${RADAVADI_ICON})
target_sources(radavadi PRIVATE ${CMAKE_BINARY_DIR}/radavadi.rc)
set_target_properties(radavadi PROPERTIES WIN32_EXECUTABLE ON)
