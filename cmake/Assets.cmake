# The programs find their assets in the folder "assets" beside them: the screens as written, the rest generated.
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(assets ${PROJECT_BINARY_DIR}/assets)
file(MAKE_DIRECTORY ${assets})
file(CREATE_LINK ${PROJECT_SOURCE_DIR}/assets/screens ${assets}/screens SYMBOLIC)
file(CREATE_LINK ${PROJECT_SOURCE_DIR}/assets/theme.xml ${assets}/theme.xml SYMBOLIC)

file(GLOB_RECURSE content CONFIGURE_DEPENDS content/*.py content/*.csv content/*.txt content/*.md)
add_custom_command(
  OUTPUT ${assets}/generated.stamp
  COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/content/generate.py ${assets}
  COMMAND ${CMAKE_COMMAND} -E touch ${assets}/generated.stamp
  DEPENDS ${content}
  COMMENT "Generating tables, texts, pictures and music")
add_custom_target(biluo_assets ALL DEPENDS ${assets}/generated.stamp)
