# radavadi_scan_core_includes(FILES FORBIDDEN_LIST FOLDERS): fails, naming the file and the line,
# when one of FILES includes a widget header: a name listed in the file FORBIDDEN_LIST, whatever
# folder is written before it, or anything inside a Qt widget module's folder (<QtGui>,
# <QtWidgets/QLabel>), or a header of one of the screens' FOLDERS ("kit/look.h").
# Run as a script (cmake -DFILES=a|b -DFORBIDDEN=list -DFOLDERS=x|y -DSTAMP=file -P), it scans
# and then touches STAMP.

if(CMAKE_SCRIPT_MODE_FILE)
    cmake_minimum_required(VERSION 3.25)
endif()

function(radavadi_scan_core_includes files forbidden_list folders)
    file(STRINGS ${forbidden_list} forbidden)
    list(JOIN folders "|" folder_pattern)
    set(module_pattern "(^|/)Qt(Gui|Widgets|Svg|SvgWidgets|PrintSupport|Multimedia|MultimediaWidgets|OpenGL|OpenGLWidgets)(/|$)")
    foreach(file ${files})
        file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include")
        foreach(line ${lines})
            if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"]")
                continue()
            endif()
            set(header ${CMAKE_MATCH_1})
            get_filename_component(name ${header} NAME)
            if(name IN_LIST forbidden OR header MATCHES "${module_pattern}"
                OR header MATCHES "^(${folder_pattern})/")
                string(STRIP "${line}" line)
                message(FATAL_ERROR "${file} is built without widgets but has \"${line}\": "
                    "a widget header, or a header of the screens. Keep the rule here and move the "
                    "widget part to a folder of the screens.")
            endif()
        endforeach()
    endforeach()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE AND DEFINED FILES)
    string(REPLACE "|" ";" files "${FILES}")
    string(REPLACE "|" ";" folders "${FOLDERS}")
    radavadi_scan_core_includes("${files}" ${FORBIDDEN} "${folders}")
    file(TOUCH ${STAMP})
endif()
