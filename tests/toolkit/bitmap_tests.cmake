# The background picture's decoder and loader, on bitmap files the tests write themselves,
# and the picture the program ships.
add_executable(bitmap_tests
    bitmap_decoder_tests.cpp
    bitmap_loading_tests.cpp
    bitmap_writer.cpp
    bitmap_writer.h)
target_link_libraries(bitmap_tests PRIVATE quadratic_bitmap GTest::gtest_main)
target_compile_definitions(bitmap_tests PRIVATE
    QUADRATIC_ASSETS_DIR="${PROJECT_SOURCE_DIR}/assets")
include(GoogleTest)
gtest_discover_tests(bitmap_tests DISCOVERY_MODE PRE_TEST)
