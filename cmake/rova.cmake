# Shared settings of the project's libraries, programs and tests.

function(rova_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-missing-field-initializers)
endfunction()

# Precompiled Qt and standard headers, shared by every target that asks.
set(ROVA_PCH_HEADERS
    <QtCore/QString>
    <QtCore/QByteArray>
    <QtCore/QList>
    <QtCore/QVariant>
    <QtCore/QDir>
    <QtCore/QFileInfo>
    <algorithm>
    <cstdint>
    <functional>
    <map>
    <memory>
    <optional>
    <stdexcept>
    <string>
    <vector>)

function(rova_pch target)
  target_precompile_headers(${target} PRIVATE ${ROVA_PCH_HEADERS})
  if(CCACHE_PROGRAM AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -fpch-preprocess)
  endif()
endfunction()

# One library per source folder: every .cpp below the folder belongs to it.
function(rova_add_library name folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${folder}/*.cpp ${folder}/*.h ${folder}/*.qrc)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  rova_warnings(${name})
  rova_pch(${name})
endfunction()

# One test program per library folder of tests/, run by ctest test by test.
function(rova_add_tests name folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp ${folder}/*.h)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARGN} rova_test_support GTest::gtest GTest::gmock)
  rova_warnings(${name})
  rova_pch(${name})
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
