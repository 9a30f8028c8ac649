# tarvello_layer(<name> FOLDERS <folder>... [FILES <file>...] [USES <layer>...] [LINKS <library>...] [WIDGETS])
#
# Builds the library tarvello_<name> from folders of src/. A file of the layer may include only its own folders and
# those of the layers it uses; the build fails otherwise.
function(tarvello_layer name)
    cmake_parse_arguments(LAYER "WIDGETS" "" "FOLDERS;FILES;USES;LINKS" ${ARGN})
    set(target tarvello_${name})

    set(sources ${LAYER_FILES})
    list(TRANSFORM sources PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
    foreach(folder IN LISTS LAYER_FOLDERS)
        file(GLOB_RECURSE found CONFIGURE_DEPENDS ${folder}/*.cpp ${folder}/*.h ${folder}/*.qrc)
        list(APPEND sources ${found})
    endforeach()

    set(visible ${LAYER_FOLDERS} ${LAYER_FILES})
    foreach(used IN LISTS LAYER_USES)
        get_target_property(inherited tarvello_${used} TARVELLO_VISIBLE)
        list(APPEND visible ${inherited})
    endforeach()
    list(JOIN visible "|" pattern)

    set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${name}.checked)
    add_custom_command(
        OUTPUT ${stamp}
        COMMAND ${PROJECT_SOURCE_DIR}/cmake/check-includes ${name} "${pattern}" ${sources}
        COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
        DEPENDS ${sources}
        COMMENT "Checking the includes of the ${name} layer"
        VERBATIM)
    add_custom_target(${target}_includes ALL DEPENDS ${stamp})

    add_library(${target} STATIC ${sources})
    list(TRANSFORM LAYER_USES PREPEND tarvello_)
    target_link_libraries(${target} PUBLIC ${LAYER_USES} ${LAYER_LINKS})
    target_include_directories(${target} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
    set_target_properties(${target} PROPERTIES TARVELLO_VISIBLE "${visible}")
    if(LAYER_WIDGETS)
        set_target_properties(${target} PROPERTIES AUTOMOC ON AUTORCC ON)
        tarvello_precompile(${target} ${TARVELLO_WIDGET_HEADERS})
    else()
        tarvello_precompile(${target} ${TARVELLO_CORE_HEADERS})
    endif()
endfunction()
