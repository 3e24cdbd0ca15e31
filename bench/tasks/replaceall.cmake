if(TARGET cm_platform_editor)
  target_link_libraries(calamint-bench PRIVATE cm_platform_editor)
endif()
