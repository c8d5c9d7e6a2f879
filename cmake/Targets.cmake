# How the project's targets are declared. Each is made of every source file below its folder.

set(ORVEL_INSTALL_LIBDIR ${CMAKE_INSTALL_LIBDIR}/orvel)
file(RELATIVE_PATH libraries_from_programs /${CMAKE_INSTALL_BINDIR} /${ORVEL_INSTALL_LIBDIR})
set(CMAKE_INSTALL_RPATH $ORIGIN $ORIGIN/${libraries_from_programs})

# orvel_precompile(<name> HEADERS <header>... LINKS <target>...)
# Declares a precompiled header that many targets share.
function(orvel_precompile name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "HEADERS;LINKS")
    file(CONFIGURE OUTPUT ${name}.cpp CONTENT "")
    add_library(${name} OBJECT ${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp)
    target_link_libraries(${name} PRIVATE ${arg_LINKS})
    target_precompile_headers(${name} PRIVATE ${arg_HEADERS})
endfunction()

set(ORVEL_CORE_HEADERS
    <algorithm> <functional> <map> <memory> <optional> <set> <unordered_map> <unordered_set> <variant> <vector>
    <QByteArray> <QHash> <QObject> <QString> <QStringList> <QUrl> <QUuid> <QVariant>)
set(ORVEL_WIDGET_HEADERS
    ${ORVEL_CORE_HEADERS} <QApplication> <QBoxLayout> <QDialog> <QLabel> <QLineEdit> <QMenu> <QMouseEvent>
    <QPainter> <QPushButton> <QStyledItemDelegate> <QTableView> <QWidget>)
orvel_precompile(CoreHeaders HEADERS ${ORVEL_CORE_HEADERS} LINKS Qt6::Core)
orvel_precompile(WidgetHeaders HEADERS ${ORVEL_WIDGET_HEADERS} LINKS Qt6::Widgets)

# The layers, from the ground up, as docs/architecture.md draws them. Each target names its layer where it is
# declared, and links only targets of its own layer or of one below. Those of platform/ end with the toolkit; values,
# model and store are the layers of Persistence below its contexts.
set(ORVEL_LAYERS base values model store persistence toolkit data controls views panes screens shell programs)
set(ORVEL_TOP_PLATFORM_LAYER toolkit)

# Fails unless <layer> is one of the layers, and one of platform/ for a target there.
function(orvel_check_layer name layer)
    if(NOT layer IN_LIST ORVEL_LAYERS)
        message(FATAL_ERROR "${name} names no layer of: ${ORVEL_LAYERS}")
    endif()
    list(FIND ORVEL_LAYERS ${layer} rank)
    list(FIND ORVEL_LAYERS ${ORVEL_TOP_PLATFORM_LAYER} top_platform_rank)
    set(platform_folder ${PROJECT_SOURCE_DIR}/platform)
    cmake_path(IS_PREFIX platform_folder ${CMAKE_CURRENT_SOURCE_DIR} NORMALIZE in_platform)
    if(in_platform AND rank GREATER top_platform_rank)
        message(FATAL_ERROR "${name} is in platform/, so its layer is ${ORVEL_TOP_PLATFORM_LAYER} or below")
    endif()
endfunction()

# Qt's names that bring widgets. A library of the project brings them when it is declared WIDGETS.
set(ORVEL_WIDGET_LINKS Qt6::Widgets Qt::Widgets)

# Fails unless <name> may link <link>: a target of the project in its own layer or one below, which brings no
# widgets into a library without them. Other names with :: are Qt's and the system's, and stand below every layer.
function(orvel_check_link name link)
    get_target_property(layer ${name} ORVEL_LAYER)
    get_target_property(widgets ${name} ORVEL_WIDGETS)
    get_target_property(type ${name} TYPE)
    set(link_widgets FALSE)
    if(link IN_LIST ORVEL_WIDGET_LINKS)
        set(link_widgets TRUE)
    elseif(TARGET ${link})
        get_target_property(link_layer ${link} ORVEL_LAYER)
        get_target_property(link_widgets ${link} ORVEL_WIDGETS)
        list(FIND ORVEL_LAYERS ${layer} own_rank)
        list(FIND ORVEL_LAYERS "${link_layer}" link_rank)
        if(link_layer AND link_rank GREATER own_rank)
            message(FATAL_ERROR
                "${name} of layer ${layer} cannot link ${link} of layer ${link_layer}: links point down")
        endif()
    elseif(NOT link MATCHES "::")
        message(FATAL_ERROR "${name} cannot link ${link}, which is no target")
    endif()
    if(link_widgets AND NOT widgets AND type STREQUAL SHARED_LIBRARY)
        message(FATAL_ERROR "${name} is a library without widgets, so it cannot link ${link}, which brings them")
    endif()
endfunction()

# Checks what every target of the project links, however the link was made, once all targets are declared.
function(orvel_check_links)
    set(folders ${PROJECT_SOURCE_DIR})
    while(folders)
        list(POP_FRONT folders folder)
        get_directory_property(subfolders DIRECTORY ${folder} SUBDIRECTORIES)
        get_directory_property(targets DIRECTORY ${folder} BUILDSYSTEM_TARGETS)
        list(APPEND folders ${subfolders})
        foreach(name IN LISTS targets)
            get_target_property(layer ${name} ORVEL_LAYER)
            if(NOT layer)
                continue()
            endif()
            get_target_property(links ${name} LINK_LIBRARIES)
            get_target_property(interface_links ${name} INTERFACE_LINK_LIBRARIES)
            # A link made in another folder than its target's is marked with ::@; a static library's private links
            # reach its users as $<LINK_ONLY:…>.
            list(TRANSFORM interface_links REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1")
            list(FILTER links EXCLUDE REGEX "^::@|NOTFOUND$")
            list(FILTER interface_links EXCLUDE REGEX "^::@|NOTFOUND$")
            foreach(link IN LISTS links interface_links)
                orvel_check_link(${name} ${link})
            endforeach()
        endforeach()
    endwhile()
endfunction()

# What libraries, programs and tests have in common. Takes the arguments of orvel_library().
function(orvel_configure_target name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "WIDGETS" "PRECOMPILED;LAYER" "LINKS;PRIVATE_LINKS")
    orvel_check_layer(${name} "${arg_LAYER}")
    set_target_properties(${name} PROPERTIES ORVEL_LAYER ${arg_LAYER} ORVEL_WIDGETS "${arg_WIDGETS}")

    # The headers too, so that moc finds every class that declares signals. A folder below that declares targets of
    # its own keeps its files.
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp *.h)
    file(GLOB_RECURSE own_lists CONFIGURE_DEPENDS */CMakeLists.txt)
    foreach(lists IN LISTS own_lists)
        cmake_path(GET lists PARENT_PATH folder)
        foreach(source IN LISTS sources)
            cmake_path(IS_PREFIX folder ${source} inside)
            if(inside)
                list(REMOVE_ITEM sources ${source})
            endif()
        endforeach()
    endforeach()
    target_sources(${name} PRIVATE ${sources})
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
    target_link_libraries(${name} PUBLIC Qt6::Core ${arg_LINKS} PRIVATE ${arg_PRIVATE_LINKS})
    set(headers CoreHeaders)
    if(arg_WIDGETS)
        target_link_libraries(${name} PUBLIC Qt6::Widgets)
        set(headers WidgetHeaders)
    endif()
    if(arg_PRECOMPILED)
        set(headers ${arg_PRECOMPILED})
    endif()
    target_precompile_headers(${name} REUSE_FROM ${headers})
endfunction()

# orvel_library(<name> LAYER <layer> [WIDGETS] [INCLUDE_AS <path>] [LINKS <target>...] [PRIVATE_LINKS <target>...])
# A shared library whose headers are included as <name/Header.h>, or as <path/Header.h> for a library in a folder of
# another, whose path names that folder from the other's: <Persistence/values/Header.h>. Its include root holds only
# a link of that name to its folder, so a target sees the headers of the libraries it links and of no others.
function(orvel_library name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "INCLUDE_AS" "")
    if(NOT arg_INCLUDE_AS)
        set(arg_INCLUDE_AS ${name})
    endif()
    add_library(${name} SHARED)
    orvel_configure_target(${name} ${arg_UNPARSED_ARGUMENTS})
    set(include_root ${CMAKE_CURRENT_BINARY_DIR}/include)
    cmake_path(GET arg_INCLUDE_AS PARENT_PATH parent)
    file(MAKE_DIRECTORY ${include_root}/${parent})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${include_root}/${arg_INCLUDE_AS} SYMBOLIC)
    target_include_directories(${name} PUBLIC ${include_root})
    set_target_properties(${name} PROPERTIES DEFINE_SYMBOL "")
    install(TARGETS ${name} LIBRARY DESTINATION ${ORVEL_INSTALL_LIBDIR})
endfunction()

# orvel_program(<name> [LAYER <layer>] [WIDGETS] [LINKS <target>...])
# A program stands in the top layer unless it names another.
function(orvel_program name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "LAYER" "")
    if(NOT arg_LAYER)
        list(GET ORVEL_LAYERS -1 arg_LAYER)
    endif()
    add_executable(${name})
    orvel_configure_target(${name} LAYER ${arg_LAYER} ${arg_UNPARSED_ARGUMENTS})
endfunction()

# orvel_resources(<name>)
# Compiles the files in the folder resources/ into the target, as :/<name>/<file>.
function(orvel_resources name)
    file(GLOB_RECURSE files CONFIGURE_DEPENDS resources/*)
    qt_add_resources(${name} ${name}Resources PREFIX /${name} BASE resources FILES ${files})
endfunction()
