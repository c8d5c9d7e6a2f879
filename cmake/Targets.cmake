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

# What libraries, programs and tests have in common. Takes the arguments of orvel_library().
function(orvel_configure_target name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "WIDGETS" "PRECOMPILED" "LINKS;PRIVATE_LINKS")
    foreach(link IN LISTS arg_LINKS arg_PRIVATE_LINKS)
        if(NOT TARGET ${link})
            message(FATAL_ERROR "${name} cannot link ${link}: links point only at what is declared earlier")
        endif()
    endforeach()

    file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp)
    target_sources(${name} PRIVATE ${sources})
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

# orvel_library(<name> [WIDGETS] [LINKS <target>...] [PRIVATE_LINKS <target>...])
# A shared library whose headers are included as <name/Header.h>.
function(orvel_library name)
    add_library(${name} SHARED)
    orvel_configure_target(${name} ${ARGN})
    cmake_path(GET CMAKE_CURRENT_SOURCE_DIR PARENT_PATH include_root)
    target_include_directories(${name} PUBLIC ${include_root})
    set_target_properties(${name} PROPERTIES DEFINE_SYMBOL "")
    install(TARGETS ${name} LIBRARY DESTINATION ${ORVEL_INSTALL_LIBDIR})
endfunction()

# orvel_program(<name> [WIDGETS] [LINKS <target>...])
function(orvel_program name)
    add_executable(${name})
    orvel_configure_target(${name} ${ARGN})
endfunction()

# orvel_resources(<name>)
# Compiles the files in the folder resources/ into the target, as :/<name>/<file>.
function(orvel_resources name)
    file(GLOB_RECURSE files CONFIGURE_DEPENDS resources/*)
    qt_add_resources(${name} ${name}Resources PREFIX /${name} BASE resources FILES ${files})
endfunction()
