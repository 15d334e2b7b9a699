# A Prevan design (device family 30) with an atom of every type the Prevan visitor builds but the
# LVDS blocks:
# three timing start points feed a LUT cell, a LUT cell that its cell record makes a latch, a
# combinational cell and a register clocked through a physical fast PLL that passes the clock of
# a physical IO through; a physical register, LUT cell and combinational cell are timed through
# the logical atoms the mapper builds for them (one physical register has no instance name and
# builds nothing); the enhanced PLL and the clock interface pass the same clock on; two physical
# RAM blocks, two other physical atoms, a DLL and a JTAG block complete it. Loads that are never
# visited (physical atoms without outputs) end the paths. Cell and register delays come from
# the Prevan timing models (mdv lines: 3xx cells, 4xx registers), interconnect delays from the
# input terms (1xx maximum, 5x minimum).
# Run it with: zep_demo examples/prevan.fx [--mode full|rebuild|update|interconnects]
include prevan_catalogue.fx
family 30
kz 4 1
kz 5 7 map 12 7 map 13 6 map 14 14 port 7 0 port 6 0 port 14 0

# ---- start points and the physical IO that passes its clock to the PLLs ----
atom 1 359 top|clk
  out 3 0
atom 2 359 top|d
  out 3 0
atom 3 359 top|rst
  out 3 0
atom 50 334 top|pin
  out 3 0
mdv map 50 io_state 1

# ---- PLLs that pass a clock through ----
atom 20 339 top|fpll
  unnamed
  loc 5
  in 69 0 <- 50.3.0 ic 101 51
  out 371 0
atom 21 340 top|epll
  unnamed
  loc 6
  in 429 0 <- 50.3.0 ic 102 52
  in 424 0 <- 2.3.0 ic 103 53
  out 371 0
  out 373 0
atom 22 346 top|clkif
  unnamed
  loc 7
  in 424 0 <- 50.3.0 ic 104 54
  out 3 0

# ---- logic cells and the register ----
atom 10 326 top|lut
  in 12 0 <- 2.3.0 ic 105 55
  in 13 0 <- 3.3.0 ic 106 56
  out 9 0
  p int 191 4
atom 11 326 top|latch
  in 12 0 <- 1.3.0 ic 107 57
  in 13 0 <- 3.3.0 ic 108 58
  in 14 0 <- 10.9.0 ic 109 59
  out 9 0
  p int 191 5
atom 12 327 top|comb
  in 12 0 <- 10.9.0 ic 110 60
  in 13 0 <- 11.9.0 ic 111 61
  out 9 0
atom 13 328 top|ff
  in 7 0 <- 20.371.0 ic 112 62
  in 5 0 <- 12.9.0 ic 113 63
  in 6 0 <- 3.3.0 ic 114 64
  in 1 0 <- 2.3.0 ic 115 65
  in 242 0 <- 2.3.0 ic 116 66
  out 10 0
mdv cell 10 12.0 9.0 = 301 302 303 304
mdv cell 10 13.0 9.0 = 305 306 307 308 u 0
mdv cell 12 12.0 9.0 = 311 312 313 314
mdv cell 12 13.0 9.0 = 315 316 317 318
mdv reg 11 9.0 = 401 402 403 404
mdv regport 11 9.0 13.0 = 405 406
mdv reg 13 10.0 = 411 412 413 414
mdv regport 13 10.0 5.0 = 415 416
mdv regport 13 10.0 6.0 = 417 418
mdv regport 13 10.0 1.0 = 419 420

# ---- physical cells and registers, through their logical atoms ----
atom 30 331 top|preg
  in 7 0 <- 1.3.0 ic 117 67
  in 5 0 <- 13.10.0 ic 118 68
  out 10 0
atom 31 329 top|plut
  in 12 0 <- 30.10.0 ic 119 69
  out 9 0
  p int 191 4
atom 32 330 top|pcomb
  in 12 0 <- 31.9.0 ic 120 70
  in 13 0 <- 2.3.0 ic 121 71
  out 9 0
atom 33 331 top|unnamed_reg
  unnamed
  in 7 0 <- 1.3.0 ic 122 72
  in 5 0 <- 32.9.0 ic 123 73
  out 10 0
mdv reg 30 10.0 = 421 422 423 424
mdv regport 30 10.0 5.0 = 425 426
mdv cell 31 12.0 9.0 = 321 322 323 324
mdv cell 32 12.0 9.0 = 325 326 327 328
mdv cell 32 13.0 9.0 = 329 330 331 332

# ---- other physical atoms: every used input feeds every connected output ----
atom 40 337 top|pother
  in 12 0 <- 32.9.0 ic 124 74
  in 13 0 <- 33.10.0 ic 125 75
  out 9 0
  out 10 0
atom 41 332 top|pother2
  in 12 0 <- 22.3.0 ic 126 76
  out 9 0

# ---- physical RAM blocks: port-data-out registers and observable input registers ----
atom 60 351 top|meab
  in 33 0 <- 21.371.0 ic 127 77
  in 88 0 <- 2.3.0 ic 128 78
  in 89 0 <- 10.9.0 ic 129 79
  out 41 0
  out 43 0
atom 61 352 top|mram
  in 34 0 <- 1.3.0 ic 130 80
  in 100 0 <- 12.9.0 ic 131 81
  out 42 0

# ---- DLL and JTAG ----
atom 70 341 top|dll
  in 7 0 <- 1.3.0 ic 132 82
  in 1 0 <- 3.3.0 ic 133 83
  out 346 0
  out 251 0
  out 43 28
  p enum 30 0
atom 71 361 top|jtag
  out 130 0

# ---- loads ----
atom 90 337 top|sink_a
  in 12 0 <- 40.9.0 ic 134 84
  in 13 0 <- 40.10.0 ic 135 85
atom 91 337 top|sink_b
  in 12 0 <- 41.9.0 ic 136 86
  in 13 0 <- 60.41.0 ic 137 87
atom 92 337 top|sink_c
  in 12 0 <- 60.43.0 ic 138 88
  in 13 0 <- 61.42.0 ic 139 89
atom 93 337 top|sink_d
  in 12 0 <- 70.346.0 ic 140 90
  in 13 0 <- 70.251.0 ic 141 91
atom 94 337 top|sink_e
  in 12 0 <- 71.130.0 ic 142 92
  in 13 0 <- 21.373.0 ic 143 93

# ---- clock sources, pins, DSP and RAM ----
# A part (inside grade 2's junction range) for the jitter of the clock sources and pins; a PLL
# on two reference clocks with its clock edges' delays from its timing model, a clock control,
# an input and an output pin, a multiplier feeding an output stage, and a RAM block timed from
# its physical model.
part 100 family 30
junction 0 85
temperature 30 2 0 85
atom 200 359 top|ref0
  out 3 0
atom 201 359 top|ref1
  out 3 0
atom 202 338 top|pll
  in 7 0 <- 200.3.0 ic 150 95
  in 7 1 <- 201.3.0 ic 151 96
  out 22 0
  pllout 22 0 div 2 mul 1 duty 50
  vco 4 1
  fact primary_clock 0
  fact inclk_period 0 10000
  fact inclk_period 1 20000
  fact max_lock_period 12000
  fact min_lock_period 8000
  fact phase_shift 22 0 0
tm delay 202 7 23 0 61 = 501
tm delay 202 7 23 0 60 = 601
tm delay 202 7 23 0 0 = 701
atom 203 343 top|cc
  in 69 0 <- 202.22.0 ic 152 97
  out 22 0
atom 204 333 top|pin_in
  bit 4
  out 7 0
  out 9 0
atom 205 333 top|pin_out
  bit 5
  in 19 0 <- 208.3.0 ic 153 98
  out 7 0
atom 206 335 top|mult
  in 12 0 <- 204.9.0 ic 154 99
  in 13 0 <- 200.3.0 ic 155 100
  in 275 0 gnd
  in 276 0 gnd
  out 3 0
  fact mac_in_width 12 1
  fact mac_in_width 13 1
atom 208 336 top|mac_out
  in 12 0 <- 206.3.0 ic 156 101
  out 3 0
  fact mac_in_width 12 1
  fact mac_out_width 3 1
atom 209 350 top|ram
  in 33 0 <- 203.22.0 ic 157 102
  in 81 0 <- 204.9.0 ic 158 103
  out 41 0
  out 121 0
  out 127 0
  fact ram_flag 0 3 1
  fact ram_data_width 0 1
mdv micro 209 121.0 7 = 431
mdv micro 209 121.0 8 = 432
mdv micro 209 121.0 9 = 433
mdv micro 209 121.0 15 = 434
mdv micro 209 121.0 16 = 435
mdv micro 209 127.0 7 = 441
mdv micro 209 127.0 8 = 442
mdv micro 209 127.0 9 = 443
mdv micro 209 127.0 15 = 444
mdv micro 209 127.0 16 = 445
atom 95 337 top|sink_f
  in 12 0 <- 209.41.0 ic 159 104
