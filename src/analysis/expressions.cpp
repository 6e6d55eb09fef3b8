#include "expressions.h"
