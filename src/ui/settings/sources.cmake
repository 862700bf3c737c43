list(APPEND VELLORAN_UI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/einvoice_dialog.cpp
    ${CMAKE_CURRENT_LIST_DIR}/settings_caption_frame.cpp
    ${CMAKE_CURRENT_LIST_DIR}/settings_line_edit.cpp
    ${CMAKE_CURRENT_LIST_DIR}/settings_regional_panel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/settings_window.cpp
    ${CMAKE_CURRENT_LIST_DIR}/list_editor.cpp)
list(APPEND VELLORAN_UI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/rtf_editor.cpp
    ${CMAKE_CURRENT_LIST_DIR}/rtf_editor_commands.cpp
    ${CMAKE_CURRENT_LIST_DIR}/rtf_editor_files.cpp
    ${CMAKE_CURRENT_LIST_DIR}/rtf_editor_header_room.cpp
    ${CMAKE_CURRENT_LIST_DIR}/rtf_editor_icons.cpp
    ${CMAKE_CURRENT_LIST_DIR}/rtf_editor_key_states.cpp
    ${CMAKE_CURRENT_LIST_DIR}/rtf_editor_menus.cpp
    ${CMAKE_CURRENT_LIST_DIR}/rtf_editor_rules.cpp
    ${CMAKE_CURRENT_LIST_DIR}/rtf_editor_ruler.cpp
    ${CMAKE_CURRENT_LIST_DIR}/rtf_editor_status.cpp
    ${CMAKE_CURRENT_LIST_DIR}/rtf_editor_tabs_dialog.cpp
    ${CMAKE_CURRENT_LIST_DIR}/rtf_editor_toolbar.cpp)
