include(GoogleTest)
# The system's code (platform/, erp/ and the subsystem folders) is compiled once per module that
# carries a copy of it. Every copy lives in its own inline namespace (KW_LIB_NS) so that two
# deliverables loaded into one process never share a type name (Qt's metatype registry is global).

define_property(GLOBAL PROPERTY KW_SOURCES BRIEF_DOCS "code sources" FULL_DOCS "code sources")
define_property(GLOBAL PROPERTY KW_MODULE_SOURCES BRIEF_DOCS "per-module sources" FULL_DOCS "sources compiled only into named modules")

# kw_sources(file...) — adds sources (relative to the calling folder) to every copy of the code.
function(kw_sources)
  foreach(f IN LISTS ARGN)
    get_filename_component(abs ${f} ABSOLUTE)
    set_property(GLOBAL APPEND PROPERTY KW_SOURCES ${abs})
  endforeach()
endfunction()

# kw_module_sources(module file...) — sources only for one copy (app, pedidoext or estoqueext).
function(kw_module_sources module)
  foreach(f IN LISTS ARGN)
    get_filename_component(abs ${f} ABSOLUTE)
    set_property(GLOBAL APPEND PROPERTY KW_MODULE_SOURCES_${module} ${abs})
  endforeach()
endfunction()

function(kw_add_code_library target ns)
  get_property(srcs GLOBAL PROPERTY KW_SOURCES)
  get_property(extra GLOBAL PROPERTY KW_MODULE_SOURCES_${ns})
  # The deliverables' copies build only as dependencies of their shared libraries.
  set(exclude "")
  if(NOT ns STREQUAL "app")
    set(exclude EXCLUDE_FROM_ALL)
  endif()
  add_library(${target} STATIC ${exclude} ${srcs} ${extra})
  target_compile_definitions(${target} PUBLIC KW_LIB_NS=${ns} KW_MODULE_${ns}=1)
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-unused-parameter)
  target_link_libraries(${target} PUBLIC Qt6::Core Qt6::Gui Qt6::Widgets Qt6::PrintSupport
    PkgConfig::SQLITE3 PkgConfig::YAMLCPP PkgConfig::XLSXWRITER CURL::libcurl)
endfunction()

# kw_add_test(name source...) — a GoogleTest executable over the "app" copy, run in parallel by CTest.
function(kw_add_test name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE kwcode_app kw_userinput GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_options(${name} PRIVATE -Wall -Wextra -Wno-unused-parameter)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;KW_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()
