# A small design of family 41, every supported atom built from its timing arcs: a clock buffer
# clocks a register and a LUTRAM; two logic cells form a carry chain (the carry is an arc from
# the first cell's carry output to the second cell's carry input, and the second cell's sum
# depends on the first cell's data input); a LUT feeds the chain. Virtual pins bring the signals
# in and out; a DSP block without timing arcs is only reported, and the clock buffer's arc from a
# port to itself is cut.
# Run it with: zep_demo examples/physical.fx
include physical_catalogue.fx
family 41

atom 1 427 top|clk
  bit 41
  flags 4
  out 9 0
atom 2 427 top|a
  bit 41
  flags 4
  out 9 0
atom 3 427 top|b
  bit 41
  flags 4
  out 9 0
atom 4 427 top|c
  bit 41
  flags 4
  out 9 0

atom 10 436 top|clkbuf
  in 7 0 <- 1.9.0 ic 61 59
  out 22 0
atom 20 432 top|add0
  in 2 0
  in 3 0 <- 2.9.0 ic 62 58
  in 4 0 <- 3.9.0 ic 63 57
  out 0 0
  out 8 0
  out 9 0
atom 21 432 top|add1
  in 2 0 <- 20.0.0 ic 64 56
  in 3 0 <- 25.9.0 ic 65 55
  in 4 0
  out 0 0
  out 8 0
  out 9 0
atom 25 433 top|lut
  in 3 0 <- 4.9.0 ic 66 54
  out 9 0
atom 30 435 top|ff
  in 6 0 <- 3.9.0 ic 67 53
  in 7 0 <- 10.22.0 ic 68 52
  in 12 0 <- 21.8.0 ic 69 51
  out 10 0
atom 35 434 top|ram
  in 33 0 <- 10.22.0 ic 70 50
  in 107 0 <- 3.9.0 ic 71 49
  in 108 0 <- 2.9.0 ic 72 48
  out 42 0
atom 50 431 top|dsp
  in 12 0 <- 20.8.0 ic 73 47
  out 9 0

atom 40 427 top|q
  bit 41
  flags 8
  in 12 0 <- 30.10.0 ic 74 46
  out 9 0
atom 41 427 top|s
  bit 41
  flags 8
  in 12 0 <- 20.9.0 ic 75 45
  out 9 0
atom 42 427 top|r
  bit 41
  flags 8
  in 12 0 <- 35.42.0 ic 76 44
  out 9 0
atom 43 427 top|d
  bit 41
  flags 8
  in 12 0 <- 50.9.0 ic 77 43
  out 9 0

tm bcm 10 20 21 25 30 35
# The carry between the cells and the sum's dependence on the upstream cell's data input.
tm parc 20 out.0.0#4 in.2.0@21#3^3 t 3 u 0 f 501e-12 502e-12 503e-12 504e-12 511e-12 512e-12 513e-12 514e-12
tm parc 21 in.3.0@20#1 out.8.0#6 t 3 u 3 f 521e-12 522e-12 523e-12 524e-12 531e-12 532e-12 533e-12 534e-12
# A clock-buffer arc from a port to itself.
tm parc 10 in.7.0#1 out.7.0#1 t 3 f 541e-12 542e-12 543e-12 544e-12 551e-12 552e-12 553e-12 554e-12
