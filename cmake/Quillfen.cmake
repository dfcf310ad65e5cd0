# Build helpers shared by every module of the project.
#
# qf_module(NAME DIRS <dirs...> [SKIP <dirs...>] [DEPS <targets...>] [PRIVATE <targets...>] [ENGINE|GAME] [NO_UNITY])
#   A static library built from every .cpp under <dirs> (recursively) but those
#   under <SKIP> (nested folders of a module of their own), with the repository
#   root on the include path. Modules list the modules they use. A module is
#   compiled in unity batches unless NO_UNITY says its code runs faster apart.
#   ENGINE and GAME modules are gathered into the `engine` and `game` libraries.
#   Every module is also recorded for qf_write_module_graph. A backend file
#   `name_web.cpp` is the browser build's twin of `name.cpp`: each build
#   compiles one of the two (a `_web.cpp` without a twin only in the browser).
#
# qf_write_module_graph(FILE <path> GAME_FOLDERS <folders...>)
#   Writes every module (name, folders, public and private uses) and the game
#   folders as JSON, for the module boundary check (scripts/check_modules.py).
#
# qf_target_build(TARGET [UNITY])
#   The project's compile settings for one target: its warnings and, for UNITY
#   targets (the modules), unity batches of QF_UNITY_BATCH sources. Tests and
#   benchmarks are not batched: each of their files is a small program of its
#   own (its own cases, constants and helpers in an anonymous namespace); they
#   share one precompiled GoogleTest header instead.
#
# qf_tests(NAME DIR <dir> LIBS <targets...>)
#   One GoogleTest executable from the .cpp files directly under <dir>; each
#   test is registered with CTest.
#
# qf_bench(NAME SOURCES <files...> LIBS <targets...>)
#   One Google Benchmark executable, and its smoke run in ctest (BenchmarkSmoke.NAME).

function(qf_target_build target)
  cmake_parse_arguments(B "UNITY" "" "" ${ARGN})
  target_compile_options(${target} PRIVATE ${QF_WARNINGS})
  if(B_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ${QF_UNITY} UNITY_BUILD_BATCH_SIZE ${QF_UNITY_BATCH})
  endif()
endfunction()

# The precompiled header every test executable reuses: GoogleTest, GoogleMock
# and the standard headers most tests include. Its flags are the tests' own.
function(qf_test_pch)
  if(TARGET qf_test_pch)
    return()
  endif()
  file(WRITE ${PROJECT_BINARY_DIR}/qf_test_pch.cpp "// The precompiled header of the tests is built with this file.\n")
  add_library(qf_test_pch OBJECT ${PROJECT_BINARY_DIR}/qf_test_pch.cpp)
  target_link_libraries(qf_test_pch PRIVATE GTest::gtest GTest::gmock)
  target_compile_options(qf_test_pch PRIVATE ${QF_WARNINGS})
  target_compile_definitions(qf_test_pch PRIVATE QF_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  target_precompile_headers(qf_test_pch PRIVATE <gtest/gtest.h> <gmock/gmock.h>
    <algorithm> <filesystem> <functional> <map> <memory> <string> <vector>)
endfunction()

function(qf_module name)
  cmake_parse_arguments(M "ENGINE;GAME;NO_UNITY" "" "DIRS;SKIP;DEPS;PRIVATE" ${ARGN})
  set(sources)
  foreach(dir ${M_DIRS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/${dir}/*.cpp")
    list(APPEND sources ${found})
  endforeach()
  foreach(dir ${M_SKIP})
    list(FILTER sources EXCLUDE REGEX "^${PROJECT_SOURCE_DIR}/${dir}/")
  endforeach()
  qf_platform_sources(sources)
  if(NOT sources)  # a folder with no code yet is skipped
    return()
  endif()
  set_property(GLOBAL APPEND PROPERTY QF_MODULES ${name})
  set_property(GLOBAL PROPERTY QF_MODULE_${name}_DIRS ${M_DIRS})
  set_property(GLOBAL PROPERTY QF_MODULE_${name}_DEPS ${M_DEPS})
  set_property(GLOBAL PROPERTY QF_MODULE_${name}_PRIVATE ${M_PRIVATE})
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${M_DEPS} PRIVATE ${M_PRIVATE})
  if(M_NO_UNITY)
    qf_target_build(${name})
  else()
    qf_target_build(${name} UNITY)
  endif()
  if(M_ENGINE)
    set_property(GLOBAL APPEND PROPERTY QF_ENGINE_MODULES ${name})
  elseif(M_GAME)
    set_property(GLOBAL APPEND PROPERTY QF_GAME_MODULES ${name})
  endif()
endfunction()

# Keeps the files of `list` this build compiles: in the browser a `_web.cpp`
# file stands in for its twin; elsewhere `_web.cpp` files are left out.
function(qf_platform_sources list)
  set(kept)
  foreach(file ${${list}})
    if(file MATCHES "_web\\.cpp$")
      if(EMSCRIPTEN)
        list(APPEND kept ${file})
      endif()
      continue()
    endif()
    string(REGEX REPLACE "\\.cpp$" "_web.cpp" twin ${file})
    if(EMSCRIPTEN AND EXISTS ${twin})
      continue()
    endif()
    list(APPEND kept ${file})
  endforeach()
  set(${list} ${kept} PARENT_SCOPE)
endfunction()

# A JSON array of strings.
function(qf_json_list out)
  set(items)
  foreach(item ${ARGN})
    list(APPEND items "\"${item}\"")
  endforeach()
  list(JOIN items ", " joined)
  set(${out} "[${joined}]" PARENT_SCOPE)
endfunction()

function(qf_write_module_graph)
  cmake_parse_arguments(G "" "FILE" "GAME_FOLDERS" ${ARGN})
  get_property(modules GLOBAL PROPERTY QF_MODULES)
  set(entries)
  foreach(name ${modules})
    set(json "    {\"name\": \"${name}\"")
    foreach(field DIRS DEPS PRIVATE)
      get_property(values GLOBAL PROPERTY QF_MODULE_${name}_${field})
      qf_json_list(array ${values})
      string(TOLOWER ${field} key)
      string(APPEND json ", \"${key}\": ${array}")
    endforeach()
    list(APPEND entries "${json}}")
  endforeach()
  list(JOIN entries ",\n" body)
  qf_json_list(game ${G_GAME_FOLDERS})
  file(CONFIGURE OUTPUT ${G_FILE} CONTENT "{\n  \"game_folders\": ${game},\n  \"modules\": [\n${body}\n  ]\n}\n" @ONLY)
endfunction()

function(qf_tests name)
  cmake_parse_arguments(T "" "DIR" "LIBS;SOURCES" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/${T_DIR}/*.cpp")
  if(NOT sources AND NOT T_SOURCES)  # a folder with no tests yet is skipped
    return()
  endif()
  add_executable(${name} ${sources} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  qf_target_build(${name})
  target_compile_definitions(${name} PRIVATE QF_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  if(QF_PCH)
    qf_test_pch()
    target_precompile_headers(${name} REUSE_FROM qf_test_pch)
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy")
endfunction()

function(qf_bench name)
  cmake_parse_arguments(B "" "" "LIBS;SOURCES" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark)
  qf_target_build(${name})
  target_compile_definitions(${name} PRIVATE QF_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  # The test command's smoke run: every benchmark runs to its end, each for a moment.
  if(QF_TESTS)
    add_test(NAME BenchmarkSmoke.${name} COMMAND ${name} --benchmark_min_time=0.01)
    # A benchmark that reports an error (SkipWithError) fails it as well as one that aborts.
    set_tests_properties(BenchmarkSmoke.${name} PROPERTIES ENVIRONMENT "QF_BENCH_SMOKE=1" TIMEOUT 300
                         FAIL_REGULAR_EXPRESSION "ERROR OCCURRED")
  endif()
endfunction()
