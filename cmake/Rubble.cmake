# Build helpers shared by every folder: one static library per source folder,
# one test program per test folder, one benchmark program per file in bench/.

# -Winvalid-pch: a target whose flags do not match its precompiled set would quietly parse it again.
add_compile_options(-Wall -Wextra -Winvalid-pch)
# In a batch every source is an included file, where GCC warns of any type that holds a file-local one
# (a coroutine's frame, a test case of a file-local fixture).
if(RUBBLE_UNITY)
  add_compile_options(-Wno-subobject-linkage)
endif()
if(RUBBLE_WERROR)
  add_compile_options(-Werror)
endif()

if(RUBBLE_SANITIZE STREQUAL "address-undefined")
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
elseif(RUBBLE_SANITIZE STREQUAL "thread")
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
elseif(NOT RUBBLE_SANITIZE STREQUAL "")
  message(FATAL_ERROR "Unknown RUBBLE_SANITIZE value '${RUBBLE_SANITIZE}'")
endif()

# Precompiled headers: each set is compiled once, by a target of its own, and reused by every target of
# its kind (cmake/pch/): the standard set by the engine, the game, the programs and the tools, the kit's
# set (with the JSON library) by the kit, the test set (with GoogleTest) by the tests. A reusing target
# must be compiled with the same definitions, so each set's target links what defines them.
function(rubble_pch_set target header)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  add_library(${target} STATIC "${PROJECT_SOURCE_DIR}/cmake/pch/Empty.cpp")
  target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  target_precompile_headers(${target} PRIVATE "${PROJECT_SOURCE_DIR}/cmake/pch/${header}")
endfunction()

# The precompiled set a target of a folder reuses: the kit's below kit/, else the standard one.
function(rubble_use_pch target)
  file(RELATIVE_PATH folder "${PROJECT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}")
  if(folder MATCHES "^kit(/|$)")
    target_precompile_headers(${target} REUSE_FROM rubble_pch_kit)
  else()
    target_precompile_headers(${target} REUSE_FROM rubble_pch_standard)
  endif()
endfunction()

# Adds every folder below the current one that has a CMakeLists.txt, looking
# through folders that have none (kit/ads holds only subfolders).
function(rubble_add_subfolders)
  rubble_add_folders_below("${CMAKE_CURRENT_SOURCE_DIR}")
endfunction()

function(rubble_add_folders_below dir)
  file(GLOB children LIST_DIRECTORIES true CONFIGURE_DEPENDS "${dir}/*")
  foreach(child IN LISTS children)
    if(IS_DIRECTORY "${child}")
      if(EXISTS "${child}/CMakeLists.txt")
        add_subdirectory("${child}")
      else()
        rubble_add_folders_below("${child}")
      endif()
    endif()
  endforeach()
endfunction()

# rubble_library(target DEPS ...): a static library of the folder's sources.
function(rubble_library target)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}")
  target_link_libraries(${target} PUBLIC ${ARG_DEPS} fmt::fmt)
  rubble_use_pch(${target})
endfunction()

# GCC 12 reports bounds, overflows and overlaps inside the standard library's inlined string code once
# the test headers are precompiled (the same files are clean without the precompiled set): false alarms of
# its middle end, off in tests.
function(rubble_test_warnings target)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-array-bounds -Wno-stringop-overflow -Wno-restrict)
  endif()
endfunction()

# rubble_test(target DEPS ... [LABELS ...] [EXCLUDE file ...]): a GoogleTest program of the folder's
# sources, less the excluded ones (a fixture library of the folder's own, say).
function(rubble_test target)
  cmake_parse_arguments(ARG "" "" "DEPS;LABELS;EXCLUDE" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  foreach(excluded IN LISTS ARG_EXCLUDE)
    list(REMOVE_ITEM sources "${CMAKE_CURRENT_SOURCE_DIR}/${excluded}")
  endforeach()
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} rubble_test_support GTest::gtest GTest::gmock GTest::gtest_main)
  target_precompile_headers(${target} REUSE_FROM rubble_pch_test)
  rubble_test_warnings(${target})
  set(properties ENVIRONMENT "RUBBLE_ASSETS=${PROJECT_SOURCE_DIR}/assets")
  if(ARG_LABELS)
    list(APPEND properties LABELS "${ARG_LABELS}")
  endif()
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}" PROPERTIES ${properties})
  # The ThreadSanitizer run builds only the programs that hold thread tests.
  if("thread" IN_LIST ARG_LABELS)
    if(NOT TARGET rubble_thread_tests)
      add_custom_target(rubble_thread_tests)
    endif()
    add_dependencies(rubble_thread_tests ${target})
  endif()
endfunction()

# rubble_bench(target SOURCE file DEPS ...): one Google Benchmark program.
function(rubble_bench target)
  cmake_parse_arguments(ARG "" "SOURCE" "DEPS" ${ARGN})
  add_executable(${target} ${ARG_SOURCE})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
  rubble_use_pch(${target})
  # A benchmark finds the game's assets beside itself, as the program does.
  file(CREATE_LINK "${PROJECT_SOURCE_DIR}/assets" "${CMAKE_CURRENT_BINARY_DIR}/assets" SYMBOLIC)
endfunction()
