#include "libzelvon/libzelvon.h"
