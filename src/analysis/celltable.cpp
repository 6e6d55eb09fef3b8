#include "celltable.h"
