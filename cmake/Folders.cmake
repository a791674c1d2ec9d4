# radavadi_this_system_only(LIST): code for one system only is named *_win.cpp or *_posix.cpp; the
# other system's leaves the list of sources.
function(radavadi_this_system_only list)
    set(sources ${${list}})
    if(WIN32)
        list(FILTER sources EXCLUDE REGEX "_posix\\.cpp$")
    else()
        list(FILTER sources EXCLUDE REGEX "_win\\.cpp$")
    endif()
    set(${list} ${sources} PARENT_SCOPE)
endfunction()

# radavadi_folder_library(NAME DEPS...): one static library from every source and form of the
# calling folder (main.cpp excluded) and every file under resources/<folder>/, reachable as
# ":/<folder>/<path>". Adding a file needs no edit here.
function(radavadi_folder_library NAME)
    file(GLOB sources CONFIGURE_DEPENDS
        ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h ${CMAKE_CURRENT_SOURCE_DIR}/*.ui)
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    radavadi_this_system_only(sources)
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

# radavadi_folder_tests([CORE] LIBS...): one test executable per tests/<folder>/test_*.cpp; CORE
# for the tests of a floor without widgets (see add_unit_test).
function(radavadi_folder_tests)
    set(libs ${ARGN})
    set(core "")
    if(ARGV0 STREQUAL "CORE")
        list(POP_FRONT libs)
        set(core CORE)
    endif()
    file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/test_*.cpp)
    foreach(source ${tests})
        get_filename_component(name ${source} NAME_WE)
        add_unit_test(${name} ${core} SOURCES ${source} LIBS ${libs})
    endforeach()
endfunction()
