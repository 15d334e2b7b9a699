# A TorvexIIGX transceiver design (device family 6, built by the OSK visitor) with an atom of every
# transceiver type: a reference clock pin drives a reference-clock divider whose clock feeds a CMU
# PLL, a transmitter and a receiver; the CMU PLL's clock goes through a CMU clock divider to the
# transmitter's serializer; a CMU with its registers, a pass-through block, and a logic cell as
# the data source; every used output ends at an output pin.
# Run it with: zep_demo examples/torvexiigx.fx [--mode full|rebuild|update|interconnects]
include osk_catalogue.fx
include torvexiigx_catalogue.fx
family 6

# ---- pins and the data source ----
atom 1 304 top|refclk_in
  bit 4
  out 7 0
  out 9 0
atom 2 304 top|core_clk_in
  bit 4
  out 7 0
  out 9 0
atom 3 0 top|data
  in 12 0 <- 2.9.0 ic 91 41
  out 9 0

# ---- clock blocks ----
# Reference-clock divider that doubles the period: the CMU PLL's input period (8000) is halved.
atom 10 363 top|refclk_div
  p bool 154 1
  in 69 0 <- 1.9.0 ic 92 42
  out 384 0 pref
  out 392 0
# CMU: register outputs on the CMU clock, an asynchronous output, the named register behind 450
# and the observable outputs of 249 (an IO port) and 451 (combinational).
atom 11 366 top|cmu
  in 459 0 <- 2.9.0 ic 93 43
  in 450 0 <- 3.9.0 ic 94 44
  in 249 0 <- 3.9.0 ic 95 45
  in 451 0 <- 3.9.0 ic 96 46
  out 392 0
  out 399 0
  out 215 0
  out 452 0
  out 477 0
  out 479 0
# CMU clock divider on the CMU PLL's clock: 393 divides by 4; 398 by 2 * 4 * 2 = 16; 395 by
# 4 * 2 = 8.
atom 12 364 top|cmu_div
  p int 192 0
  p int 193 4
  p bool 155 1
  p bool 156 1
  in 7 0 <- 13.22.0
  in 452 0 <- 11.452.0
  out 393 0
  out 398 0
  out 395 0
  out 394 0
# CMU PLL: its clock output divides the period by 2; input period 8000 at index 0.
atom 13 367 top|cmu_pll
  p uint 61 2
  p uint 109 0
  p iint 12 0 8000
  in 7 0 <- 10.384.0
  out 22 0
  out 13 0
atom 14 365 top|pass
  out 22 0

# ---- transmitter and receiver ----
# Transmitter clocked from the core, protocol 4 (register type 134); its clock output takes the
# reference clock (refclk_select 1) doubled by 57; its reference-clock output the serializer
# clock (478, 0) times 4 * (5 / 2).
atom 15 368 top|tx
  p enum 50 1
  p enum 24 4
  p enum 51 0
  p enum 49 1
  p bool 214 1
  p bool 57 1
  p uint 75 4
  p uint 121 5
  in 201 0 <- 2.9.0 ic 97 47
  in 455 0 <- 10.384.0
  in 478 0 <- 12.393.0
  in 470 0 <- 3.9.0 ic 98 48
  in 19 0 <- 3.9.0 ic 99 49
  in 474 0 <- 3.9.0 ic 100 50
  out 43 0
  out 466 0
  out 386 0
  out 387 0
  out 22 0
  out 385 0
# Receiver clocked internally (enum 60 = 5, clk2_mux_select 0), protocol 2 (register type 112);
# its clock output has no input clock: the period 1250 of uint 119, doubled by 57.
atom 16 369 top|rx
  p enum 60 5
  p enum 59 0
  p enum 52 2
  p bool 57 1
  p uint 119 1250
  in 201 0 <- 2.9.0
  in 455 0 <- 10.384.0
  in 494 0 <- 3.9.0 ic 89 39
  in 218 0 <- 3.9.0 ic 88 38
  out 3 0
  out 100 0
  out 440 0
  out 22 0
  out 455 0
  out 456 0
  out 473 0

# ---- output pins, one per used output ----
atom 40 304 top|refclk_aux_pin
  bit 5
  in 19 0 <- 10.392.0 ic 101 51
  out 7 0
atom 41 304 top|cmu_q_pin
  bit 5
  in 19 0 <- 11.392.0 ic 102 52
  out 7 0
atom 42 304 top|cmu_q2_pin
  bit 5
  in 19 0 <- 11.399.0 ic 103 53
  out 7 0
atom 43 304 top|cmu_async_pin
  bit 5
  in 19 0 <- 11.215.0 ic 104 54
  out 7 0
atom 44 304 top|locked_pin
  bit 5
  in 19 0 <- 13.13.0 ic 105 55
  out 7 0
atom 45 304 top|clk393_pin
  bit 5
  in 19 0 <- 12.393.0 ic 106 56
  out 7 0
atom 46 304 top|coreclk_pin
  bit 5
  in 19 0 <- 12.398.0 ic 107 57
  out 7 0
atom 47 304 top|refclk_dig_pin
  bit 5
  in 19 0 <- 12.395.0 ic 108 58
  out 7 0
atom 48 304 top|div_aux_pin
  bit 5
  in 19 0 <- 12.394.0 ic 109 59
  out 7 0
atom 49 304 top|start_pin
  bit 5
  in 19 0 <- 14.22.0 ic 110 60
  out 7 0
atom 50 304 top|tx_q_pin
  bit 5
  in 19 0 <- 15.386.0 ic 111 61
  out 7 0
atom 51 304 top|tx_q2_pin
  bit 5
  in 19 0 <- 15.387.0 ic 112 62
  out 7 0
atom 52 304 top|tx_clkout_pin
  bit 5
  in 19 0 <- 15.22.0 ic 113 63
  out 7 0
atom 53 304 top|tx_refclkout_pin
  bit 5
  in 19 0 <- 15.385.0 ic 114 64
  out 7 0
atom 54 304 top|rx_data_pin
  bit 5
  in 19 0 <- 16.3.0 ic 115 65
  out 7 0
atom 55 304 top|rx_async_pin
  bit 5
  in 19 0 <- 16.100.0 ic 116 66
  out 7 0
atom 56 304 top|rx_refclk_pin
  bit 5
  in 19 0 <- 16.440.0 ic 117 67
  out 7 0
atom 57 304 top|rx_clkout_pin
  bit 5
  in 19 0 <- 16.22.0 ic 118 68
  out 7 0
