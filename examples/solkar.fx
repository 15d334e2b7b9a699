# The Solkar example: a small logic, IO, memory-interface and configuration design of device
# family 42, with an atom of each Solkar-group type and of the Virn clock-output block.
#   clocks and resets  clk_pad -> clk_ibuf (Solkar input buffer) drives every clock input; rst_pad
#                      -> rst_ibuf every clear
#   logic              d_pad -> d_ibuf -> lut_a (KDQ LUT cell) -> ff_q (Solkar flip-flop with
#                      preset, a Kaldo register) -> q_obuf -> q_pad; ff_x (implementation 397)
#                      builds nothing
#   double data rate   din_pad -> din_ibuf -> ddio_in -> lut_din; ddio_out (new usage) -> dout_obuf
#                      -> dout_pad; ddio_oe is q_obuf's output enable
#   memory interface   dqs_chain (DQS delay chain, its DB_DFF_IN register timed) and dqs_ctrl (DQS
#                      enable control) read by lut_mem
#   configuration      jtag_core (the JTAG block with its core TDO register) and nceo (timed only at
#                      nCEO) -> lut_cfg
#   probe block        probe: its scan-clock register clock_out (882) and its data_out register
#                      (880), select_out, done, control_probe, comp_probe and scan_out all read
#   clock output       clkout (an observable register without its term: a synthesized register)
#                      clocks ff_c; a source block's outputs feed lut_src
#   every path ends at a register or at an output pad (misc_pad) through lut_misc
# Run it with: zep_demo examples/solkar.fx (add --mode update to rewrite its delays).
include solkar_catalogue.fx
family 42
new_vke 1

# ---- clocks and resets
atom 1 136 top|clk_pad
  bit 4
  out 116 0
  p enum 17 0
atom 2 134 top|clk_ibuf
  in 10 0 <- 1.116.0 ic 30 20
  out 114 0
  tv 22 500
atom 3 136 top|rst_pad
  bit 4
  out 116 0
  p enum 17 0
atom 4 134 top|rst_ibuf
  in 10 0 <- 3.116.0 ic 32 22
  out 114 0
  tv 22 520

# ---- logic
atom 5 136 top|d_pad
  bit 4
  out 116 0
  p enum 17 0
atom 6 134 top|d_ibuf
  in 10 0 <- 5.116.0 ic 31 21
  out 114 0
  tv 22 510
atom 7 152 top|lut_a
  in 12 0 <- 6.114.0 ic 41 11
  in 13 0 <- 8.10.0 ic 42 12
  out 9 0
atom 8 133 top|ff_q
  impl 394
  in 7 0 <- 2.114.0 ic 43 13
  in 19 0 <- 7.9.0 ic 44 14
  in 6 0 <- 4.114.0 ic 45 15
  in 1 0 <- 4.114.0 ic 46 16
  out 10 0
atom 9 133 top|ff_x
  impl 397
  in 7 0 <- 2.114.0
  in 19 0 <- 7.9.0
  out 10 0
atom 10 135 top|q_obuf
  in 9 0 <- 8.10.0 ic 47 17
  in 21 0 <- 16.3.0 ic 48 18
  out 114 0
  tv 23 410
atom 11 136 top|q_pad
  bit 5
  in 117 0 <- 10.114.0
  out 116 0
  p enum 17 0

# ---- double data rate
atom 12 136 top|din_pad
  bit 4
  out 116 0
  p enum 17 0
atom 13 134 top|din_ibuf
  in 10 0 <- 12.116.0 ic 34 24
  out 114 0
  tv 22 530
atom 14 128 top|ddio_in
  in 7 0 <- 2.114.0 ic 55 25
  in 19 0 <- 13.114.0 ic 56 26
  in 71 0 <- 4.114.0 ic 57 27
  out 509 0
  out 510 0
  out 511 0
atom 15 152 top|lut_din
  in 12 0 <- 14.510.0 ic 59 29
  in 13 0 <- 14.509.0 ic 60 30
  out 9 0
atom 16 129 top|ddio_oe
  in 7 0 <- 2.114.0 ic 67 37
  in 71 0 <- 4.114.0 ic 68 38
  in 21 0 <- 8.10.0 ic 69 39
  out 3 0
  out 511 0
  out 512 0
atom 17 130 top|ddio_out
  p bool 270 1
  in 579 0 <- 2.114.0 ic 61 31
  in 580 0 <- 2.114.0 ic 62 32
  in 581 0 <- 2.114.0 ic 63 33
  in 71 0 <- 4.114.0 ic 64 34
  in 548 0 <- 15.9.0 ic 65 35
  in 549 0 <- 8.10.0 ic 66 36
  out 3 0
  out 511 0
  out 512 0
atom 18 135 top|dout_obuf
  in 9 0 <- 17.3.0
  out 114 0
  tv 23 440
atom 19 136 top|dout_pad
  bit 5
  in 117 0 <- 18.114.0
  out 116 0
  p enum 17 0

# ---- memory interface
atom 20 131 top|dqs_chain
  in 556 0 <- 2.114.0
  in 269 0 <- 7.9.0
  out 260 0
  out 524 0
  p bool 273 1
  p uint 159 3
  p bool 120 1
atom 21 132 top|dqs_ctrl
  in 7 0 <- 2.114.0
  in 560 0 <- 7.9.0
  out 525 0
  out 526 0
  p bool 241 1
atom 22 152 top|lut_mem
  in 12 0 <- 20.260.0
  in 13 0 <- 21.525.0
  in 14 0 <- 21.526.0
  out 9 0

# ---- configuration
atom 30 137 top|jtag_core
  in 192 0 <- 2.114.0
  in 923 0 <- 2.114.0
  in 925 0 <- 7.9.0
  out 923 0
  out 136 0
atom 31 127 top|nceo
  out 547 0
atom 32 152 top|lut_cfg
  in 12 0 <- 30.923.0
  in 13 0 <- 30.136.0
  in 14 0 <- 31.547.0
  out 9 0

# ---- probe block
atom 40 138 top|probe
  in 180 0 <- 2.114.0
  in 242 0 <- 7.9.0
  in 904 0 <- 15.9.0
  in 902 0 <- 22.9.0
  in 385 0 <- 2.114.0
  in 386 0 <- 32.9.0
  out 882 0
  out 880 0
  out 883 0
  out 881 0
  out 884 0
  out 545 0
  out 223 0
atom 41 152 top|lut_probe
  in 12 0 <- 40.882.0
  in 13 0 <- 40.880.0
  in 14 0 <- 40.883.0
  in 15 0 <- 40.881.0
  out 9 0
atom 42 152 top|lut_probe2
  in 12 0 <- 40.884.0
  in 13 0 <- 40.545.0
  in 14 0 <- 40.223.0
  out 9 0

# ---- clock output and source block
atom 50 295 top|clkout
  in 364 0 <- 7.9.0
  out 384 0
atom 51 133 top|ff_c
  impl 394
  in 7 0 <- 50.384.0
  in 19 0 <- 7.9.0
  out 10 0
atom 52 139 top|source
  out 3 0
  out 9 0
atom 53 152 top|lut_src
  in 12 0 <- 52.3.0
  in 13 0 <- 52.9.0
  out 9 0

# ---- the end of every path
atom 60 152 top|lut_misc
  in 12 0 <- 22.9.0
  in 13 0 <- 32.9.0
  in 14 0 <- 41.9.0
  in 15 0 <- 42.9.0
  in 2 0 <- 53.9.0
  out 9 0
atom 61 133 top|ff_misc
  impl 394
  in 7 0 <- 2.114.0
  in 19 0 <- 60.9.0
  in 30 0 <- 51.10.0
  in 29 0 <- 15.9.0
  out 10 0
atom 62 135 top|misc_obuf
  in 9 0 <- 61.10.0
  out 114 0
atom 63 136 top|misc_pad
  bit 5
  in 117 0 <- 62.114.0
  out 116 0
  p enum 17 0
