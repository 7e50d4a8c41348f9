# The browser build's libraries: SDL2, SDL2_mixer, Bullet and SQLite built with emcc from Debian's
# source packages (scripts/web.sh puts them under TINDREL_WEB_PREFIX); header-only libraries from
# the machine's own packages; emscripten's GLES 3 / WebGL 2 and fetch in place of OpenGL, GLEW and
# libcurl. The targets carry the native build's names, so the modules link the same way.
if(NOT TINDREL_WEB_PREFIX)
  message(FATAL_ERROR "TINDREL_WEB_PREFIX is not set: build the browser version with scripts/web.sh")
endif()
set(CMAKE_FIND_ROOT_PATH "${TINDREL_WEB_PREFIX}")

find_package(SDL2 CONFIG REQUIRED PATHS "${TINDREL_WEB_PREFIX}" NO_DEFAULT_PATH)
find_package(SDL2_mixer CONFIG REQUIRED PATHS "${TINDREL_WEB_PREFIX}" NO_DEFAULT_PATH)
if(TARGET SDL2::SDL2-static AND NOT TARGET SDL2::SDL2)
  add_library(SDL2::SDL2 ALIAS SDL2::SDL2-static)
endif()
if(TARGET SDL2_mixer::SDL2_mixer-static AND NOT TARGET SDL2_mixer::SDL2_mixer)
  add_library(SDL2_mixer::SDL2_mixer ALIAS SDL2_mixer::SDL2_mixer-static)
endif()

add_library(SQLite::SQLite3 STATIC IMPORTED)
set_target_properties(SQLite::SQLite3 PROPERTIES IMPORTED_LOCATION "${TINDREL_WEB_PREFIX}/lib/libsqlite3.a"
  INTERFACE_INCLUDE_DIRECTORIES "${TINDREL_WEB_PREFIX}/include")

set(BULLET_INCLUDE_DIRS "${TINDREL_WEB_PREFIX}/include/bullet")
set(BULLET_LIBRARIES "${TINDREL_WEB_PREFIX}/lib/libBulletDynamics.a"
  "${TINDREL_WEB_PREFIX}/lib/libBulletCollision.a" "${TINDREL_WEB_PREFIX}/lib/libLinearMath.a")

# Header-only libraries: the machine's headers, seen through a folder of their own so nothing else of
# the host's include folder reaches emcc.
set(TINDREL_WEB_HEADERS "${CMAKE_BINARY_DIR}/host-headers")
file(MAKE_DIRECTORY "${TINDREL_WEB_HEADERS}")
foreach(dir glm nlohmann stb)
  if(NOT EXISTS "${TINDREL_WEB_HEADERS}/${dir}")
    file(CREATE_LINK "/usr/include/${dir}" "${TINDREL_WEB_HEADERS}/${dir}" SYMBOLIC)
  endif()
endforeach()
add_library(tindrel_web_headers INTERFACE)
target_include_directories(tindrel_web_headers SYSTEM INTERFACE "${TINDREL_WEB_HEADERS}")
add_library(glm::glm ALIAS tindrel_web_headers)
add_library(nlohmann_json::nlohmann_json ALIAS tindrel_web_headers)

# Debian's stb is a prebuilt library; here its implementations are compiled once.
add_library(tindrel_web_stb STATIC "${CMAKE_SOURCE_DIR}/cmake/web/StbImplementations.c")
target_link_libraries(tindrel_web_stb PUBLIC tindrel_web_headers)
target_compile_options(tindrel_web_stb PRIVATE -w)
add_library(PkgConfig::STB ALIAS tindrel_web_stb)

add_library(tindrel_web_none INTERFACE)
foreach(name Threads::Threads GLEW::GLEW OpenGL::GL tindrel_curl_api)
  add_library(${name} ALIAS tindrel_web_none)
endforeach()
