# The user guide Guida.pdf beside the executable, rendered at build time by WeasyPrint from its HTML
# source in resources/app/guide (with the sections written as fragments beside it, when present),
# the program's own pictures in resources/ and the screenshots in docs/screenshots, and quoting the
# build settings (initial password, web and e-mail address, version). Nothing is fetched: the fonts
# are Debian's DejaVu and Liberation.
find_program(RADAVADI_WEASYPRINT weasyprint REQUIRED)

add_executable(radavadi_guidetool ${CMAKE_CURRENT_SOURCE_DIR}/guidetool/main.cpp)
target_link_libraries(radavadi_guidetool PRIVATE radavadi_config Qt6::Core)
# A build tool: it stays out of the program folder.
set_target_properties(radavadi_guidetool PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/guidetool)

# The password travels in a file (rewritten only when the setting changes), never on a command line.
set(RADAVADI_GUIDE_PASSWORD_FILE ${CMAKE_CURRENT_BINARY_DIR}/guidetool/initial-password.txt)
file(CONFIGURE OUTPUT ${RADAVADI_GUIDE_PASSWORD_FILE} CONTENT "@RADAVADI_INITIAL_PASSWORD@" @ONLY)

set(RADAVADI_GUIDE_FOLDER ${PROJECT_SOURCE_DIR}/resources/app/guide)
set(RADAVADI_GUIDE_SOURCE ${RADAVADI_GUIDE_FOLDER}/guida.html)
# Every file the guide may read: its fragments and style sheet, the program's pictures, the screenshots.
file(GLOB RADAVADI_GUIDE_INPUTS CONFIGURE_DEPENDS ${RADAVADI_GUIDE_FOLDER}/*.html ${RADAVADI_GUIDE_FOLDER}/*.css
    ${PROJECT_SOURCE_DIR}/docs/screenshots/*.png)
file(GLOB_RECURSE RADAVADI_GUIDE_PICTURES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/resources/*.svg)
set(RADAVADI_GUIDE_HTML ${CMAKE_CURRENT_BINARY_DIR}/guidetool/guida-completa.html)
set(RADAVADI_GUIDE_PDF ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/Guida.pdf)

add_custom_command(OUTPUT ${RADAVADI_GUIDE_PDF}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}
    COMMAND $<TARGET_FILE:radavadi_guidetool> ${RADAVADI_GUIDE_SOURCE} ${RADAVADI_GUIDE_HTML}
        ${RADAVADI_GUIDE_PASSWORD_FILE} ${RADAVADI_WEB_ADDRESS} ${RADAVADI_EMAIL_ADDRESS} ${PROJECT_VERSION}
    # Relative addresses in the guide are read from its source folder.
    COMMAND ${RADAVADI_WEASYPRINT} --base-url ${RADAVADI_GUIDE_FOLDER}/ ${RADAVADI_GUIDE_HTML}
        ${RADAVADI_GUIDE_PDF}
    DEPENDS radavadi_guidetool ${RADAVADI_GUIDE_INPUTS} ${RADAVADI_GUIDE_PICTURES} ${RADAVADI_GUIDE_PASSWORD_FILE}
    COMMENT "Rendering the user guide Guida.pdf"
    VERBATIM)
add_custom_target(radavadi_guide ALL DEPENDS ${RADAVADI_GUIDE_PDF})
