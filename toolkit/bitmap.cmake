# The background picture: a bitmap decoder in plain C++ (no Qt, so it can be fuzzed alone)
# and TBitmap, which reads a file through it into a QImage ready to paint.
add_library(quadratic_bitmap STATIC
    bitmap_decoder.cpp
    bitmap_decoder.h
    bitmap.cpp
    bitmap.h)
target_include_directories(quadratic_bitmap PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(quadratic_bitmap PUBLIC Qt6::Gui)
