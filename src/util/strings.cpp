// String and memory-search operations (to come).
#include "util/strings.h"
