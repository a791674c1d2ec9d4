# One INTERFACE target carries the language standard, the warnings and Qt's safety defines;
# every library and executable of the project links it.
add_library(radavadi_config INTERFACE)
target_compile_features(radavadi_config INTERFACE cxx_std_20)
target_compile_options(radavadi_config INTERFACE -Wall -Wextra -Wpedantic)
target_compile_definitions(radavadi_config INTERFACE
    QT_NO_CAST_FROM_ASCII
    QT_NO_CAST_TO_ASCII
    QT_USE_QSTRINGBUILDER
    QT_NO_CONTEXTLESS_CONNECT
    QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
    QT_NO_URL_CAST_FROM_STRING
    QT_DISABLE_DEPRECATED_BEFORE=0x060400)
