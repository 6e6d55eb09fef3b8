/*
 * Reads single elements from host arrays of the known numeric types, bounds-checked, copying bytes
 * so that unaligned arrays read correctly.
 */
#include "grafdata.h"

#include <cstring>

namespace {

// An element of a host array, which need not be aligned for its type.
template <typename T> T unaligned(const uchar *p)
{
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

} // namespace

int elementSize(quint8 dataType)
{
    switch (dataType) {
    case TByte: return 1;
    case TWord:
    case TSmallInt: return 2;
    case TInteger:
    case TSingle: return 4;
    case TReal48: return 8;
    // Unknown types step one byte, matching the 0 they read as.
    default: return 1;
    }
}

std::optional<double> readElement(const void *data, qint64 count, quint8 dataType, qint64 index)
{
    if (!data || index < 0 || index >= count)
        return std::nullopt;
    // The bounds are checked before the offset is taken: a TSmallInt index 3 reads bytes 6 and 7.
    const auto *p = static_cast<const uchar *>(data) + index * elementSize(dataType);
    switch (dataType) {
    case TByte: return double(p[0]);
    case TWord: return double(unaligned<quint16>(p));
    case TSmallInt: return double(unaligned<qint16>(p));
    case TInteger: return double(unaligned<qint32>(p));
    case TReal48: return unaligned<double>(p);
    case TSingle: return double(unaligned<float>(p));
    default: return 0.0;
    }
}
