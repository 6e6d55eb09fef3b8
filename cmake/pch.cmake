# Precompiled headers: the Qt and standard headers nearly every source of ours includes,
# parsed once per kind of target instead of once per source. A precompiled header is only
# taken by a compile whose definitions match the ones it was made with, so it is made once
# for each set of Qt modules a target can see (Core; Gui; Widgets), three in all, and every
# target reuses the one that fits it. Qt Test's headers stay out: they read each test
# folder's own definitions (QT_TESTCASE_SOURCEDIR), which would take a header per folder
# that costs more to make than it saves. A compile that cannot use the header (gcc says so
# under -Winvalid-pch) reads the headers as before: nothing but the time depends on it.
option(VINDRA_PCH "Precompile the Qt and standard headers every target includes" ON)

# The options of the tests' own code in an optimised build (see tests/CMakeLists.txt): no
# optimisation, and so no checked buffer functions, which need it. Their targets take
# precompiled headers made with the same options, since gcc uses a header only where the
# optimisation level it was made with matches.
set(VINDRA_TEST_COMPILE_OPTIONS -O0 -U_FORTIFY_SOURCE)

set(vindra_pch_headers_Core
  <QByteArray> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash> <QList> <QMap> <QObject>
  <QString> <QStringList> <QTimer> <QVariant>
  <algorithm> <array> <cmath> <functional> <memory> <optional> <utility> <vector>)
set(vindra_pch_headers_Gui ${vindra_pch_headers_Core}
  <QColor> <QFont> <QFontMetrics> <QImage> <QPainter> <QPen>)
set(vindra_pch_headers_Widgets ${vindra_pch_headers_Gui}
  <QAction> <QCheckBox> <QComboBox> <QDialog> <QHBoxLayout> <QLabel> <QLineEdit> <QMenu>
  <QMessageBox> <QPushButton> <QTableWidget> <QVBoxLayout> <QWidget>)

# The Qt module set a target sees (Widgets, Gui or Core), through the libraries it links
# and theirs; empty for a target without Qt (the emulator).
function(vindra_qt_kind target out)
  set(seen)
  set(todo ${target})
  set(kind)
  while(todo)
    list(POP_FRONT todo t)
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" t "${t}")
    if(t IN_LIST seen OR NOT TARGET ${t})
      continue()
    endif()
    list(APPEND seen ${t})
    if(t STREQUAL "Qt6::Widgets")
      set(kind Widgets)
    elseif(t STREQUAL "Qt6::Gui" AND NOT kind STREQUAL "Widgets")
      set(kind Gui)
    elseif(t STREQUAL "Qt6::Core" AND NOT kind)
      set(kind Core)
    endif()
    get_target_property(imported ${t} IMPORTED)
    if(imported)
      get_target_property(links ${t} INTERFACE_LINK_LIBRARIES)
    else()
      get_target_property(links ${t} LINK_LIBRARIES)
    endif()
    if(links)
      list(APPEND todo ${links})
    endif()
  endwhile()
  set(${out} "${kind}" PARENT_SCOPE)
endfunction()

# The target whose precompiled header `target` reuses, made at the first need.
function(vindra_pch_donor target out)
  vindra_qt_kind(${target} kind)
  if(NOT kind)
    set(${out} "" PARENT_SCOPE)
    return()
  endif()
  set(donor vindra_pch_${kind})
  # A target compiled with the tests' options (its folder added them) takes the header made
  # with them; any other the plain one.
  get_target_property(options ${target} COMPILE_OPTIONS)
  set(test_options)
  if(options AND "-O0" IN_LIST options AND NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
    set(donor vindra_pch_${kind}_tests)
    set(test_options ${VINDRA_TEST_COMPILE_OPTIONS})
  endif()
  if(NOT TARGET ${donor})
    add_library(${donor} OBJECT ${PROJECT_SOURCE_DIR}/cmake/pch.cpp)
    set_target_properties(${donor} PROPERTIES AUTOMOC OFF)
    target_link_libraries(${donor} PRIVATE Qt6::${kind})
    target_compile_options(${donor} PRIVATE ${test_options})
    target_precompile_headers(${donor} PRIVATE ${vindra_pch_headers_${kind}})
  endif()
  set(${out} ${donor} PARENT_SCOPE)
endfunction()

# Lets `target` reuse the precompiled header that fits it.
function(vindra_use_pch target)
  if(NOT VINDRA_PCH)
    return()
  endif()
  get_target_property(type ${target} TYPE)
  get_target_property(done ${target} VINDRA_PCH_DONE)
  # A shared module is compiled position-independent, unlike the header: it keeps reading
  # the headers itself.
  if(done OR NOT (type STREQUAL "STATIC_LIBRARY" OR type STREQUAL "EXECUTABLE" OR type STREQUAL "OBJECT_LIBRARY"))
    return()
  endif()
  vindra_pch_donor(${target} donor)
  if(donor)
    target_precompile_headers(${target} REUSE_FROM ${donor})
  endif()
  set_target_properties(${target} PROPERTIES VINDRA_PCH_DONE ON)
endfunction()

# Every target of `dir` and the folders below it that has not chosen yet.
function(vindra_use_pch_below dir)
  get_directory_property(targets DIRECTORY ${dir} BUILDSYSTEM_TARGETS)
  foreach(t IN LISTS targets)
    if(NOT t MATCHES "^vindra_pch_")
      vindra_use_pch(${t})
    endif()
  endforeach()
  get_directory_property(subdirs DIRECTORY ${dir} SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    vindra_use_pch_below(${sub})
  endforeach()
endfunction()
