# The data layer builds on Qt Core alone. radavadi_require_core_only(TARGET) makes the configure step
# fail when the target, directly or through any library it links, reaches Qt Gui or Qt Widgets, so a
# widget cannot slip into the data layer unnoticed. The check runs once every folder is read.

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
    foreach(forbidden Qt6::Gui Qt6::Widgets Qt::Gui Qt::Widgets)
        if(forbidden IN_LIST links)
            message(FATAL_ERROR "${target} belongs to the data layer but links ${forbidden}.")
        endif()
    endforeach()
endfunction()

function(radavadi_require_core_only target)
    # A deferred call reads its arguments when it runs: the target's name goes in as a literal.
    cmake_language(EVAL CODE
        "cmake_language(DEFER DIRECTORY \"${PROJECT_SOURCE_DIR}\" CALL _radavadi_check_core_only ${target})")
endfunction()
