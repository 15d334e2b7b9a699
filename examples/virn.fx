# The Virn example: a small logic, configuration and IO design of device family 14.
#   clocks and resets  clk_pad -> clk_ibuf drives every clock input; rst_pad -> rst_buf (the
#                      second input-buffer type) every clear and asynchronous input
#   logic              d_pad -> d_ibuf -> lut_a -> ff_q (with preset) -> lut_o -> q_obuf -> q_pad;
#                      ff_n (implementation 390: no preset); ddio_oe is q_obuf's output enable
#   double data rate   lut_a -> ddio_out (new usage: its own clocks 581, 580, 579) -> dout_obuf ->
#                      dout_pad
#   pseudo-differential  ff_q -> pdiff -> obuf_p / obuf_n -> pad_p / pad_n
#   configuration      jtag (the Kaldo tap), jtag_core (with its core TDO register), crc, crc_237,
#                      rublock, the user-mode block and the nCEO block -> lut_cfg -> ff_cfg
#   clock outputs      clkout (one clock output, an observable register without its term: a
#                      synthesized register) and clkout_pair (two clock outputs) clock ff_c1 and
#                      ff_c2; a source block's outputs feed lut_src
#   clock control      clkctrl (one enable register, mode 1) on clk_ibuf clocks ff_k
#   DSP output stage   mac_out (registered) on lut_a -> ff_m
#   transceivers       rx_pma (width 20) and tx_pma clock ff_h1 and ff_h2; the clock management
#                      unit's register 392 and its output 226 (fed by input 249) and the
#                      calibration block's asynchronous output 231 -> lut_hssi; the unit's
#                      transmit clock 398 (doubled) clocks ff_h3
#   every path ends at a register or at an output pad (misc_pad) through lut_misc
# Run it with: zep_demo examples/virn.fx (add --mode update to rewrite its delays).
include virn_catalogue.fx
family 14
new_vke 1

# ---- clocks and resets
atom 1 287 top|clk_pad
  bit 4
  out 116 0
  p enum 17 0
atom 2 284 top|clk_ibuf
  in 10 0 <- 1.116.0 ic 30 20
  out 114 0
  tv 22 500
atom 3 287 top|rst_pad
  bit 4
  out 116 0
  p enum 17 0
atom 4 460 top|rst_buf
  in 10 0 <- 3.116.0 ic 32 22
  out 114 0
  tv 22 520

# ---- logic
atom 5 287 top|d_pad
  bit 4
  out 116 0
  p enum 17 0
atom 6 284 top|d_ibuf
  in 10 0 <- 5.116.0 ic 31 21
  out 114 0
  tv 22 510
atom 7 2 top|lut_a
  in 12 0 <- 6.114.0 ic 41 11
  in 13 0 <- 8.10.0 ic 42 12
  in 16 0 <- 6.114.0 ic 40 10
  out 9 0
atom 8 3 top|ff_q
  impl 394
  in 7 0 <- 2.114.0 ic 43 13
  in 19 0 <- 7.9.0 ic 44 14
  in 6 0 <- 4.114.0 ic 45 15
  in 1 0 <- 4.114.0 ic 46 16
  out 10 0
atom 9 2 top|lut_o
  in 12 0 <- 8.10.0 ic 47 17
  in 14 0 <- 10.10.0 ic 48 18
  out 9 0
atom 10 3 top|ff_n
  impl 390
  in 7 0 <- 2.114.0
  in 19 0 <- 7.9.0
  in 1 0 <- 4.114.0
  out 10 0
atom 11 285 top|q_obuf
  in 9 0 <- 9.9.0 ic 49 19
  in 21 0 <- 12.3.0 ic 50 20
  out 114 0
  tv 23 410
atom 12 291 top|ddio_oe
  in 7 0 <- 2.114.0
  in 71 0 <- 4.114.0
  in 21 0 <- 8.10.0
  in 72 0 <- 7.9.0
  out 3 0
  out 511 0
  out 512 0
atom 13 287 top|q_pad
  bit 5
  in 117 0 <- 11.114.0
  out 116 0
  p enum 17 0

# ---- double data rate output
atom 14 290 top|ddio_out
  in 581 0 <- 2.114.0
  in 580 0 <- 2.114.0
  in 579 0 <- 2.114.0
  in 71 0 <- 4.114.0
  in 548 0 <- 7.9.0
  in 549 0 <- 8.10.0
  out 3 0
  out 511 0
  out 512 0
atom 15 285 top|dout_obuf
  in 9 0 <- 14.3.0
  out 114 0
  tv 23 420
atom 16 287 top|dout_pad
  bit 5
  in 117 0 <- 15.114.0
  out 116 0
  p enum 17 0

# ---- pseudo-differential pair
atom 17 286 top|pdiff
  in 10 0 <- 8.10.0
  out 114 0
  out 115 0
atom 18 285 top|obuf_p
  in 9 0 <- 17.114.0
  out 114 0
  tv 23 430
atom 19 287 top|pad_p
  bit 5
  in 117 0 <- 18.114.0
  out 116 0
  p enum 17 0
atom 20 285 top|obuf_n
  in 9 0 <- 17.115.0
  out 114 0
  tv 23 431
atom 21 287 top|pad_n
  bit 5
  in 117 0 <- 20.114.0
  out 116 0
  p enum 17 0

# ---- configuration blocks
atom 30 292 top|jtag
  in 192 0 <- 2.114.0
  out 131 0
  out 133 0
atom 31 137 top|jtag_core
  in 192 0 <- 2.114.0
  in 923 0 <- 2.114.0
  in 925 0 <- 7.9.0
  out 923 0
  out 136 0
atom 32 293 top|crc
  in 7 0 <- 2.114.0
  in 262 0 <- 7.9.0
  out 10 0
  out 241 0
atom 33 237 top|crc_237
  in 7 0 <- 2.114.0
  in 257 0 <- 7.9.0
  out 10 0
  out 942 0
atom 34 294 top|rublock
  in 7 0 <- 2.114.0
  in 259 0 <- 7.9.0
  out 10 0
atom 35 296 top|usermode
  out 548 0
  out 547 0
atom 36 127 top|nceo
  out 547 0
atom 37 2 top|lut_cfg
  in 12 0 <- 30.131.0
  in 13 0 <- 30.133.0
  in 14 0 <- 31.923.0
  in 15 0 <- 31.136.0
  in 2 0 <- 32.10.0
  out 9 0
atom 38 2 top|lut_cfg2
  in 12 0 <- 32.241.0
  in 13 0 <- 33.10.0
  in 14 0 <- 33.942.0
  in 15 0 <- 34.10.0
  in 2 0 <- 35.548.0
  out 9 0
atom 39 2 top|lut_cfg3
  in 12 0 <- 36.547.0
  in 13 0 <- 37.9.0
  in 14 0 <- 38.9.0
  out 9 0
atom 40 3 top|ff_cfg
  impl 395
  in 7 0 <- 2.114.0
  in 19 0 <- 39.9.0
  out 10 0

# ---- clock outputs and source blocks
atom 50 295 top|clkout
  in 364 0 <- 7.9.0
  out 384 0
atom 51 239 top|clkout_pair
  in 364 0 <- 7.9.0
  out 384 0
  out 944 0
  out 567 0
atom 52 3 top|ff_c1
  impl 394
  in 7 0 <- 50.384.0
  in 19 0 <- 7.9.0
  out 10 0
atom 53 3 top|ff_c2
  impl 396
  in 7 0 <- 51.944.0
  in 19 0 <- 51.567.0
  out 10 0
atom 54 288 top|source
  out 3 0
  out 22 0
atom 55 240 top|source_240
  out 3 0
atom 56 2 top|lut_src
  in 12 0 <- 54.3.0
  in 13 0 <- 54.22.0
  in 14 0 <- 55.3.0
  in 15 0 <- 51.384.0
  out 9 0

# ---- clock control
atom 60 280 top|clkctrl
  in 69 0 <- 2.114.0
  in 8 0 <- 7.9.0
  out 22 0
  out 43 0
  p enum 42 1
atom 61 3 top|ff_k
  impl 394
  in 7 0 <- 60.22.0
  in 19 0 <- 7.9.0
  out 10 0

# ---- DSP output stage
atom 70 282 top|mac_out
  in 7 0 <- 2.114.0
  in 12 0 <- 7.9.0
  out 3 0
  fact mac_out_registered 3 1
atom 71 3 top|ff_m
  impl 394
  in 7 0 <- 2.114.0
  in 19 0 <- 70.3.0
  out 10 0

# ---- transceivers
atom 90 145 top|rx_pma
  in 678 0 <- 2.114.0
  out 22 0
  p uint 120 20
atom 91 147 top|tx_pma
  in 3012 0 <- 2.114.0
  out 22 0
atom 92 143 top|cmu
  in 459 0 <- 2.114.0
  in 233 0 <- 2.114.0
  in 249 0 <- 7.9.0
  out 392 0
  out 477 0
  out 226 0
  out 398 0
  p bool 279 1
atom 93 142 top|cal
  out 231 0
  out 3 0
atom 94 2 top|lut_hssi
  in 12 0 <- 92.392.0
  in 13 0 <- 92.226.0
  in 14 0 <- 93.231.0
  in 15 0 <- 93.3.0
  out 9 0
atom 95 3 top|ff_h1
  impl 394
  in 7 0 <- 90.22.0
  in 19 0 <- 94.9.0
  out 10 0
atom 96 3 top|ff_h2
  impl 394
  in 7 0 <- 91.22.0
  in 19 0 <- 7.9.0
  out 10 0
atom 97 3 top|ff_h3
  impl 394
  in 7 0 <- 92.398.0
  in 19 0 <- 7.9.0
  out 10 0

# ---- the ends of the paths
atom 80 2 top|lut_misc
  in 12 0 <- 40.10.0
  in 13 0 <- 52.10.0
  in 14 0 <- 53.10.0
  in 15 0 <- 56.9.0
  in 2 0 <- 61.10.0
  out 9 0
atom 81 2 top|lut_misc2
  in 12 0 <- 80.9.0
  in 13 0 <- 71.10.0
  in 14 0 <- 95.10.0
  in 15 0 <- 96.10.0
  in 2 0 <- 97.10.0
  out 9 0
atom 82 285 top|misc_obuf
  in 9 0 <- 81.9.0
  out 114 0
  tv 23 440
atom 83 287 top|misc_pad
  bit 5
  in 117 0 <- 82.114.0
  out 116 0
  p enum 17 0
