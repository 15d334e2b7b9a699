// What the IO cells of the LUT-cell families share: the buffers' rates, the pad's reserved type
// that is not timed, its direction bits, and the DDIO input's clock switch.
#pragma once

#include <cstdint>

// Input and output buffer rates: the timing values of the buffer atoms.
inline constexpr int32_t ZEP_INPUT_BUFFER_RATE = 22;
inline constexpr int32_t ZEP_OUTPUT_BUFFER_RATE = 23;
// The reserved type of a pad that is not timed.
inline constexpr int32_t ZEP_IO_RESERVED_NOT_TIMED = 2;
// Atom bits of a pad: its direction.
inline constexpr int ZEP_PAD_BIT_INPUT = 4;
inline constexpr int ZEP_PAD_BIT_OUTPUT = 5;
inline constexpr int ZEP_PAD_BIT_BIDIR = 6;
// Boolean parameter: the DDIO input's buried low register takes its clock from input 550.
inline constexpr uint32_t ZEP_DDIO_IN_CLOCK_FROM_550 = 229;
