#pragma once

#include <QtGlobal>
#include <optional>

// Element types a series can hold; an axis's DataType says how its series are read.
// TReal48 is an 8-byte IEEE double, TSingle a 4-byte IEEE float. In both, a value that is
// not a number (NaN) is a missing sample: a line breaks there and nothing is drawn for it.
enum TTypeNames : quint8 { TByte = 0, TWord = 1, TSmallInt = 2, TInteger = 3, TReal48 = 4, TSingle = 5 };
enum TPlotType : quint8 { Type2D = 0, Type3D = 1 };
enum TDirection : quint8 { Deg0 = 0, Deg90 = 1, Deg180 = 2, Deg270 = 3 };

// One data series of one line on one axis, as a host fills it in. The graph borrows the
// host's array: it never copies or frees it.
struct TGrafData {
    double Scale = 16.0; // factor after the axis offset is taken off; 0 means 1
    qint32 Reserved = 0; // hosts write 0; nothing reads it
    qint32 Count = 16;   // number of elements in Data
    const void *Data = nullptr;
};

// Bytes between two elements of a type as laid out in a host array.
int elementSize(quint8 dataType);

// Element `index` of `count` elements at `data`, read as `dataType`; nothing for a missing
// array or an index outside 0..count-1, so no caller can read past what the host said it
// holds. A type outside the known ones reads as 0.
std::optional<double> readElement(const void *data, qint64 count, quint8 dataType, qint64 index);
inline std::optional<double> readElement(const TGrafData &series, quint8 dataType, qint64 index)
{
    return readElement(series.Data, series.Count, dataType, index);
}

// A borrowed series as it is read: the host's array together with its element type, and
// how a raw element becomes a value in axis units. The type travels with the data, so
// whatever reads a series needs no axis to know how.
struct TSeries {
    const void *Data = nullptr;
    qint64 Count = 0;
    quint8 Type = TSmallInt;
    double Offset = 0; // taken off the raw element
    double Scale = 1;  // then multiplied (a host's 0 is 1 here)

    std::optional<double> raw(qint64 index) const { return readElement(Data, Count, Type, index); }
    std::optional<double> value(qint64 index) const
    {
        const std::optional<double> r = raw(index);
        return r ? std::optional<double>((*r - Offset) * Scale) : std::nullopt;
    }
};
