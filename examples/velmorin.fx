# A small Velmorin design (family 41): a reference-clock pin feeds a PLL whose feedback delay
# (20 + 10 ps maximum, 15 + 8 ps minimum) compensates its reference edge; the PLL clocks a clock
# buffer and a register built from timing arcs (a keeper with Liberty constraints). An input pad
# and input buffer bring the register's data in; the register and a virtual input pin drive an
# output buffer whose two outputs each drive an output pad. A virtual output pin reads the
# buffer's data. The buffers and pads are built by the family's IO handlers from the atoms'
# own delays.
# Run it with: zep_demo examples/velmorin.fx
include velmorin_catalogue.fx
family 41

atom 1 427 top|refclk
  bit 41
  flags 4
  out 9 0
atom 2 427 top|en
  bit 41
  flags 4
  out 9 0
atom 11 707 top|pll
  in 3154 0 <- 1.9.0 ic 31 29
  out 9 0
atom 12 436 top|clkbuf
  in 7 0 <- 11.9.0 ic 32 28
  out 22 0
atom 5 428 top|pin_d
  bit 4
  in 12 0
  out 116 0
  p enum 17 0
atom 6 429 top|ibuf
  in 10 0 <- 5.116.0 ic 33 27
  out 114 0
  tv 22 2500
  arc io 10 114 u 0 = 141 131
atom 30 435 top|ff
  in 6 0
  in 7 0 <- 12.22.0 ic 34 26
  in 12 0 <- 6.114.0 ic 35 25
  out 10 0
atom 20 430 top|obuf
  in 9 0 <- 30.10.0 ic 36 24
  in 21 0 <- 2.9.0 ic 37 23
  out 114 0
  out 115 0
  tv 23 3000
  arc io 9 114 u 0 = 151 121
  arc io 21 114 u 0 = 152 122
  arc io 9 115 u 1 = 153 123
  arc io 21 115 u 1 = 154 124
atom 21 428 top|pin_q
  bit 5
  in 12 0 <- 20.114.0
  out 116 0
  p enum 17 0
atom 22 428 top|pin_qn
  bit 5
  in 12 0 <- 20.115.0
  out 116 0
  p enum 17 0
atom 40 427 top|d_seen
  bit 41
  flags 8
  in 12 0 <- 6.114.0 ic 38 22
  out 9 0

tm bcm 11 12 30
