target_link_libraries(calamint-bench PRIVATE cm_hex_ui)
