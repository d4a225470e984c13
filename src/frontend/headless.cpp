// The headless frontend (to come).
#include "frontend/frontend.h"
