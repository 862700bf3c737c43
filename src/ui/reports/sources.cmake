list(APPEND VELLORAN_UI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/find_dialog.cpp
    ${CMAKE_CURRENT_LIST_DIR}/journal_list_model.cpp
    ${CMAKE_CURRENT_LIST_DIR}/journal_printout.cpp
    ${CMAKE_CURRENT_LIST_DIR}/profit_analysis_window.cpp
    ${CMAKE_CURRENT_LIST_DIR}/report_commands.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sales_journal_window.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sum_row_layout.cpp)
