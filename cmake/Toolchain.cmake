# Compiler, linker and output settings shared by every target.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_AUTOGEN_ORIGIN_DEPENDS OFF)
set(CMAKE_OPTIMIZE_DEPENDENCIES ON)

# The libraries never leave the build folder, so they list their objects instead of copying them.
set(CMAKE_CXX_ARCHIVE_CREATE "<CMAKE_AR> qcsT <TARGET> <OBJECTS>")
set(CMAKE_CXX_ARCHIVE_FINISH "")

# The programs find their packaged files at ../share/tarvello.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(TARVELLO_PACKAGED_DIR ${PROJECT_BINARY_DIR}/share/tarvello)

add_compile_options(-Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Woverloaded-virtual -Wno-missing-field-initializers -Werror)

# A draw cuts its blocks by a running sum of doubles, which must round the same way on every machine.
add_compile_options(-ffp-contract=off)

if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    add_compile_options("SHELL:-Xclang -fno-pch-timestamp" -Wno-gnu-zero-variadic-macro-arguments)
endif()

if(TARVELLO_SANITIZE)
    set(sanitizers -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all)
    add_compile_options(${sanitizers} -fno-omit-frame-pointer)
    add_link_options(${sanitizers})
endif()

find_program(MOLD mold)
if(MOLD)
    add_link_options(-fuse-ld=mold)
endif()

find_program(CCACHE ccache)
if(CCACHE)
    # These settings let precompiled headers be cached, and let several checkouts share one cache.
    set(CMAKE_CXX_COMPILER_LAUNCHER
        env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1 CCACHE_PCH_EXTSUM=1
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()

# Only outside headers are precompiled, so that a change of ours rebuilds no more than it must.
set(TARVELLO_CORE_HEADERS
    <QDateTime> <QHash> <QList> <QLoggingCategory> <QObject> <QPointer> <QString> <QStringList> <QTimer> <QVariant>
    <algorithm> <chrono> <functional> <map> <memory> <optional> <unordered_map> <variant> <vector>)
set(TARVELLO_WIDGET_HEADERS
    ${TARVELLO_CORE_HEADERS} <QAbstractButton> <QApplication> <QBoxLayout> <QLabel> <QLineEdit> <QMouseEvent> <QPainter>
    <QWidget>)

# tarvello_precompile(<target> <header>...)
#
# The compiler's output for the same headers differs from run to run, and is large. Beside it lies a short text that
# ccache takes in its place.
function(tarvello_precompile target)
    target_precompile_headers(${target} PRIVATE ${ARGN})
    file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/${target}.dir/cmake_pch.hxx${CMAKE_PCH_EXTENSION}.sum
        "${CMAKE_CXX_COMPILER_VERSION} ${Qt6_VERSION} ${ARGN}")
endfunction()
