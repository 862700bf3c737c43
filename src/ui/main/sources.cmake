list(APPEND VELLORAN_UI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/field_behaviour.cpp
    ${CMAKE_CURRENT_LIST_DIR}/invoice_banners.cpp
    ${CMAKE_CURRENT_LIST_DIR}/invoice_commands.cpp
    ${CMAKE_CURRENT_LIST_DIR}/invoice_form.cpp
    ${CMAKE_CURRENT_LIST_DIR}/invoice_form_build.cpp
    ${CMAKE_CURRENT_LIST_DIR}/invoice_lifecycle.cpp
    ${CMAKE_CURRENT_LIST_DIR}/invoice_line_edit.cpp
    ${CMAKE_CURRENT_LIST_DIR}/invoice_list_model.cpp
    ${CMAKE_CURRENT_LIST_DIR}/item_lines.cpp
    ${CMAKE_CURRENT_LIST_DIR}/main_menus.cpp
    ${CMAKE_CURRENT_LIST_DIR}/main_window.cpp
    ${CMAKE_CURRENT_LIST_DIR}/main_window_load.cpp
    ${CMAKE_CURRENT_LIST_DIR}/main_window_size.cpp
    ${CMAKE_CURRENT_LIST_DIR}/previous_invoices_panel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/shortcut_priority.cpp
    ${CMAKE_CURRENT_LIST_DIR}/toolbar_frame.cpp
    ${CMAKE_CURRENT_LIST_DIR}/toolbar_icons.cpp)
