#include "channelstore.h"
