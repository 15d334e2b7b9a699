// Exact-arithmetic library stand-in: fractions, times with a unit and clock frequencies.
// Include this header for any of BIG_FRACTION, BIG_TIME and BIG_FREQUENCY.
#pragma once

#include "jov_big/big_fraction.h"
#include "jov_big/big_frequency.h"
#include "jov_big/big_time.h"
