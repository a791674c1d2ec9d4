# The password file beside the executable: placed by every build when it is missing, holding
# RADAVADI_INITIAL_PASSWORD already hashed; an existing file (a password changed since) is kept.
# A cross build takes the native build's tool instead (hosttools.cmake).
if(NOT TARGET radavadi_passwordtool)
    add_subdirectory(passwordtool)
endif()

# The password travels in a file rather than on the command line, so that any character survives
# (and no build log shows it).
set(RADAVADI_INITIAL_PASSWORD_FILE ${CMAKE_CURRENT_BINARY_DIR}/initial-password.txt)
file(WRITE ${RADAVADI_INITIAL_PASSWORD_FILE} "${RADAVADI_INITIAL_PASSWORD}")

add_custom_target(radavadi_password_file ALL
    COMMAND radavadi_passwordtool ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/unins000.dll ${RADAVADI_INITIAL_PASSWORD_FILE}
    COMMENT "Checking the password file beside the executable"
    VERBATIM)
