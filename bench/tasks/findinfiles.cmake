target_link_libraries(calamint-bench PRIVATE cm_search_core)
# The find/replace-in-files tasks in a driver without the widget libraries:
# its start-up is part of the figure beside a command-line searcher's.
add_executable(calamint-bench-files ${CMAKE_CURRENT_SOURCE_DIR}/tasks/findinfiles_engine/main.cpp
               ${CMAKE_CURRENT_SOURCE_DIR}/bench.cpp ${CMAKE_CURRENT_SOURCE_DIR}/tasks/findinfiles.cpp
               ${CMAKE_CURRENT_SOURCE_DIR}/tasks/findinfiles_tree.cpp
               ${CMAKE_CURRENT_SOURCE_DIR}/tasks/replaceinfiles.cpp)
target_include_directories(calamint-bench-files PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(calamint-bench-files PRIVATE cm_search_core)
set_target_properties(calamint-bench-files PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
