/*
 * Defines the status and table buffers for the program's lifetime, zero-filled at start.
 */
#include "linkbuffers.h"

std::array<uchar, kStatusBufferSize> StatusBuffer{};
std::array<uchar, kTableBufferSize> TableBuffer{};
