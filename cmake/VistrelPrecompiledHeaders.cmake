# Precompiled headers by family: the first target of a family compiles the header, the others reuse its .gch. A
# family's targets must share their compile flags (a .gch built with -fPIC is refused by a -fPIE unit), so libraries
# and programs are separate families. The headers are named through the include path rather than by absolute path so
# that ccache, which hashes the generated cmake_pch.hxx, hits across clones in other folders.
set(VISTREL_PCH_DIR ${CMAKE_CURRENT_LIST_DIR}/pch)

function(vistrel_precompile_headers target family)
    if(NOT VISTREL_PRECOMPILED_HEADERS)
        return()
    endif()
    target_include_directories(${target} PRIVATE ${VISTREL_PCH_DIR})
    # ccache finds the .gch a unit uses only in the preprocessor's output.
    target_compile_options(${target} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:-fpch-preprocess>)
    get_property(owner GLOBAL PROPERTY VISTREL_PCH_OWNER_${family})
    if(owner)
        target_precompile_headers(${target} REUSE_FROM ${owner})
        return()
    endif()
    set_property(GLOBAL PROPERTY VISTREL_PCH_OWNER_${family} ${target})
    set(headers "")
    foreach(header ${ARGN})
        list(APPEND headers "$<$<COMPILE_LANGUAGE:CXX>:<${header}$<ANGLE-R>>")
    endforeach()
    target_precompile_headers(${target} PRIVATE ${headers})
endfunction()
