# Installs the build into a fresh folder and checks that it is a complete program folder with
# nothing of the user's in it: the archives, photos and password of the build's own bin/ stay out.
# Usage: cmake -DBUILD_DIR=<build> -DWORK_DIR=<scratch> -P check_install.cmake

set(prefix ${WORK_DIR}/Radavadi)

macro(fail)
    if(made_marker)
        file(REMOVE ${marker})
    endif()
    message(FATAL_ERROR ${ARGN})
endmacro()
file(REMOVE_RECURSE ${WORK_DIR})

# Something the user made in the build's program folder must not travel. An archive already
# there is the user's own: it is left exactly as it is.
set(marker ${BUILD_DIR}/bin/Archivio_Tiratori.pro)
if(NOT EXISTS ${marker})
    file(WRITE ${marker} "")
    set(made_marker TRUE)
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
    RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
    fail("cmake --install failed (${result})")
endif()

foreach(expected radavadi Guida.pdf unins000.dll register-launcher.sh
        share/applications/radavadi.desktop share/icons/hicolor/scalable/apps/radavadi.svg
        share/icons/hicolor/48x48/apps/radavadi.png share/icons/hicolor/256x256/apps/radavadi.png)
    if(NOT EXISTS ${prefix}/${expected})
        fail("missing from the program folder: ${expected}")
    endif()
endforeach()
foreach(unexpected Archivio_Tiratori.pro Schedario_Armi.pro Anagrafica Schedario Documenti_Allegati)
    if(EXISTS ${prefix}/${unexpected})
        fail("user data in the program folder: ${unexpected}")
    endif()
endforeach()
file(GLOB tests ${prefix}/test_* ${prefix}/bench_*)
if(tests)
    fail("test programs in the program folder: ${tests}")
endif()

file(READ ${prefix}/unins000.dll password)
if(NOT password MATCHES "\\[Accesso\\]\nValore=\\$argon2id\\$")
    fail("the password file holds no hashed initial password:\n${password}")
endif()

file(STRINGS ${prefix}/share/applications/radavadi.desktop exec REGEX "^Exec=")
if(NOT exec STREQUAL "Exec=\"${prefix}/radavadi\"")
    fail("the launcher does not start the installed program: ${exec}")
endif()

# A second install over the folder keeps a password the user has changed.
file(WRITE ${prefix}/unins000.dll "[Accesso]\nValore=changed\n")
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
    RESULT_VARIABLE result OUTPUT_QUIET)
file(READ ${prefix}/unins000.dll password)
if(NOT result EQUAL 0 OR NOT password STREQUAL "[Accesso]\nValore=changed\n")
    fail("reinstalling replaced the user's password file")
endif()

if(made_marker)
    file(REMOVE ${marker})
endif()
file(REMOVE_RECURSE ${WORK_DIR})
