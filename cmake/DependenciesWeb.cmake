# The browser build's libraries (emscripten): each one built from Debian's own
# sources into the sysroot that scripts/web.sh makes, under the same target
# names the desktop build finds with Dependencies.cmake, so no module's
# CMakeLists.txt differs between the two.
set(QF_WEB_SYSROOT "" CACHE PATH "Folder of the browser build's libraries (made by scripts/web.sh sysroot)")
if(NOT EXISTS "${QF_WEB_SYSROOT}/include")
  message(FATAL_ERROR "QF_WEB_SYSROOT (${QF_WEB_SYSROOT}) holds no libraries: run bash scripts/web.sh sysroot")
endif()
set(sysroot ${QF_WEB_SYSROOT})

# qf_web_library(<target> INCLUDE <dirs...> LIBS <archives in sysroot/lib...> [OPTIONS <flags...>])
function(qf_web_library target)
  cmake_parse_arguments(L "" "" "INCLUDE;LIBS;OPTIONS" ${ARGN})
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set(includes)
  foreach(dir ${L_INCLUDE})
    list(APPEND includes ${sysroot}/include/${dir})
  endforeach()
  set(archives)
  foreach(lib ${L_LIBS})
    if(NOT EXISTS ${sysroot}/lib/lib${lib}.a)
      message(FATAL_ERROR "${sysroot}/lib/lib${lib}.a is missing: run bash scripts/web.sh sysroot")
    endif()
    list(APPEND archives ${sysroot}/lib/lib${lib}.a)
  endforeach()
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${includes}"
                        INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${includes}" INTERFACE_LINK_LIBRARIES "${archives}"
                        INTERFACE_COMPILE_OPTIONS "${L_OPTIONS}")
endfunction()

# Threads are Web Workers on shared memory: every object and the link use
# -pthread. Content errors are exceptions, caught where a loader ends.
add_compile_options(-pthread -fexceptions)
add_link_options(-pthread -fexceptions)
qf_web_library(Threads::Threads)
qf_web_library(nlohmann_json::nlohmann_json INCLUDE .)
qf_web_library(glm::glm INCLUDE .)
qf_web_library(SQLite::SQLite3 INCLUDE . LIBS sqlite3)
qf_web_library(SDL2::SDL2 INCLUDE . SDL2 LIBS SDL2)
qf_web_library(Freetype::Freetype INCLUDE freetype2 LIBS freetype z)
qf_web_library(PkgConfig::HARFBUZZ INCLUDE harfbuzz LIBS harfbuzz freetype z)
qf_web_library(PkgConfig::BULLET INCLUDE bullet LIBS BulletDynamics BulletCollision LinearMath)
qf_web_library(PkgConfig::SNDFILE INCLUDE . LIBS sndfile vorbisenc vorbis FLAC opus ogg)
qf_web_library(qf_recast INCLUDE recastnavigation LIBS Recast Detour)
qf_web_library(qf_detour INCLUDE recastnavigation LIBS Detour)
qf_web_library(qf_stb INCLUDE stb)
# GL is the browser's WebGL 2 (OpenGL ES 3.0 headers from emscripten); HTTP
# goes through the browser's fetch (engine/net's _web backend).
qf_web_library(PkgConfig::EPOXY)
qf_web_library(PkgConfig::CPPHTTPLIB)
set(QF_STB_LIBRARY ${sysroot}/lib/libstb.a CACHE FILEPATH "" FORCE)
set(QF_TINYGLTF_LIBRARY ${sysroot}/lib/libtinygltf.a CACHE FILEPATH "" FORCE)
set(TINYGLTF_INCLUDE_DIR ${sysroot}/include CACHE PATH "" FORCE)
