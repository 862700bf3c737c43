list(APPEND VELLORAN_UI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/case_fold_order.cpp
    ${CMAKE_CURRENT_LIST_DIR}/customer_list.cpp
    ${CMAKE_CURRENT_LIST_DIR}/list_entries.cpp
    ${CMAKE_CURRENT_LIST_DIR}/list_entry_model.cpp
    ${CMAKE_CURRENT_LIST_DIR}/play_sound_file.cpp
    ${CMAKE_CURRENT_LIST_DIR}/product_list.cpp
    ${CMAKE_CURRENT_LIST_DIR}/record_add_dialog.cpp
    ${CMAKE_CURRENT_LIST_DIR}/record_list_window.cpp)
