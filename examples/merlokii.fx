# A MerlokII design (device family 15) with an atom of every type its visitor builds: a PLL fed by
# two clock pins drives two clock-control blocks (one enable through a register, one seen at an
# output node) and a clock-output atom; logic cells, registers, a two-input cell, a DSP multiplier
# with grounded low bits feeding a registered output stage, a RAM block, a JTAG block and two
# source-only atoms sit between input pins (one reading the pad, one the alternative input) and
# output pins (one with output and output-enable registers).
# Run it with: zep_demo examples/merlokii.fx [--mode full|rebuild|update|interconnects]
include merlokii_catalogue.fx
family 15

# ---- pins ----
atom 1 315 top|clk_in
  bit 4
  out 7 0
  out 9 0
atom 2 315 top|d_in
  bit 4
  in 69 0 <- 11.22.0 ic 101 51
  in 71 0 <- 3.9.0 ic 102 52
  out 7 0
  out 9 0
  out 10 0 reg
  out 352 0
atom 3 315 top|rst_n
  bit 4
  out 7 0
  out 9 0
atom 4 315 top|q_out
  bit 5
  fact output_register_mode 1
  fact oe_register_mode 1
  in 19 0 <- 21.10.0 ic 103 53
  in 21 0 <- 20.9.0 ic 104 54
  in 66 0 <- 11.22.0 ic 105 55
  in 71 0 <- 3.9.0 ic 106 56
  out 7 0
  out 253 0 reg
  out 254 0 reg
# Input pin whose combinational output and input register read the alternative input (127).
atom 5 315 top|alt_in
  bit 4
  p bool 127 1
  in 378 0 <- 20.9.0 ic 107 57
  in 69 0 <- 12.22.0 ic 108 58
  out 7 0
  out 9 0
  out 10 0 reg
atom 6 315 top|clk2_in
  bit 4
  out 7 0
  out 9 0

# ---- clocks ----
# PLL: both input clocks usable (primary 0); clock output (22, 0) divides by 2.
atom 10 320 top|pll
  in 7 0 <- 1.9.0 ic 109 59
  in 7 1 <- 6.9.0 ic 110 60
  in 372 0 <- 20.9.0 ic 111 61
  out 22 0
  out 13 0
  out 348 0
  pllout 22 0 div 2 mul 1 duty 50
  fact primary_clock 0
  fact inclk_period 0 10000
  fact inclk_period 1 20000
  fact max_lock_period 12000
  fact min_lock_period 8000
  fact phase_shift 22 0 0
# Clock control whose enable goes through a register (mode 1).
atom 11 316 top|clkctrl
  p enum 42 1
  in 69 0 <- 10.22.0 ic 112 62
  in 8 0 <- 21.10.0 ic 113 63
  out 22 0
  out 43 0
# Clock control whose enable ends at an output node (mode 0).
atom 12 316 top|clkctrl0
  p enum 42 0
  in 69 0 <- 10.22.0 ic 114 64
  in 8 0 <- 20.9.0 ic 115 65
  out 22 0
  out 43 0
atom 53 324 top|clk_buf
  fact delay_value 250
  in 7 0 <- 10.22.0 ic 116 66
  out 22 0

# ---- logic ----
atom 20 313 top|lcell
  in 12 0 <- 2.9.0 ic 117 67
  in 13 0 <- 21.10.0 ic 118 68
  in 14 0 <- 2.352.0 ic 119 69
  out 9 0
# Register with an asynchronous load input, which gets no edge.
atom 21 314 top|ff
  in 7 0 <- 11.22.0 ic 120 70
  in 19 0 <- 20.9.0 ic 121 71
  in 6 0 <- 3.9.0 ic 122 72
  in 1 0 <- 3.9.0 ic 123 73
  out 10 0
atom 22 314 top|ff2
  in 7 0 <- 12.22.0 ic 124 74
  in 19 0 <- 25.9.0 ic 125 75
  out 10 0
atom 25 325 top|and2
  in 381 0 <- 20.9.0 ic 126 76
  in 382 0 <- 21.10.0 ic 127 77
  out 9 0

# ---- DSP ----
# Multiplier: A (4 bits) with bits 0, 1 and 3 grounded, B (2 bits) with bit 0 grounded: gA = 2,
# gB = 1; product bits 0 to 2 are constant.
atom 30 317 top|mult
  fact mac_in_width 12 4
  fact mac_in_width 13 2
  in 12 0 gnd
  in 12 1 gnd
  in 12 2 <- 20.9.0 ic 128 78
  in 12 3 gnd
  in 13 0 gnd
  in 13 1 <- 21.10.0 ic 129 79
  in 169 0 <- 20.9.0 ic 130 80
  in 170 0 <- 21.10.0 ic 131 81
  out 3 0
  out 3 3
  out 3 4
# Output stage with its output register.
atom 31 318 top|mac_out
  fact mac_out_registered 3 1
  in 7 0 <- 11.22.0 ic 132 82
  in 12 0 <- 30.3.0 ic 133 83
  in 12 3 <- 30.3.3 ic 134 84
  in 12 4 <- 30.3.4 ic 135 85
  out 3 0
  out 3 3
  out 3 4

# ---- RAM, JTAG, sources ----
atom 40 319 top|ram
  fact ram_data_width 0 2
  fact ram_flag 0 9 1
  fact ram_flag 0 3 1
  fact ram_byte_enable_width 0 2
  fact ram_out_clock 41 33
  fact ram_in_clock 81 33
  fact ram_in_clock 88 33
  fact ram_in_clock 107 33
  in 33 0 <- 11.22.0 ic 136 86
  in 81 0 <- 21.10.0 ic 137 87
  in 81 1 <- 20.9.0 ic 138 88
  in 88 0 <- 20.9.0 ic 139 89
  in 107 0 <- 21.10.0 ic 140 90
  out 41 0
  out 41 1
  out 117 0
  out 121 0
  out 121 1
  out 123 0
  out 127 0
  out 127 1
atom 50 321 top|jtag
  out 130 0
atom 51 322 top|src_a
  out 3 0
atom 52 323 top|src_b
  out 3 0

# ---- output pins, one per used output ----
atom 60 315 top|lcell_pin
  bit 5
  in 19 0 <- 20.9.0 ic 141 91
  out 7 0
atom 61 315 top|ff2_pin
  bit 5
  in 19 0 <- 22.10.0 ic 142 92
  out 7 0
atom 62 315 top|and2_pin
  bit 5
  in 19 0 <- 25.9.0 ic 143 93
  out 7 0
atom 63 315 top|mac0_pin
  bit 5
  in 19 0 <- 31.3.0 ic 144 94
  out 7 0
atom 64 315 top|mac3_pin
  bit 5
  in 19 0 <- 31.3.3 ic 145 95
  out 7 0
atom 65 315 top|mac4_pin
  bit 5
  in 19 0 <- 31.3.4 ic 146 96
  out 7 0
atom 66 315 top|ram0_pin
  bit 5
  in 19 0 <- 40.41.0 ic 147 97
  out 7 0
atom 67 315 top|ram1_pin
  bit 5
  in 19 0 <- 40.41.1 ic 148 98
  out 7 0
atom 68 315 top|jtag_pin
  bit 5
  in 19 0 <- 50.130.0 ic 149 99
  out 7 0
atom 69 315 top|src_a_pin
  bit 5
  in 19 0 <- 51.3.0 ic 150 100
  out 7 0
atom 70 315 top|src_b_pin
  bit 5
  in 19 0 <- 52.3.0 ic 151 101
  out 7 0
atom 71 315 top|clk_out_pin
  bit 5
  in 19 0 <- 53.22.0 ic 152 102
  out 7 0
atom 72 315 top|locked_pin
  bit 5
  in 19 0 <- 10.13.0 ic 153 103
  out 7 0
atom 73 315 top|pll_aux_pin
  bit 5
  in 19 0 <- 10.348.0 ic 154 104
  out 7 0
atom 74 315 top|alt_comb_pin
  bit 5
  in 19 0 <- 5.9.0 ic 155 105
  out 7 0
atom 75 315 top|alt_reg_pin
  bit 5
  in 19 0 <- 5.10.0 ic 156 106
  out 7 0
atom 76 315 top|d_reg_pin
  bit 5
  in 19 0 <- 2.10.0 ic 157 107
  out 7 0
