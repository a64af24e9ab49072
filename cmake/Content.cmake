# The game's data, laid out in the program's folder, where the game looks
# its data names up ("properties/default.xml", "images/logo.png"): the
# description files are copied from content/, the pictures, sounds and
# bitmap fonts are made by the tools in tools/ on every build in which a
# tool changed.
set(CULINARO_DATA_DIR ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})

# Debian's python3-pil belongs to the system interpreter, which a python3
# first on PATH (a virtual environment, pyenv) may not see.
find_program(CULINARO_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH)
find_program(CULINARO_PYTHON python3 REQUIRED)
find_program(CULINARO_OGGENC oggenc REQUIRED)
execute_process(COMMAND ${CULINARO_PYTHON} -c "import PIL"
  RESULT_VARIABLE pil_missing OUTPUT_QUIET ERROR_QUIET)
if(pil_missing)
  message(FATAL_ERROR "${CULINARO_PYTHON} cannot import PIL: install python3-pil (./build.sh does)")
endif()

file(GLOB content_library CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/content/*.py)
set(content_outputs "")

# Runs tools/<script> OUT, which writes its files below OUT; further
# arguments name other files the tool reads.
function(culinaro_content_tool script)
  set(stamp_dir ${CMAKE_BINARY_DIR}/content)
  set(stamp ${stamp_dir}/${script}.stamp)
  # Only Ninja makes an output's folder itself.
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${stamp_dir} ${CULINARO_DATA_DIR}
    COMMAND ${CULINARO_PYTHON} ${CMAKE_SOURCE_DIR}/tools/${script} ${CULINARO_DATA_DIR}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${CMAKE_SOURCE_DIR}/tools/${script} ${content_library} ${ARGN}
    COMMENT "Making content: ${script}"
    VERBATIM)
  set(content_outputs ${content_outputs} ${stamp} PARENT_SCOPE)
endfunction()

culinaro_content_tool(make_front_end_images.py)
culinaro_content_tool(make_front_end_sounds.py)
culinaro_content_tool(make_front_end_fonts.py ${CMAKE_SOURCE_DIR}/tools/make_bitmap_font.py)
culinaro_content_tool(make_game_sounds.py)
culinaro_content_tool(make_game_images.py ${CMAKE_SOURCE_DIR}/tools/make_bitmap_font.py)
culinaro_content_tool(make_staff_images.py)
culinaro_content_tool(make_customer_images.py)
culinaro_content_tool(make_furniture_images.py ${CMAKE_SOURCE_DIR}/tools/make_bitmap_font.py)
culinaro_content_tool(make_appliance_images.py)
culinaro_content_tool(make_appliance_sounds.py)
culinaro_content_tool(make_bubble_images.py)
culinaro_content_tool(make_hud_images.py ${CMAKE_SOURCE_DIR}/tools/make_bitmap_font.py)
culinaro_content_tool(make_day_sounds.py)
# Each restaurant's picture and level file come from its one floor plan.
file(GLOB restaurant_parts CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/restaurants/*.py)
culinaro_content_tool(make_restaurants.py ${restaurant_parts}
  ${CMAKE_SOURCE_DIR}/tools/make_furniture_images.py
  ${CMAKE_SOURCE_DIR}/content/properties/default.xml
  ${CMAKE_SOURCE_DIR}/content/data/default_level_parameters.xml
  ${CMAKE_SOURCE_DIR}/content/data/appliance_descriptions.xml)

file(GLOB day_dialog_parts CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/day_dialogs/*.py)
culinaro_content_tool(make_day_dialogs.py ${day_dialog_parts})

# The map pictures follow the city and scenario lists, their names in the
# texts and the photo places of the properties.
file(GLOB map_content_parts CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/map_content/*.py)
culinaro_content_tool(make_map_content.py ${map_content_parts} ${restaurant_parts}
  ${CMAKE_SOURCE_DIR}/tools/make_furniture_images.py
  ${CMAKE_SOURCE_DIR}/content/data/career_descriptions.xml
  ${CMAKE_SOURCE_DIR}/content/data/scenario_descriptions.xml
  ${CMAKE_SOURCE_DIR}/content/data/people_descriptions.xml
  ${CMAKE_SOURCE_DIR}/content/properties/text.xml
  ${CMAKE_SOURCE_DIR}/content/properties/default.xml)

file(GLOB_RECURSE content_files CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/content
  ${CMAKE_SOURCE_DIR}/content/*)
foreach(file ${content_files})
  add_custom_command(OUTPUT ${CULINARO_DATA_DIR}/${file}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/content/${file} ${CULINARO_DATA_DIR}/${file}
    DEPENDS ${CMAKE_SOURCE_DIR}/content/${file}
    VERBATIM)
  list(APPEND content_outputs ${CULINARO_DATA_DIR}/${file})
endforeach()

add_custom_target(culinaro_content ALL DEPENDS ${content_outputs})
