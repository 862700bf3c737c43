list(APPEND VELLORAN_UI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/calendar_month.cpp
    ${CMAKE_CURRENT_LIST_DIR}/calendar_areas.cpp
    ${CMAKE_CURRENT_LIST_DIR}/twips.cpp)
