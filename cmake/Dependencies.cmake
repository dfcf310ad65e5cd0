# Every third-party library comes from a Debian package (scripts/install-deps.sh).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
find_package(nlohmann_json 3.11 REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(glm REQUIRED)
find_package(SDL2 REQUIRED)
find_package(Freetype REQUIRED)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(HARFBUZZ REQUIRED IMPORTED_TARGET harfbuzz)
pkg_check_modules(SNDFILE REQUIRED IMPORTED_TARGET sndfile)
# Dear ImGui (Debian's libimgui-dev), for the live inspector only.
pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)

# Recast/Detour ship plain libraries without a CMake package in Debian 12.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation recast)
find_library(RECAST_LIBRARY Recast)
find_library(DETOUR_LIBRARY Detour)
add_library(qf_recast INTERFACE)
target_include_directories(qf_recast SYSTEM INTERFACE ${RECAST_INCLUDE_DIR})
target_link_libraries(qf_recast INTERFACE ${RECAST_LIBRARY} ${DETOUR_LIBRARY})
# Detour alone: what navigation at run time needs (baking adds Recast).
add_library(qf_detour INTERFACE)
target_include_directories(qf_detour SYSTEM INTERFACE ${RECAST_INCLUDE_DIR})
target_link_libraries(qf_detour INTERFACE ${DETOUR_LIBRARY})

# Header-only libraries.
find_path(STB_INCLUDE_DIR stb_image.h PATH_SUFFIXES stb)
add_library(qf_stb INTERFACE)
target_include_directories(qf_stb SYSTEM INTERFACE ${STB_INCLUDE_DIR})
find_path(HTTPLIB_INCLUDE_DIR httplib.h)
pkg_check_modules(CPPHTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
find_path(TINYGLTF_INCLUDE_DIR tiny_gltf.h PATH_SUFFIXES tinygltf)
