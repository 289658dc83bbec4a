# One library for the folder src/<name>. Only the layers that it USES are on its include path, so an include that
# points the wrong way fails to build. A WHOLE layer is linked entirely: screens name its components, code may not.
function(biluo_layer name)
  cmake_parse_arguments(PARSE_ARGV 1 layer "WHOLE" "" "USES;PRIVATE")
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS src/${name}/*.cpp)
  set(include_root ${PROJECT_BINARY_DIR}/include/${name})
  file(MAKE_DIRECTORY ${include_root})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${name} ${include_root}/${name} SYMBOLIC)

  if(layer_WHOLE)
    add_library(biluo_${name} OBJECT ${sources})
    target_link_libraries(biluo_${name} INTERFACE "$<FILTER:$<TARGET_OBJECTS:biluo_${name}>,EXCLUDE,gch$>")
  else()
    add_library(biluo_${name} STATIC ${sources})
  endif()
  target_include_directories(biluo_${name} PUBLIC ${include_root})
  target_link_libraries(biluo_${name} PUBLIC ${layer_USES} PRIVATE ${layer_PRIVATE})
  target_precompile_headers(biluo_${name} PRIVATE ${BILUO_COMMON_HEADERS})
endfunction()

function(biluo_program name main)
  add_executable(${name} src/programs/${main})
  # Linked directly, a WHOLE layer would bring its objects twice.
  add_library(${name}-layers INTERFACE)
  target_link_libraries(${name}-layers INTERFACE ${ARGN})
  target_link_libraries(${name} PRIVATE ${name}-layers CLI11::CLI11)
  add_dependencies(${name} biluo_assets)
endfunction()
