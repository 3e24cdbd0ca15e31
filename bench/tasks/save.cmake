if(TARGET cm_app_documents)
  target_link_libraries(calamint-bench PRIVATE cm_app_documents)
endif()
