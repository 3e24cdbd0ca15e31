if(TARGET cm_hex_ui)
  target_link_libraries(calamint-bench PRIVATE cm_hex_ui)
endif()
