# A cross build cannot run the programs it makes, so the password file and Guida.pdf come from the
# build tools of a native build of the same sources and settings (RADAVADI_HOST_BUILD, build/ by
# default): its password tool places the file (passwordfile.cmake), its rendered guide is copied.
set(RADAVADI_HOST_BUILD ${PROJECT_SOURCE_DIR}/build CACHE PATH "A native build whose build tools serve the cross build")
set(host_password_tool ${RADAVADI_HOST_BUILD}/app/passwordtool/radavadi_passwordtool)
set(host_guide ${RADAVADI_HOST_BUILD}/bin/Guida.pdf)
foreach(needed ${host_password_tool} ${host_guide})
    if(NOT EXISTS ${needed})
        message(FATAL_ERROR "${needed} is missing: build natively first (scripts/build).")
    endif()
endforeach()

add_executable(radavadi_passwordtool IMPORTED GLOBAL)
set_target_properties(radavadi_passwordtool PROPERTIES IMPORTED_LOCATION ${host_password_tool})

set(RADAVADI_GUIDE_PDF ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/Guida.pdf)
add_custom_command(OUTPUT ${RADAVADI_GUIDE_PDF}
    COMMAND ${CMAKE_COMMAND} -E copy ${host_guide} ${RADAVADI_GUIDE_PDF}
    DEPENDS ${host_guide}
    COMMENT "Copying the user guide Guida.pdf from the native build"
    VERBATIM)
add_custom_target(radavadi_guide ALL DEPENDS ${RADAVADI_GUIDE_PDF})
