# Precompiled headers by family. Each family's header is compiled once, in a small target of its own that links only
# the Qt modules the header needs: gcc uses a .gch only in a unit that defines every macro the .gch was made with, so
# the maker carries the fewest definitions, and the members, which link more, reuse it. Libraries and programs, full
# and reduced debug information, are separate families as their flags differ. The headers are named through the
# include path rather than by absolute path so that ccache, which hashes the generated cmake_pch.hxx, hits across
# clones in other folders.
set(VISTREL_PCH_DIR ${CMAKE_CURRENT_LIST_DIR}/pch)

function(vistrel_add_precompiled_header_family family qt_module test_headers)
    if(NOT VISTREL_PRECOMPILED_HEADERS)
        return()
    endif()
    set(maker vistrel_pch_${family})
    add_library(${maker} OBJECT ${VISTREL_PCH_DIR}/PchMaker.cpp)
    set_target_properties(${maker} PROPERTIES AUTOMOC OFF POSITION_INDEPENDENT_CODE ON)
    target_link_libraries(${maker} PRIVATE ${qt_module})
    target_include_directories(${maker} PRIVATE ${VISTREL_PCH_DIR})
    if(test_headers)
        # Qt Test's headers without its module: linking it would define what not every test defines.
        target_include_directories(${maker} PRIVATE $<TARGET_PROPERTY:Qt6::Test,INTERFACE_INCLUDE_DIRECTORIES>)
        target_compile_options(${maker} PRIVATE $<$<CONFIG:Debug,RelWithDebInfo>:-g1>)
        # What Qt6::Test defines for every test (all are made in tests/), as Qt Test's headers test them.
        target_compile_definitions(${maker} PRIVATE QT_TESTLIB_LIB
            QT_TESTCASE_BUILDDIR="${PROJECT_BINARY_DIR}/tests" QT_TESTCASE_SOURCEDIR="${PROJECT_SOURCE_DIR}/tests")
    endif()
    target_compile_options(${maker} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:-fpch-preprocess>)
    set(headers "")
    foreach(header ${ARGN})
        list(APPEND headers "$<$<COMPILE_LANGUAGE:CXX>:<${header}$<ANGLE-R>>")
    endforeach()
    target_precompile_headers(${maker} PRIVATE ${headers})
endfunction()

function(vistrel_precompile_headers target family)
    if(NOT VISTREL_PRECOMPILED_HEADERS)
        return()
    endif()
    target_include_directories(${target} PRIVATE ${VISTREL_PCH_DIR})
    # ccache finds the .gch a unit uses only in the preprocessor's output.
    target_compile_options(${target} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:-fpch-preprocess>)
    target_precompile_headers(${target} REUSE_FROM vistrel_pch_${family})
    # A shared library's own <target>_EXPORTS definition would keep every other library off the family's .gch.
    set_target_properties(${target} PROPERTIES DEFINE_SYMBOL "")
    # Units that include no Qt header gain nothing from it, and Qt's keyword macros (emit, signals) would reach them.
    get_target_property(sources ${target} SOURCES)
    foreach(source ${sources})
        if(source MATCHES "\\.cpp$")
            file(STRINGS ${source} qt_includes REGEX "^#include <Q" LIMIT_COUNT 1)
            if(NOT qt_includes)
                set_source_files_properties(${source} TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
            endif()
        endif()
    endforeach()
endfunction()

vistrel_add_precompiled_header_family(core-library Qt6::Core FALSE QtCorePch.h)
vistrel_add_precompiled_header_family(widgets-library Qt6::Widgets FALSE QtWidgetsPch.h)
vistrel_add_precompiled_header_family(core-test Qt6::Core TRUE QtCorePch.h QtTestPch.h)
vistrel_add_precompiled_header_family(widgets-test Qt6::Widgets TRUE QtWidgetsPch.h QtTestPch.h)
