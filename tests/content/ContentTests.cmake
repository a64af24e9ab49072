# The staged game data: description files, resources and the tools that make them.
foreach(group Descriptions Resources Tools Curve Plans)
  add_test(NAME content_${group}
    COMMAND ${CULINARO_PYTHON} ${CMAKE_CURRENT_LIST_DIR}/check_content.py ${CULINARO_DATA_DIR} ${group})
endforeach()
