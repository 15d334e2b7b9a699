// Part values of the device library: the invalid and the generic part that bound every real
// part number. A selected part lies strictly between the two (compared as integers).
#pragma once

#include <cstdint>

constexpr int32_t DEV_PART_INVALID = 0;
constexpr int32_t DEV_PART_GENERIC = 0x7FFFFFFE;

// True for a part number that names a real part.
inline bool dev_is_real_part(int32_t part) { return DEV_PART_INVALID < part && part < DEV_PART_GENERIC; }
