# Holds the libraries' link closures (one line each: name=dep|dep|...) against the layer
# rules, lists every breach and fails when there is one:
# - the graph depends on Qt alone, so no vindra_graph_* library links a print library
#   (ours or Qt's);
# - a *_core library stays free of widgets, so the command-line companion and the tests of
#   the rules link none;
# - the link is the transport alone: no vindra_link_* library links the status layer, the
#   graph or the program's app libraries;
# - the status layer stands on the link: vindra_status_core links neither the graph nor the
#   print preview (only the monitor's window draws a chart), and no vindra_status_*
#   library links the program's app libraries;
# - the recording file's layer stands on the common library alone: vindra_recording_core
#   links nothing else of ours, so the status layer writes through it and the analysis
#   reads through it without either knowing the other;
# - the analysis core is the analysis without windows: vindra_analysis_core links neither
#   the graph nor the status layer (its window part or its core), and no vindra_status_*
#   library links the analysis;
# - the common library is the bottom layer: no vindra_common* library links anything of
#   ours but itself.
# Every kind of library a rule speaks of must be there, or the check would pass on nothing.
#   cmake -DINTERFACES=link_interfaces.txt -P check_link_rules.cmake

if(NOT EXISTS "${INTERFACES}")
  message(FATAL_ERROR "no link interfaces at '${INTERFACES}'")
endif()
file(STRINGS "${INTERFACES}" lines)
set(breaches "")
set(kinds graph core link status recording analysis common)
foreach(kind IN LISTS kinds)
  set(count_${kind} 0)
endforeach()

# Adds a breach for every dependency of `lib` in `deps` that matches `pattern`.
macro(forbid pattern why)
  foreach(dep IN LISTS deps)
    if(dep MATCHES "${pattern}")
      string(APPEND breaches "  ${lib} links ${dep}: ${why}\n")
    endif()
  endforeach()
endmacro()

foreach(line IN LISTS lines)
  if(NOT line MATCHES "^([^=]+)=(.*)$")
    continue()
  endif()
  set(lib "${CMAKE_MATCH_1}")
  string(REPLACE "|" ";" deps "${CMAKE_MATCH_2}")
  if(lib MATCHES "^vindra_graph_")
    math(EXPR count_graph "${count_graph} + 1")
    forbid("^vindra_print_|PrintSupport" "the graph must depend on Qt alone")
  endif()
  if(lib MATCHES "_core$")
    math(EXPR count_core "${count_core} + 1")
    forbid("Widgets$|PrintSupport" "a core library links no widgets")
  endif()
  if(lib MATCHES "^vindra_link_")
    math(EXPR count_link "${count_link} + 1")
    forbid("^vindra_(status|graph|app)_" "the link is the transport and knows neither the status layer, the graph nor the program")
  endif()
  if(lib MATCHES "^vindra_status_")
    math(EXPR count_status "${count_status} + 1")
    forbid("^vindra_app_" "the status layer knows nothing of the program")
  endif()
  if(lib STREQUAL "vindra_status_core")
    forbid("^vindra_(graph|print)_" "the status core stands on the link, not on the graph")
  endif()
  if(lib MATCHES "^vindra_status_")
    forbid("^vindra_analysis_" "the status layer knows nothing of the analysis")
  endif()
  if(lib STREQUAL "vindra_recording_core")
    math(EXPR count_recording "${count_recording} + 1")
    # The common library, and nothing else of ours.
    list(FILTER deps EXCLUDE REGEX "^vindra_common$")
    forbid("^vindra_" "the recording layer links nothing of ours but the common library")
  endif()
  if(lib STREQUAL "vindra_analysis_core")
    math(EXPR count_analysis "${count_analysis} + 1")
    forbid("^vindra_(graph|status)_" "the analysis core knows neither the graph nor the status layer")
  endif()
  if(lib MATCHES "^vindra_common")
    math(EXPR count_common "${count_common} + 1")
    # The common libraries may link each other, and nothing else of ours.
    list(FILTER deps EXCLUDE REGEX "^vindra_common")
    forbid("^vindra_" "the common library links nothing of ours")
  endif()
endforeach()

foreach(kind IN LISTS kinds)
  if(count_${kind} EQUAL 0)
    message(FATAL_ERROR "no ${kind} library in '${INTERFACES}': its rules were not checked")
  endif()
endforeach()
if(breaches)
  message(FATAL_ERROR "library link rules broken:\n${breaches}")
endif()
message(STATUS "${count_graph} graph, ${count_core} core, ${count_link} link, ${count_status} status, "
               "${count_recording} recording, ${count_analysis} analysis and ${count_common} common libraries "
               "keep the link rules")
