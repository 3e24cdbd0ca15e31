if(TARGET cm_platform_editor)
  target_link_libraries(calamint-bench PRIVATE cm_platform_editor)
endif()
# The open task goes through the program's own main window.
if(TARGET cm_app_ui)
  target_link_libraries(calamint-bench PRIVATE cm_app_ui)
endif()
