# The layer table: each folder of the engine and the game, and the folders its files may include besides
# their own. A folder lower in a list never reaches up. Every folder is checked when CMake configures and
# again whenever one of its files changes, so a wrong include stops the build (CONVENTIONS.md).
set(TINDREL_ENGINE_LAYERS
  "engine/math:"
  "engine/core:engine/math"
  "engine/prefs:engine/core engine/math"
  "engine/platform:engine/core engine/math"
  "engine/physics:engine/core engine/math"
  "engine/audio:engine/core engine/math"
  "engine/net:engine/core engine/math"
  "engine/render:engine/core engine/math engine/platform"
  "engine/ui:engine/core engine/math engine/platform engine/render"
  "engine/ads:engine/core engine/math engine/platform engine/render engine/ui")

# The game sits on the whole engine; its own folders, bottom to top.
set(TINDREL_GAME_LAYERS
  "src/model:"
  "src/services:src/model"
  "src/effects:src/model"
  "src/characters:src/model src/services"
  "src/world:src/model src/services src/effects"
  "src/combat:src/model src/services src/effects src/characters src/world"
  "src/views:src/model src/services src/characters"
  "src/run:src/model src/services src/effects src/characters src/world src/combat src/views"
  "src/content:src/model src/services src/effects src/characters src/world src/combat src/views src/run"
  "src/app:src/model src/services src/effects src/characters src/world src/combat src/views src/run src/content")

# Backends stay in the engine folder that wraps them: a header matching the pattern may be included only
# there. Nothing in src/ includes a backend.
set(TINDREL_BACKENDS
  "<SDL[^>]*>:engine/platform engine/audio"
  "<(GL|GLES3)/[^>]*>:engine/render"
  "<emscripten[^>]*>:engine/platform engine/net"
  "<(bt[A-Za-z]*|BulletCollision/[^>]*|BulletDynamics/[^>]*|LinearMath/[^>]*)>:engine/physics"
  "<sqlite3\\.h>:engine/prefs"
  "<curl/[^>]*>:engine/net")

set(TINDREL_LAYER_CHECK ${CMAKE_CURRENT_LIST_DIR}/CheckLayer.cmake)

# tindrel_layer_allowed(folder out): the folders `folder` may include, itself among them.
function(tindrel_layer_allowed folder out)
  set(allowed ${folder})
  if(folder MATCHES "^src/")
    foreach(entry ${TINDREL_ENGINE_LAYERS})
      string(REGEX REPLACE ":.*" "" engineFolder "${entry}")
      list(APPEND allowed ${engineFolder})
    endforeach()
  endif()
  foreach(entry ${TINDREL_ENGINE_LAYERS} ${TINDREL_GAME_LAYERS})
    if(entry MATCHES "^${folder}:(.*)$")
      separate_arguments(below UNIX_COMMAND "${CMAKE_MATCH_1}")
      list(APPEND allowed ${below})
    endif()
  endforeach()
  set(${out} ${allowed} PARENT_SCOPE)
endfunction()

# tindrel_layer_check(target folder): checks the folder now, and before `target` builds whenever one of the
# folder's files has changed since the last check.
function(tindrel_layer_check target folder)
  tindrel_layer_allowed(${folder} allowed)
  set(backends)
  foreach(entry ${TINDREL_BACKENDS})
    string(REGEX MATCH "^(.*):([^:]*)$" ignored "${entry}")
    set(pattern "${CMAKE_MATCH_1}")
    separate_arguments(owners UNIX_COMMAND "${CMAKE_MATCH_2}")
    if(NOT folder IN_LIST owners)
      list(APPEND backends "${pattern}")
    endif()
  endforeach()
  # The rules go to a file the check reads, so patterns and lists need no quoting on a command line.
  string(REPLACE "/" "_" stampName "${folder}")
  set(rules ${CMAKE_BINARY_DIR}/layers/${stampName}.cmake)
  set(text "set(FOLDER \"${folder}\")\nset(ALLOWED")
  foreach(item ${allowed})
    string(APPEND text " \"${item}\"")
  endforeach()
  string(APPEND text ")\nset(FORBIDDEN")
  foreach(item ${backends})
    string(APPEND text " [=[${item}]=]")
  endforeach()
  string(APPEND text ")\n")
  file(CONFIGURE OUTPUT ${rules} CONTENT "${text}" @ONLY)
  set(args -DTINDREL_ROOT=${CMAKE_SOURCE_DIR} -DRULES=${rules})
  execute_process(COMMAND ${CMAKE_COMMAND} ${args} -P ${TINDREL_LAYER_CHECK} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "${folder} breaks the layer table in cmake/Layers.cmake (see above)")
  endif()
  file(GLOB_RECURSE files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.h ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  set(stamp ${CMAKE_BINARY_DIR}/layers/${stampName}.checked)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} ${args} -P ${TINDREL_LAYER_CHECK}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${files} ${TINDREL_LAYER_CHECK} ${CMAKE_SOURCE_DIR}/cmake/Layers.cmake
    COMMENT "Checking the includes of ${folder}" VERBATIM)
  add_custom_target(layers_${stampName} DEPENDS ${stamp})
  add_dependencies(${target} layers_${stampName})
endfunction()
