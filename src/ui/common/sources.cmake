list(APPEND VELLORAN_UI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/calendar_month.cpp
    ${CMAKE_CURRENT_LIST_DIR}/calendar_areas.cpp
    ${CMAKE_CURRENT_LIST_DIR}/calendar_dialog.cpp
    ${CMAKE_CURRENT_LIST_DIR}/text_field_filter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/theme_colours.cpp
    ${CMAKE_CURRENT_LIST_DIR}/twips.cpp
    ${CMAKE_CURRENT_LIST_DIR}/uniform_list_view.cpp
    ${CMAKE_CURRENT_LIST_DIR}/update_check.cpp
    ${CMAKE_CURRENT_LIST_DIR}/about_window.cpp
    ${CMAKE_CURRENT_LIST_DIR}/app_context.cpp
    ${CMAKE_CURRENT_LIST_DIR}/editing_keys.cpp
    ${CMAKE_CURRENT_LIST_DIR}/help_key.cpp
    ${CMAKE_CURRENT_LIST_DIR}/option_group_keys.cpp
    ${CMAKE_CURRENT_LIST_DIR}/printed_page.cpp
    ${CMAKE_CURRENT_LIST_DIR}/save_file_questions.cpp
    ${CMAKE_CURRENT_LIST_DIR}/window_placement.cpp
    ${CMAKE_CURRENT_LIST_DIR}/work_progress.cpp)
