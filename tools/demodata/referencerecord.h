#pragma once

// The demo's reference record: the box's program, the base run as its reference log and the
// tables, the same bytes on every run.

#include "refimage.h"

namespace demodata {

// The box the demo plays: its software name as the program holds it and as the box reports it.
constexpr char kIdentity[] = "XRN V2.4 21/03/03";
constexpr int kProgramLength = 40000;

TRefImage referenceImage();

} // namespace demodata
