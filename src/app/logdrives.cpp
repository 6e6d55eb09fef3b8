#include "logdrives.h"
