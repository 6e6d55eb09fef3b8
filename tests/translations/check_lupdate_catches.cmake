cmake_minimum_required(VERSION 3.25)
# The translation check on a small tree of its own: a message of the sources that no file
# holds, and one a file holds unfinished, are each named with their context; a second
# translation file, a text with markup and one over two lines are read right; once every
# message is translated the check passes.
#   -DCHECK=<check_lupdate.sh> -DLUPDATE=<lupdate> -DWORK=<a folder of its own>

file(REMOVE_RECURSE ${WORK})
set(tree ${WORK}/tree)
file(WRITE ${tree}/src/texts.cpp [=[
#include <QCoreApplication>
void texts()
{
    QCoreApplication::translate("TFirst", "Åbn & luk <nu>");
    QCoreApplication::translate("TFirst", "To\nlinjer");
    QCoreApplication::translate("TSecond", "Ny");
    QCoreApplication::translate("TSecond", "Ufærdig");
}
]=])
set(head [=[<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="da">
]=])
file(WRITE ${tree}/translations/vindra_en.first.ts "${head}" [=[
<context>
    <name>TFirst</name>
    <message>
        <source>Åbn &amp; luk &lt;nu&gt;</source>
        <translation>Open &amp; close &lt;now&gt;</translation>
    </message>
</context>
</TS>
]=])
set(second [=[
<context>
    <name>TFirst</name>
    <message>
        <source>To
linjer</source>
        <translation>Two
lines</translation>
    </message>
</context>
<context>
    <name>TSecond</name>
    <message>
        <source>Ufærdig</source>
        <translation type="unfinished">Unfinished</translation>
    </message>
</context>
</TS>
]=])
file(WRITE ${tree}/translations/vindra_en.second.ts "${head}" "${second}")

execute_process(COMMAND sh ${CHECK} ${LUPDATE} ${tree} ${WORK}/work RESULT_VARIABLE rc OUTPUT_VARIABLE out
                ERROR_VARIABLE err)
message(STATUS "with two messages missing:\n${out}${err}")
if(rc EQUAL 0)
  message(FATAL_ERROR "the check passed with a new and an unfinished message")
endif()
foreach(expected [=[new message in TSecond: "Ny"]=] [=[unfinished message in TSecond: "Ufærdig"]=])
  string(FIND "${out}" "${expected}" at)
  if(at LESS 0)
    message(FATAL_ERROR "the check did not say: ${expected}")
  endif()
endforeach()
foreach(sound "TFirst" "linjer")
  string(FIND "${out}" "${sound}" at)
  if(NOT at LESS 0)
    message(FATAL_ERROR "the check named a translated message (${sound})")
  endif()
endforeach()

# Both translated: the check passes, and the committed files are as they were.
string(REPLACE [=[<translation type="unfinished">Unfinished</translation>]=]
               "<translation>Unfinished</translation>\n    </message>\n    <message>\n        <source>Ny</source>\n        <translation>New</translation>"
               second "${second}")
file(WRITE ${tree}/translations/vindra_en.second.ts "${head}" "${second}")
file(READ ${tree}/translations/vindra_en.second.ts committed)
execute_process(COMMAND sh ${CHECK} ${LUPDATE} ${tree} ${WORK}/work RESULT_VARIABLE rc OUTPUT_VARIABLE out
                ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the check failed with every message translated:\n${out}${err}")
endif()
file(READ ${tree}/translations/vindra_en.second.ts after)
if(NOT after STREQUAL committed)
  message(FATAL_ERROR "the check changed a translation file of the tree")
endif()
