# The user guide Guida.pdf beside the executable, rendered at build time from its HTML source in
# resources/app/guide with the build settings it quotes (initial password, web and e-mail address).
add_executable(radavadi_guidetool ${CMAKE_CURRENT_SOURCE_DIR}/guidetool/main.cpp)
target_link_libraries(radavadi_guidetool PRIVATE radavadi_config Qt6::Gui Qt6::Svg)
# A build tool: it stays out of the program folder.
set_target_properties(radavadi_guidetool PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/guidetool)

# The password travels in a file (rewritten only when the setting changes), never on a command line.
set(RADAVADI_GUIDE_PASSWORD_FILE ${CMAKE_CURRENT_BINARY_DIR}/guidetool/initial-password.txt)
file(CONFIGURE OUTPUT ${RADAVADI_GUIDE_PASSWORD_FILE} CONTENT "@RADAVADI_INITIAL_PASSWORD@" @ONLY)

set(RADAVADI_GUIDE_SOURCE ${PROJECT_SOURCE_DIR}/resources/app/guide/guida.html)
file(GLOB RADAVADI_GUIDE_PICTURES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/resources/app/*.svg
    ${PROJECT_SOURCE_DIR}/resources/app/avvio/*.svg)
set(RADAVADI_GUIDE_PDF ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/Guida.pdf)

add_custom_command(OUTPUT ${RADAVADI_GUIDE_PDF}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
        $<TARGET_FILE:radavadi_guidetool> ${RADAVADI_GUIDE_SOURCE} ${RADAVADI_GUIDE_PDF}
        ${RADAVADI_GUIDE_PASSWORD_FILE} ${RADAVADI_WEB_ADDRESS} ${RADAVADI_EMAIL_ADDRESS}
    DEPENDS radavadi_guidetool ${RADAVADI_GUIDE_SOURCE} ${RADAVADI_GUIDE_PICTURES} ${RADAVADI_GUIDE_PASSWORD_FILE}
    COMMENT "Rendering the user guide Guida.pdf"
    VERBATIM)
add_custom_target(radavadi_guide ALL DEPENDS ${RADAVADI_GUIDE_PDF})
