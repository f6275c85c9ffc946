# The widgets and the application object, driven by real key and mouse events on the offscreen
# platform.
function(add_widgets_test name)
    add_executable(${name} ${name}.cpp)
    target_link_libraries(${name} PRIVATE quadratic_toolkit Qt6::Test)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=en_US.UTF-8")
endfunction()

add_widgets_test(edit_tests)
add_x11_test(edit_tests_x11_paste edit_tests everyRouteKeepsTheFirstLineOnly)
add_widgets_test(spin_edit_tests)
add_widgets_test(widgets_tests)
