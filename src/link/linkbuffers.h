#pragma once

#include <QtGlobal>
#include <array>

// Buffers that the link fills and others read. They live as long as the program, so late
// bytes of a reply can always land in them.
constexpr int kStatusBufferSize = 114;
constexpr int kTableBufferSize = 6144;

extern std::array<uchar, kStatusBufferSize> StatusBuffer; // every ReadStatus reply
extern std::array<uchar, kTableBufferSize> TableBuffer;   // the table block of ReadTables
