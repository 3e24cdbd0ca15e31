target_link_libraries(calamint-bench PRIVATE cm_platform_editor)
# The open task goes through the program's own main window.
target_link_libraries(calamint-bench PRIVATE cm_app_ui)
