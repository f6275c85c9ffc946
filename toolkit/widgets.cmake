# The widgets and the application object the window is built from.
add_library(quadratic_toolkit STATIC
    application.cpp
    application.h
    client_area.cpp
    client_area.h
    edit.cpp
    edit.h
    memo.cpp
    memo.h
    regional_settings.cpp
    regional_settings.h
    spin_edit.cpp
    spin_edit.h
    static_text.cpp
    static_text.h)
target_include_directories(quadratic_toolkit PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(quadratic_toolkit PUBLIC Qt6::Widgets)
