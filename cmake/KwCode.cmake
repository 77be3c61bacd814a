include(GoogleTest)
# The system's code is compiled once per module that carries a copy of it: "app" (tools, host, tests,
# benchmarks) and each deliverable. Every copy lives in its own inline namespace (KW_LIB_NS) so that
# two deliverables loaded into one process never share a type name (Qt's metatype registry is global).
#
# Each copy is made of layers, one static library each, every layer seeing only the layers below it:
#
#   startup   the start-up that ties the rest together (library load, DBSync, LibExit)
#     ├── system    framework and the subsystems (orders, bank slips, ...) over the shell
#     │     └── shell   the routines every screen calls, the data module, the application object
#     └── erp       the ERP database stand-in (in a deliverable: only its in-process server)
#   platform  form runtime, datasets, grid, text: knows no business and no ERP
#
# A layer's sources are compiled against an include root of its own in the build tree that holds
# only the folders it may use, so an include of a layer above is simply not found.

# Folders of each layer, and the layers each one uses directly (what those use, it sees too).
set(KW_LAYERS platform erp shell system startup)
set(KW_LAYER_FOLDERS_platform platform)
set(KW_LAYER_FOLDERS_erp erp)
set(KW_LAYER_FOLDERS_shell shell)
set(KW_LAYER_FOLDERS_system framework services orders release loadlists certificates stockquery bankslips forms)
set(KW_LAYER_FOLDERS_startup startup)
set(KW_LAYER_USES_platform "")
set(KW_LAYER_USES_erp platform)
set(KW_LAYER_USES_shell platform)
set(KW_LAYER_USES_system shell)
set(KW_LAYER_USES_startup system erp)

# The include root of each layer: links to its own folders only (made at configure time).
foreach(layer IN LISTS KW_LAYERS)
  set(root ${CMAKE_BINARY_DIR}/layers/${layer})
  file(MAKE_DIRECTORY ${root})
  foreach(folder IN LISTS KW_LAYER_FOLDERS_${layer})
    file(REMOVE ${root}/${folder})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  endforeach()
endforeach()

# kw_layer_of(var [dir]) — the layer of a source folder (default: the calling folder).
function(kw_layer_of var)
  set(dir ${CMAKE_CURRENT_SOURCE_DIR})
  if(ARGC GREATER 1)
    set(dir ${ARGV1})
  endif()
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${dir})
  string(REGEX REPLACE "/.*" "" top "${rel}")
  foreach(layer IN LISTS KW_LAYERS)
    if(top IN_LIST KW_LAYER_FOLDERS_${layer})
      set(${var} ${layer} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "Folder '${rel}' belongs to no layer: add it to a layer in cmake/KwCode.cmake")
endfunction()

function(kw_add_sources property)
  kw_layer_of(layer)
  foreach(f IN LISTS ARGN)
    get_filename_component(abs ${f} ABSOLUTE)
    set_property(GLOBAL APPEND PROPERTY ${property}_${layer} ${abs})
  endforeach()
endfunction()

# kw_sources(file...) — adds sources (relative to the calling folder, or absolute for generated
# ones) to every copy of the calling folder's layer.
function(kw_sources)
  kw_add_sources(KW_SOURCES ${ARGN})
endfunction()

# kw_module_sources(module file...) — sources only for one copy (app, pedidoext or estoqueext).
function(kw_module_sources module)
  kw_add_sources(KW_MODULE_SOURCES_${module} ${ARGN})
endfunction()

# kw_include_root(dir) — a further include root (e.g. generated headers) for the calling folder's layer.
function(kw_include_root dir)
  kw_layer_of(layer)
  set_property(GLOBAL APPEND PROPERTY KW_INCLUDE_ROOTS_${layer} ${dir})
endfunction()

# kw_add_code_library(target ns) — the copy "ns" of the code: one library per layer
# (kw<layer>_<ns>) and the INTERFACE library <target> that carries them all.
function(kw_add_code_library target ns)
  # The deliverables' copies build only as dependencies of their shared libraries.
  set(exclude "")
  if(NOT ns STREQUAL "app")
    set(exclude EXCLUDE_FROM_ALL)
  endif()
  foreach(layer IN LISTS KW_LAYERS)
    get_property(srcs GLOBAL PROPERTY KW_SOURCES_${layer})
    get_property(extra GLOBAL PROPERTY KW_MODULE_SOURCES_${ns}_${layer})
    get_property(roots GLOBAL PROPERTY KW_INCLUDE_ROOTS_${layer})
    set(lib kw${layer}_${ns})
    add_library(${lib} STATIC ${exclude} ${srcs} ${extra})
    target_include_directories(${lib} PUBLIC ${CMAKE_BINARY_DIR}/layers/${layer} ${roots})
    target_compile_options(${lib} PRIVATE -Wall -Wextra -Wpedantic -Wno-unused-parameter)
    # moc needs the headers only, not the layers below built: every layer compiles at once.
    set_target_properties(${lib} PROPERTIES AUTOGEN_ORIGIN_DEPENDS OFF)
    foreach(used IN LISTS KW_LAYER_USES_${layer})
      target_link_libraries(${lib} PUBLIC kw${used}_${ns})
    endforeach()
    if(layer STREQUAL "platform")
      target_compile_definitions(${lib} PUBLIC KW_LIB_NS=${ns} KW_MODULE_${ns}=1)
      target_link_libraries(${lib} PUBLIC Qt6::Core Qt6::Gui Qt6::Widgets Qt6::PrintSupport
        PkgConfig::SQLITE3 PkgConfig::YAMLCPP PkgConfig::XLSXWRITER CURL::libcurl)
    endif()
  endforeach()
  add_library(${target} INTERFACE)
  target_link_libraries(${target} INTERFACE kwstartup_${ns})
  # The tools, the host, the tests and the benchmarks stand outside the layers and see every folder.
  if(ns STREQUAL "app")
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
  endif()
endfunction()

# kw_add_test(name source...) — a GoogleTest executable over the "app" copy, run in parallel by CTest.
function(kw_add_test name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE kwcode_app kw_userinput kw_testsupport GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_options(${name} PRIVATE -Wall -Wextra -Wno-unused-parameter)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;KW_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()

# A test that runs the host stand-in over the built libraries (tests/support/ErpHostRun.h): it is
# built after them and knows where they are and where to leave its pictures.
function(kw_add_host_test name)
  kw_add_test(${name} ${ARGN})
  add_dependencies(${name} pedidoext estoqueext erp-host)
  target_compile_definitions(${name} PRIVATE
    KW_PEDIDOEXT_PATH="$<TARGET_FILE:pedidoext>"
    KW_ESTOQUEEXT_PATH="$<TARGET_FILE:estoqueext>"
    KW_ERP_HOST_PATH="$<TARGET_FILE:erp-host>"
    KW_TEST_OUTPUT_DIR="${CMAKE_CURRENT_BINARY_DIR}")
endfunction()
