list(APPEND VELLORAN_UI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/settings_caption_frame.cpp
    ${CMAKE_CURRENT_LIST_DIR}/settings_line_edit.cpp
    ${CMAKE_CURRENT_LIST_DIR}/settings_regional_panel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/settings_window.cpp
    ${CMAKE_CURRENT_LIST_DIR}/list_editor.cpp)
