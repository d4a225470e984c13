// The main procedure: start-up, tally, redraws, the poll with clock and hour marker, keys.
#pragma once

[[noreturn]] void ZuvelMain();
