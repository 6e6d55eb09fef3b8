#pragma once

#include "statustable.h"

#include <QByteArrayView>
#include <QStringList>

// The texts of the status monitor's rows, as its value labels show them. Nothing here
// needs a window, so the monitor form and the command-line companion share it.

// The 44 value texts of a status record, in the order of statusRows(). Bytes missing from
// a short record count as zero; bytes beyond kStatusRecordSize are ignored.
// Note: pass a raw buffer through the pointer overload (or QByteArrayView(p, n)); building
// a QByteArrayView from a uchar array directly stops at its first zero byte.
QStringList statusTexts(QByteArrayView record);
// Reads exactly kStatusRecordSize bytes from `record`; a null pointer reads as all zeros.
QStringList statusTexts(const uchar *record);
