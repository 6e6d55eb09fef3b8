#include "driveread.h"
