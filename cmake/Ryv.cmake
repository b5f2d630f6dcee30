# Compiler settings, and the functions that put the program folder together.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)
set(CMAKE_LINK_DEPENDS_NO_SHARED ON)
set(CMAKE_INSTALL_MESSAGE NEVER)

# Rows of a table leave out the fields whose defaults they want.
add_compile_options(-Wall -Wextra -Wno-missing-field-initializers)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    # GCC 12's optimiser reports these inside std::string and std::vector, for code that is sound.
    add_compile_options(-Wno-restrict -Wno-stringop-overflow -Wno-stringop-overread -Wno-array-bounds)
endif()
if(RYV_WERROR)
    add_compile_options(-Werror)
endif()
if(RYV_SANITIZE)
    add_compile_options(-fsanitize=${RYV_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${RYV_SANITIZE})
endif()
if(RYV_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()
add_link_options(LINKER:--as-needed)

find_package(Threads REQUIRED)

# The build keeps a complete program folder here, laid out like the installed one.
set(RYV_PROGRAM_DIR ${PROJECT_BINARY_DIR}/program)

# Adds every sub-folder that has a CMakeLists.txt.
function(ryv_add_subfolders)
    file(GLOB lists CONFIGURE_DEPENDS */CMakeLists.txt)
    foreach(list IN LISTS lists)
        cmake_path(GET list PARENT_PATH folder)
        add_subdirectory(${folder})
    endforeach()
endfunction()

# ryv_layer(<target> <folder>)
# Lets the target, and whatever links it, include "<folder>/...". The source root is on no product's include path, so
# including a layer that is not linked does not compile.
function(ryv_layer target folder)
    string(MAKE_C_IDENTIFIER ${folder} name)
    set(root ${PROJECT_BINARY_DIR}/layers/${name})
    cmake_path(GET folder PARENT_PATH parent)
    file(MAKE_DIRECTORY ${root}/${parent})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
    target_include_directories(${target} PUBLIC ${root})
endfunction()

# ryv_ship_target(<target> <folder>)
# Puts a program or library into that folder of the program folder ("." for its top), from where it finds ours.
function(ryv_ship_target target folder)
    file(RELATIVE_PATH up ${RYV_PROGRAM_DIR}/${folder} ${RYV_PROGRAM_DIR})
    set_target_properties(${target} PROPERTIES
        RUNTIME_OUTPUT_DIRECTORY ${RYV_PROGRAM_DIR}/${folder}
        LIBRARY_OUTPUT_DIRECTORY ${RYV_PROGRAM_DIR}/${folder}
        INSTALL_RPATH "$ORIGIN/${up}"
        BUILD_WITH_INSTALL_RPATH ON)
    install(TARGETS ${target} DESTINATION ${folder})
    add_dependencies(program ${target})
endfunction()

# ryv_add_module(<name> [DESTINATION <folder>] SOURCES <file>... LIBS <target>...)
# A plug-in or language file, <name>.so. It exports its RYV_EXPORT functions and nothing else.
# Without a destination it is not shipped.
function(ryv_add_module name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "DESTINATION" "SOURCES;LIBS")
    add_library(${name} MODULE ${arg_SOURCES})
    target_link_libraries(${name} PRIVATE ${arg_LIBS})
    target_link_options(${name} PRIVATE LINKER:--version-script=${PROJECT_SOURCE_DIR}/cmake/module.map)
    if(NOT RYV_FUZZ)
        target_link_options(${name} PRIVATE LINKER:--no-undefined)
    endif()
    set_target_properties(${name} PROPERTIES PREFIX "")
    if(arg_DESTINATION)
        ryv_ship_target(${name} ${arg_DESTINATION})
    endif()
endfunction()

# ryv_ship(<destination> <file or folder>...)
# Copies files, and the contents of folders, into that folder of the program folder.
function(ryv_ship destination)
    foreach(source IN LISTS ARGN)
        cmake_path(ABSOLUTE_PATH source)
        if(IS_DIRECTORY ${source})
            set(base ${source})
            file(GLOB_RECURSE names CONFIGURE_DEPENDS RELATIVE ${base} ${base}/*)
            install(DIRECTORY ${source}/ DESTINATION ${destination})
        else()
            cmake_path(GET source PARENT_PATH base)
            cmake_path(GET source FILENAME names)
            install(FILES ${source} DESTINATION ${destination})
        endif()
        foreach(name IN LISTS names)
            configure_file(${base}/${name} ${RYV_PROGRAM_DIR}/${destination}/${name} COPYONLY)
        endforeach()
    endforeach()
endfunction()

add_custom_target(program COMMENT "Everything that is shipped")
