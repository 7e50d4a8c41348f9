# The browser build: compile options for every module and the page the game links into.
include(${CMAKE_CURRENT_LIST_DIR}/WebDependencies.cmake)

# Optimised for size: the download is what a player waits for, and Asyncify roughly doubles the code.
# The link's level also sets how hard wasm-opt shrinks the whole module.
foreach(lang C CXX)
  string(REGEX REPLACE "-O[0-9sz]" "-Oz" CMAKE_${lang}_FLAGS_RELEASE "${CMAKE_${lang}_FLAGS_RELEASE}")
endforeach()

# Exceptions are caught only when compiled in.
# libc++ 13 has coroutines only as std::experimental (engine/core/Coroutine.h), which clang 14 flags.
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine
  "SHELL:-include ${CMAKE_CURRENT_LIST_DIR}/web/Libcxx13.h")
add_link_options(-fexceptions)

# tindrel_web_page(target): links the target as tindrel.html/.js/.wasm with the assets as a preloaded
# package (tindrel.data), the page shell and the start-up script that turns the address's parameters
# into the game's flags.
set(TINDREL_WEB_FONTS /usr/share/fonts/truetype/dejavu)
function(tindrel_web_page target)
  set(web ${CMAKE_SOURCE_DIR}/cmake/web)
  # The package holds a staged copy of the assets with the sounds as IMA ADPCM WAV (a quarter of the
  # bytes; SDL_LoadWAV decodes it); every other file is copied as it is. Any asset change restages.
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  set(staged ${CMAKE_BINARY_DIR}/web-assets)
  set(stamp ${CMAKE_BINARY_DIR}/web-assets.stamp)
  file(GLOB_RECURSE assets CONFIGURE_DEPENDS ${TINDREL_SOURCE_ASSETS}/*)
  add_custom_command(OUTPUT ${stamp}
    COMMAND Python3::Interpreter ${web}/stage_assets.py ${TINDREL_SOURCE_ASSETS} ${staged} ${stamp}
    DEPENDS ${assets} ${web}/stage_assets.py
    COMMENT "Staging the browser package's assets (sounds as IMA ADPCM)")
  add_custom_target(${target}_web_assets DEPENDS ${stamp})
  add_dependencies(${target} ${target}_web_assets)
  # SDL2 built outside emscripten's ports needs these two library functions kept; in a response file
  # so no shell eats the '$'.
  set(rsp ${CMAKE_BINARY_DIR}/web-link.rsp)
  file(WRITE ${rsp} "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=$autoResumeAudioContext,$dynCall\n")
  set_target_properties(${target} PROPERTIES SUFFIX ".html")
  target_link_options(${target} PRIVATE
    "@${rsp}"
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
    # The game's frame loop yields to the browser once a frame (see engine/platform/FrameLoop.cpp).
    -sASYNCIFY=1 -sASYNCIFY_STACK_SIZE=262144 "-sASYNCIFY_IMPORTS=['tindrel_wait_for_animation_frame']"
    -sFETCH=1 -lidbfs.js -sFORCE_FILESYSTEM=1
    -sEXIT_RUNTIME=1 -sMINIFY_HTML=0
    "-sEXPORTED_RUNTIME_METHODS=['FS','callMain']"
    "SHELL:--shell-file ${web}/shell.html"
    "SHELL:--pre-js ${web}/pre.js"
    "SHELL:--preload-file ${staged}@/assets"
    # The UI's font, where the game looks for it on Debian.
    "SHELL:--preload-file ${TINDREL_WEB_FONTS}/DejaVuSans.ttf@${TINDREL_WEB_FONTS}/DejaVuSans.ttf"
    "SHELL:--preload-file ${TINDREL_WEB_FONTS}/DejaVuSans-Bold.ttf@${TINDREL_WEB_FONTS}/DejaVuSans-Bold.ttf"
    "SHELL:--exclude-file *.md")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${web}/shell.html ${web}/pre.js ${stamp})
endfunction()
