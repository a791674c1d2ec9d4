# The floors without widgets (common/, archive/ and every folder of core/) build on Qt Core alone,
# plus their own packaged libraries. radavadi_core_library(NAME DEPS...) builds such a floor's static
# library from every source of the calling folder and holds it there twice:
# - at the include: its sources may include no Qt Gui, Widgets, Svg, PrintSupport or Multimedia
#   header, in any spelling (<QLabel>, <QtWidgets/QLabel>, <QtGui>, <qlabel.h>), nor a header of the
#   screens' folders. The build scans them whenever one changes, and the configure step once, and
#   stops with the name of the file and the line. Its include directories are Qt Core's only, so a
#   bare <QLabel> does not even compile there;
# - at the link: the configure step fails when the library, directly or through any library it
#   links, reaches one of those Qt modules.

set(RADAVADI_WIDGET_MODULES Gui Widgets Svg SvgWidgets PrintSupport Multimedia MultimediaWidgets OpenGL
    OpenGLWidgets)
set(RADAVADI_SCREEN_FOLDERS kit tools output lists board shooters weapons backup import deskoutputs desk app)
set(_radavadi_include_scan ${CMAKE_CURRENT_LIST_DIR}/CoreIncludes.cmake)
include(${_radavadi_include_scan})

# Every header name the widget modules hold (QLabel, qlabel.h, QtWidgets...), less those Qt Core
# holds too, written once into the build tree for the scans.
function(_radavadi_write_widget_headers out)
    get_target_property(core_dirs Qt6::Core INTERFACE_INCLUDE_DIRECTORIES)
    set(core_names "")
    foreach(dir ${core_dirs})
        if(dir MATCHES "/QtCore$")
            file(GLOB names RELATIVE ${dir} ${dir}/*)
            list(APPEND core_names ${names})
        endif()
    endforeach()
    set(forbidden "")
    foreach(module ${RADAVADI_WIDGET_MODULES})
        if(NOT TARGET Qt6::${module})
            find_package(Qt6 QUIET COMPONENTS ${module})
        endif()
        if(NOT TARGET Qt6::${module})
            continue()
        endif()
        get_target_property(dirs Qt6::${module} INTERFACE_INCLUDE_DIRECTORIES)
        foreach(dir ${dirs})
            if(dir MATCHES "/Qt${module}$" AND IS_DIRECTORY ${dir})
                file(GLOB names LIST_DIRECTORIES false RELATIVE ${dir} ${dir}/*)
                list(APPEND forbidden ${names})
            endif()
        endforeach()
    endforeach()
    list(REMOVE_DUPLICATES forbidden)
    if(core_names)
        list(REMOVE_ITEM forbidden ${core_names})
    endif()
    if(NOT forbidden)
        message(FATAL_ERROR "No widget headers found beside Qt's: the include check cannot work.")
    endif()
    list(JOIN forbidden "\n" text)
    file(WRITE ${out} "${text}\n")
endfunction()

set(RADAVADI_WIDGET_HEADERS ${CMAKE_BINARY_DIR}/radavadi-widget-headers.txt)
_radavadi_write_widget_headers(${RADAVADI_WIDGET_HEADERS})

function(_radavadi_collect_links target out)
    set(seen ${${out}})
    foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
        get_target_property(links ${target} ${property})
        if(NOT links)
            continue()
        endif()
        foreach(link ${links})
            # $<LINK_ONLY:x> and the like name their library inside the generator expression.
            string(REGEX REPLACE "^\\$<[A-Z_]+:(.*)>$" "\\1" link "${link}")
            if(link IN_LIST seen)
                continue()
            endif()
            list(APPEND seen ${link})
            if(TARGET ${link})
                _radavadi_collect_links(${link} seen)
            endif()
        endforeach()
    endforeach()
    set(${out} ${seen} PARENT_SCOPE)
endfunction()

function(_radavadi_check_core_only target)
    set(links "")
    _radavadi_collect_links(${target} links)
    foreach(module ${RADAVADI_WIDGET_MODULES})
        foreach(forbidden Qt6::${module} Qt::${module})
            if(forbidden IN_LIST links)
                message(FATAL_ERROR "${target} is built without widgets but links ${forbidden}.")
            endif()
        endforeach()
    endforeach()
    get_target_property(sources ${target} SOURCES)
    get_target_property(folder ${target} SOURCE_DIR)
    set(files "")
    foreach(source ${sources})
        if(source MATCHES "\\.(cpp|h)$")
            cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${folder})
            list(APPEND files ${source})
        endif()
    endforeach()
    radavadi_scan_core_includes("${files}" ${RADAVADI_WIDGET_HEADERS} "${RADAVADI_SCREEN_FOLDERS}")
endfunction()

function(radavadi_require_core_only target)
    # A deferred call reads its arguments when it runs: the target's name goes in as a literal.
    cmake_language(EVAL CODE
        "cmake_language(DEFER DIRECTORY \"${PROJECT_SOURCE_DIR}\" CALL _radavadi_check_core_only ${target})")
endfunction()

# radavadi_core_library(NAME DEPS...): see above. DEPS are other core libraries, Qt6::Core and
# packaged libraries; a folder of core/ has no pictures, so no resources either.
function(radavadi_core_library NAME)
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    radavadi_this_system_only(sources)
    add_library(${NAME} STATIC ${sources})
    target_include_directories(${NAME} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${NAME} PUBLIC radavadi_config ${ARGN})

    # The scan again at build time, whenever a source changes: the stamp is one of the library's
    # sources, so the library is not built while a file includes a widget header.
    set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${NAME}-includes.stamp)
    string(REPLACE ";" "|" listed "${sources}")
    string(REPLACE ";" "|" folders "${RADAVADI_SCREEN_FOLDERS}")
    add_custom_command(OUTPUT ${stamp}
        COMMAND ${CMAKE_COMMAND} "-DFILES=${listed}" "-DFORBIDDEN=${RADAVADI_WIDGET_HEADERS}"
            "-DFOLDERS=${folders}" "-DSTAMP=${stamp}" -P ${_radavadi_include_scan}
        DEPENDS ${sources} ${_radavadi_include_scan} ${RADAVADI_WIDGET_HEADERS}
        COMMENT "Checking that ${NAME} includes no widget header"
        VERBATIM)
    target_sources(${NAME} PRIVATE ${stamp})
    radavadi_require_core_only(${NAME})
endfunction()
