# radavadi_folder_library(NAME DEPS...): one static library from every source and form of the
# calling folder (main.cpp excluded) and every file under resources/<folder>/, reachable as
# ":/<folder>/<path>". Adding a file needs no edit here.
function(radavadi_folder_library NAME)
    file(GLOB sources CONFIGURE_DEPENDS
        ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h ${CMAKE_CURRENT_SOURCE_DIR}/*.ui)
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    # Code for one system only is named *_win.cpp or *_posix.cpp.
    if(WIN32)
        list(FILTER sources EXCLUDE REGEX "_posix\\.cpp$")
    else()
        list(FILTER sources EXCLUDE REGEX "_win\\.cpp$")
    endif()
    add_library(${NAME} STATIC ${sources})
    target_include_directories(${NAME} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${NAME} PUBLIC radavadi_config ${ARGN})

    get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
    set(base ${PROJECT_SOURCE_DIR}/resources/${folder})
    file(GLOB_RECURSE pictures CONFIGURE_DEPENDS ${base}/*)
    if(pictures)
        # Qt links the compiled resources into every consumer of the static library.
        qt_add_resources(${NAME} ${NAME}_resources PREFIX "/${folder}" BASE ${base} FILES ${pictures})
    endif()
endfunction()

# radavadi_folder_tests(LIBS...): one test executable per tests/<folder>/test_*.cpp.
function(radavadi_folder_tests)
    file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/test_*.cpp)
    foreach(source ${tests})
        get_filename_component(name ${source} NAME_WE)
        add_unit_test(${name} SOURCES ${source} LIBS ${ARGN})
    endforeach()
endfunction()
