#pragma once

#include <QtGlobal>
#include <optional>

// Element types a series can hold; an axis's DataType says how its series are read.
enum TTypeNames : quint8 { TByte = 0, TWord = 1, TSmallInt = 2, TInteger = 3, TReal48 = 4 };
enum TPlotType : quint8 { Type2D = 0, Type3D = 1 };
enum TDirection : quint8 { Deg0 = 0, Deg90 = 1, Deg180 = 2, Deg270 = 3 };

// One data series of one line on one axis. The graph borrows the host's array: it never
// copies or frees it.
struct TGrafData {
    double Scale = 16.0;   // factor after the axis offset is taken off; 0 means 1
    qint32 Reserved = 0;   // hosts write 0; nothing reads it
    qint32 Count = 16;     // number of elements in Data
    const void *Data = nullptr;
};

// Bytes between two elements of a type as laid out in a host array.
int elementSize(quint8 dataType);

// Element `index` of a series read as `dataType`; nothing for a missing array or an index
// outside 0..Count-1, so no caller can read past what the host said it holds. A type
// outside the known ones reads as 0.
std::optional<double> readElement(const TGrafData &series, quint8 dataType, qint64 index);
