#pragma once

#include <QByteArrayView>
#include <QString>

// Finds the software identification text (a name followed by a build date such as
// 09/04/03) inside the program stored in a reference record, or "Error" when the
// program holds none. `record` is the whole reference record: a 32-bit little-endian
// program length followed by the data area. Reads the record only, never past its end.
QString FindSoftwareName(QByteArrayView record);
