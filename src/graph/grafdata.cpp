#include "grafdata.h"

#include <cstring>

int elementSize(quint8 dataType)
{
    switch (dataType) {
    case TByte: return 1;
    case TWord:
    case TSmallInt: return 2;
    case TInteger: return 4;
    case TReal48: return 8;
    default: return 1;
    }
}

std::optional<double> readElement(const void *data, qint64 count, quint8 dataType, qint64 index)
{
    if (!data || index < 0 || index >= count)
        return std::nullopt;
    const auto *p = static_cast<const uchar *>(data) + index * elementSize(dataType);
    switch (dataType) {
    case TByte: return double(p[0]);
    case TWord: {
        quint16 v;
        std::memcpy(&v, p, 2);
        return double(v);
    }
    case TSmallInt: {
        qint16 v;
        std::memcpy(&v, p, 2);
        return double(v);
    }
    case TInteger: {
        qint32 v;
        std::memcpy(&v, p, 4);
        return double(v);
    }
    case TReal48: {
        double v;
        std::memcpy(&v, p, 8);
        return v;
    }
    default: return 0.0;
    }
}
