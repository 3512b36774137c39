# cmake -DPACKAGE=<debian package> -DLIBRARY=<path in the package> -DOUTPUT=<file> -DDEB_DIR=<cache> -P FetchCore.cmake
file(MAKE_DIRECTORY ${DEB_DIR})
file(GLOB debs ${DEB_DIR}/${PACKAGE}_*.deb)
if(NOT debs)
    execute_process(COMMAND apt-get download ${PACKAGE}
        WORKING_DIRECTORY ${DEB_DIR}
        RESULT_VARIABLE result
        OUTPUT_VARIABLE output
        ERROR_VARIABLE output)
    file(GLOB debs ${DEB_DIR}/${PACKAGE}_*.deb)
    if(NOT result EQUAL 0 OR NOT debs)
        message(FATAL_ERROR "Could not fetch the built-in core package ${PACKAGE} with 'apt-get download' "
            "(exit ${result}):\n${output}\nCheck the network and the apt sources (apt-get update), or place "
            "the package's .deb in ${DEB_DIR}.")
    endif()
endif()
list(GET debs 0 deb)

set(root ${DEB_DIR}/${PACKAGE}-root)
file(REMOVE_RECURSE ${root})
execute_process(COMMAND dpkg-deb -x ${deb} ${root} RESULT_VARIABLE result ERROR_VARIABLE output)
if(NOT result EQUAL 0 OR NOT EXISTS ${root}/${LIBRARY})
    message(FATAL_ERROR "Could not unpack ${LIBRARY} from ${deb} with 'dpkg-deb -x': ${output}")
endif()
file(COPY_FILE ${root}/${LIBRARY} ${OUTPUT})
