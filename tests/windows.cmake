# What of the suite the Windows build cannot run, and why. Everything else runs under Wine.

# Built, but disabled (CTest lists them as "Not Run (Disabled)"): NAME|reason.
set(RADAVADI_LINUX_ONLY_TESTS
    "install_program_folder|checks the Linux install layout (launcher script, desktop files)"
    "test_guide|reads Guida.pdf back with pdftotext (poppler-utils, Linux)"
    "test_keyboard|reads printed pages back with pdftotext (poppler-utils, Linux)"
    "test_printwhatisshown|reads printed pages back with pdftotext (poppler-utils, Linux)"
    "test_boardscreens|reads the printed board back with pdftotext (poppler-utils, Linux)"
    "test_listreport|reads printed lists back with pdftotext (poppler-utils, Linux)"
    "test_searchscreens|reads printed lists back with pdftotext (poppler-utils, Linux)"
    "test_cardprint|reads printed cards back with pdftotext and pdftoppm (poppler-utils, Linux)"
    "test_reportrenderer|reads rendered reports back with pdftotext (poppler-utils, Linux)"
    "test_deskprints|reads the printed register and cards back with pdftotext (poppler-utils, Linux)"
)

# The tests that wait for their window to be the active one. Under Wine they share one display, where
# a window of another test running beside them could take the activation: they run one at a time.
set(RADAVADI_ACTIVE_WINDOW_TESTS
    test_calendario test_changepassword test_checkscreens test_export test_fieldkit test_frmarmi_cards
    test_frmarmi_fields test_frmarmi_screens test_login test_picturebuttonfocus test_shell test_tiratori_cards
    test_tiratori_fields)

# Called where the test is added (test properties belong to its folder). Under Wine every program
# start costs about a second, so the crash tests, which start hundreds, get longer than on Linux.
function(radavadi_windows_test NAME)
    set_tests_properties(${NAME} PROPERTIES TIMEOUT 1800)
    set_property(TEST ${NAME} APPEND PROPERTY ENVIRONMENT QTEST_FUNCTION_TIMEOUT=1800000)
    if(NAME IN_LIST RADAVADI_ACTIVE_WINDOW_TESTS)
        set_tests_properties(${NAME} PROPERTIES RESOURCE_LOCK active_window)
    endif()
    foreach(entry ${RADAVADI_LINUX_ONLY_TESTS})
        string(REPLACE "|" ";" parts "${entry}")
        list(GET parts 0 test)
        list(GET parts 1 reason)
        if(test STREQUAL NAME)
            set_tests_properties(${NAME} PROPERTIES DISABLED TRUE)
            message(STATUS "Disabled for Windows: ${NAME} (${reason})")
        endif()
    endforeach()
endfunction()
