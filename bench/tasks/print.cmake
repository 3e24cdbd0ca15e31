if(TARGET cm_printing_ui)
  target_link_libraries(calamint-bench PRIVATE cm_printing_ui)
endif()
