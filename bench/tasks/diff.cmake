target_link_libraries(calamint-bench PRIVATE cm_compare_core)
# The same task in a driver without the widget libraries: its start-up is
# part of the figure beside diff's.
add_executable(calamint-bench-diff ${CMAKE_CURRENT_SOURCE_DIR}/tasks/diff_engine/main.cpp
               ${CMAKE_CURRENT_SOURCE_DIR}/bench.cpp ${CMAKE_CURRENT_SOURCE_DIR}/tasks/diff.cpp)
target_include_directories(calamint-bench-diff PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(calamint-bench-diff PRIVATE cm_compare_core)
set_target_properties(calamint-bench-diff PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
