list(APPEND VELLORAN_UI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/placeholder_window.cpp)
