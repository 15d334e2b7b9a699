# The Kaldo example: a small logic-and-IO design of device family 51.
#   clocks and resets  clk_pad -> clk_ibuf drives every clock input; rst_pad -> rst_ibuf every
#                      clear and asynchronous input
#   logic              d_pad -> d_ibuf -> lut_a -> ff_q (with preset) -> lut_o (a wire LUT of a
#                      pass-through cell) -> q_obuf -> q_pad; ff_q is also the data of the
#                      bidirectional pin io_pad (io_obuf and io_ibuf -> lut_io -> ff_io)
#   pseudo-differential  ff_io -> pdiff -> obuf_p / obuf_n -> pad_p / pad_n
#   double data rate   din_pad -> din_ibuf -> ddio_in (HIGH and LOW) -> lut_din -> ddio_out (three
#                      registers) -> dout_obuf -> dout_pad; ddio_out2 of the old usage, its third
#                      register a synthesized DFFHI2; ddio_oe is the output enable of q_obuf
#   configuration taps jtag (tckutap, shiftuser, runidleuser) -> lut_j -> ff_j; crc and rublock ->
#                      lut_cfg; the temperature diode tsd (a generated clock at its clock input,
#                      two bits of its register bus used) -> lut_tsd
#   small fixed blocks biasgen, regblk, source, fixed, dffin (and dffin2 with a synthesized DFFIN
#                      register) -> lut_misc -> ff_misc -> misc_pad
#   the PYM group      atoms of the PYM-group types a Kaldo netlist can hold, built by the same
#                      handlers: an input pad, DDIO input, JTAG, TSD, two-register, source and
#                      fixed-delay blocks, DDIO output and output enable, pads and a pseudo pair
#   clock network      ref_pad -> ref_ibuf is the primary clock of the PLL, clk_ibuf its second
#                      clock; the PLL's two clock outputs (phase-shifted 90 and 45 degrees), its
#                      VCO output (4139) and its scan and phase registers; clock buffers with an
#                      enable register (with an FMAX cap), with two, and without enable; a clock
#                      output selecting between two buffers; registers clocked by them; a PYM-group
#                      PLL, clock buffer and clock output
#   LVDS pair          lvds_pad -> lvds_ibuf -> lvds_rx (four parallel outputs, bit slip, divided
#                      clock) -> lut_lvds -> lvds_tx -> lvds_obuf -> lvds_pad_out, both clocked by
#                      the PLL's second output; a PYM-group receiver and a bypassed transmitter
#   memory and DSP     a block RAM (mode 29: port A registered, port B combinational) with its
#                      write-enable, data, address and port-B registers; a LUT RAM with its output
#                      and input registers; a multiplier (DB_DATA_A registered) feeding an output
#                      stage whose inputs go through a pipeline register into its output register;
#                      the same three in the PYM group's types
#   memory interface   a DLL, a DQS delay chain (test-select bypass from DB_DQS_UPDATE_ENA), a DQS
#                      enable and its control block, a delay chain, a clock delay block, output and
#                      input phase alignment, IO output registers, IO and DQS configuration blocks
# Run it with: zep_demo examples/kaldo.fx (add --mode update to rewrite its delays).
include kaldo_catalogue.fx
family 51
new_vke 1
config_arc_family 7
portmap 4901 552 1 4
portmap 4901 523 1 2
portmap 4902 552 1 1
portmap 4902 523 1 0
kz 5 9

# ---- clocks and resets
atom 1 257 top|clk_pad
  bit 4
  out 116 0
  p enum 17 0
atom 2 254 top|clk_ibuf
  in 10 0 <- 1.116.0 ic 30 20
  out 114 0
  tv 22 500
atom 7 257 top|rst_pad
  bit 4
  out 116 0
  p enum 17 0
atom 8 254 top|rst_ibuf
  in 10 0 <- 7.116.0 ic 32 22
  out 114 0
  tv 22 520

# ---- logic
atom 3 257 top|d_pad
  bit 4
  out 116 0
  p enum 17 0
atom 4 254 top|d_ibuf
  in 10 0 <- 3.116.0 ic 31 21
  out 114 0
  tv 22 510
atom 5 242 top|lut_a
  in 12 0 <- 4.114.0 ic 41 11
  in 13 0 <- 6.10.0 ic 42 12
  out 9 0
atom 6 243 top|ff_q
  impl 394
  in 7 0 <- 2.114.0 ic 43 13
  in 19 0 <- 5.9.0 ic 44 14
  in 6 0 <- 8.114.0 ic 45 15
  in 1 0 <- 8.114.0 ic 46 16
  out 10 0
atom 9 242 top|lut_o
  p int 191 5
  in 12 0 <- 6.10.0 ic 47 17
  out 9 0
atom 10 255 top|q_obuf
  in 9 0 <- 9.9.0 ic 48 18
  in 21 0 <- 32.3.0 ic 49 19
  out 114 0
  tv 23 410
atom 11 257 top|q_pad
  bit 5
  in 117 0 <- 10.114.0
  out 116 0
  p enum 17 0

# ---- bidirectional pin
atom 12 257 top|io_pad
  bit 6
  in 117 0 <- 14.114.0
  out 116 0
  p enum 17 0
atom 13 254 top|io_ibuf
  in 10 0 <- 12.116.0 ic 33 23
  out 114 0
  tv 22 600
atom 14 255 top|io_obuf
  in 9 0 <- 6.10.0 ic 50 20
  out 114 0
  tv 23 550
atom 15 242 top|lut_io
  in 12 0 <- 13.114.0 ic 51 21
  out 9 0
atom 16 243 top|ff_io
  impl 390
  in 7 0 <- 2.114.0 ic 52 22
  in 19 0 <- 15.9.0 ic 53 23
  out 10 0

# ---- pseudo-differential pair
atom 17 256 top|pdiff
  in 10 0 <- 16.10.0 ic 54 24
  out 114 0
  out 115 0
atom 18 255 top|obuf_p
  in 9 0 <- 17.114.0
  out 114 0
  tv 23 420
atom 19 257 top|pad_p
  bit 5
  in 117 0 <- 18.114.0
  out 116 0
  p enum 17 0
atom 20 255 top|obuf_n
  in 9 0 <- 17.115.0
  out 114 0
  tv 23 430
atom 21 257 top|pad_n
  bit 5
  in 117 0 <- 20.114.0
  out 116 0
  p enum 17 0

# ---- double data rate
atom 22 257 top|din_pad
  bit 4
  out 116 0
  p enum 17 0
atom 23 254 top|din_ibuf
  in 10 0 <- 22.116.0 ic 34 24
  out 114 0
  tv 22 530
atom 24 266 top|ddio_in
  in 7 0 <- 2.114.0 ic 55 25
  in 19 0 <- 23.114.0 ic 56 26
  in 71 0 <- 8.114.0 ic 57 27
  in 8 0 <- 5.9.0 ic 58 28
  out 509 0
  out 510 0
  out 511 0
atom 25 242 top|lut_din
  in 12 0 <- 24.510.0 ic 59 29
  in 13 0 <- 24.509.0 ic 60 30
  out 9 0
atom 26 265 top|ddio_out
  p bool 270 1
  in 579 0 <- 2.114.0 ic 61 31
  in 580 0 <- 2.114.0 ic 62 32
  in 581 0 <- 2.114.0 ic 63 33
  in 71 0 <- 8.114.0 ic 64 34
  in 548 0 <- 25.9.0 ic 65 35
  in 549 0 <- 16.10.0 ic 66 36
  out 3 0
  out 511 0
  out 512 0
  out 512 1
atom 27 255 top|dout_obuf
  in 9 0 <- 26.3.0
  out 114 0
  tv 23 440
atom 28 257 top|dout_pad
  bit 5
  in 117 0 <- 27.114.0
  out 116 0
  p enum 17 0
atom 29 265 top|ddio_out2
  p bool 270 1
  in 7 0 <- 2.114.0 ic 72 42
  in 548 0 <- 16.10.0
  out 3 0
  out 511 0
  out 512 0
atom 30 255 top|dout2_obuf
  in 9 0 <- 29.3.0
  out 114 0
  tv 23 445
atom 31 257 top|dout2_pad
  bit 5
  in 117 0 <- 30.114.0
  out 116 0
  p enum 17 0
atom 32 267 top|ddio_oe
  in 7 0 <- 2.114.0 ic 67 37
  in 71 0 <- 8.114.0 ic 68 38
  in 21 0 <- 6.10.0 ic 69 39
  out 3 0
  out 511 0
  out 512 0

# ---- configuration taps
atom 33 245 top|jtag
  in 192 0 <- 2.114.0 ic 70 40
  out 129 0
  out 131 0
  out 133 0
  out 136 0
atom 34 242 top|lut_j
  in 12 0 <- 33.131.0
  in 13 0 <- 33.133.0
  in 14 0 <- 33.136.0
  out 9 0
atom 35 243 top|ff_j
  impl 392
  in 7 0 <- 2.114.0
  in 19 0 <- 34.9.0
  out 10 0
atom 36 246 top|crc
  in 7 0 <- 2.114.0
  in 262 0 <- 35.10.0
  out 241 0
  out 10 0
atom 38 247 top|rublock
  in 7 0 <- 2.114.0
  in 259 0 <- 35.10.0
  out 10 0
  out 240 0
atom 37 242 top|lut_cfg
  in 12 0 <- 36.10.0
  in 13 0 <- 36.241.0
  in 14 0 <- 38.10.0
  in 15 0 <- 38.240.0
  out 9 0
atom 39 249 top|tsd
  wysiwyg 4901
  p bool 248 1
  in 7 0 <- 2.114.0 ic 71 41
  in 6 0 <- 8.114.0
  in 369 0 <- 35.10.0
  out 552 0
  out 552 1
  out 552 2
  out 552 3
  out 523 0
  out 523 1
  out 554 0
  out 553 0
atom 40 242 top|lut_tsd
  in 12 0 <- 39.552.0
  in 13 0 <- 39.552.2
  in 14 0 <- 39.553.0
  in 15 0 <- 39.523.1
  out 9 0

# ---- small fixed blocks
atom 41 244 top|biasgen
  in 7 0 <- 2.114.0
  in 80 0 <- 6.10.0
  out 3 0
atom 42 260 top|regblk
  in 385 0 <- 2.114.0
  in 386 0 <- 6.10.0
  out 520 0
  out 357 0
atom 43 261 top|source
  out 3 0
  out 9 0
atom 44 248 top|fixed
  in 268 0 <- 6.10.0
  in 21 0 <- 16.10.0
  in 19 0 <- 6.10.0
  out 556 0
  out 3 0
atom 45 269 top|dffin
  in 369 0 <- 23.114.0
  in 7 0 <- 2.114.0
  out 3 0
  out 524 0
atom 50 269 top|dffin2
  in 369 0 <- 4.114.0
  in 7 0 <- 2.114.0
  out 3 0
atom 46 242 top|lut_misc
  in 12 0 <- 41.3.0
  in 13 0 <- 42.520.0
  in 14 0 <- 43.3.0
  in 15 0 <- 44.556.0
  in 16 0 <- 45.3.0
  in 17 0 <- 43.9.0
  in 18 0 <- 42.357.0
  in 2 0 <- 44.3.0
  in 271 0 <- 50.3.0
  out 9 0
atom 47 243 top|ff_misc
  impl 553
  in 7 0 <- 2.114.0
  in 19 0 <- 46.9.0
  in 30 0 <- 37.9.0
  in 29 0 <- 40.9.0
  out 10 0
atom 48 255 top|misc_obuf
  in 9 0 <- 47.10.0
  out 114 0
  tv 23 450
atom 49 257 top|misc_pad
  bit 5
  in 117 0 <- 48.114.0
  out 116 0
  p enum 17 0

# ---- the PYM group
atom 51 36 top|pym_in_pad
  bit 4
  out 116 0
  p enum 17 0
atom 52 34 top|pym_ibuf
  in 10 0 <- 51.116.0 ic 35 25
  out 114 0
  tv 22 540
atom 53 29 top|pym_ddio_in
  in 7 0 <- 2.114.0
  in 19 0 <- 52.114.0
  out 509 0
  out 510 0
  out 511 0
atom 54 37 top|pym_jtag
  in 192 0 <- 2.114.0
  out 131 0
atom 55 111 top|pym_tsd
  wysiwyg 4902
  in 7 0 <- 2.114.0
  out 552 0
  out 553 0
atom 56 109 top|pym_regblk
  in 385 0 <- 2.114.0
  in 386 0 <- 52.114.0
  out 520 0
atom 57 110 top|pym_source
  out 3 0
atom 58 108 top|pym_fixed
  in 19 0 <- 52.114.0
  out 3 0
atom 59 242 top|lut_pym
  in 12 0 <- 53.510.0
  in 13 0 <- 53.509.0
  in 14 0 <- 54.131.0
  in 15 0 <- 55.553.0
  in 16 0 <- 56.520.0
  in 17 0 <- 57.3.0
  in 18 0 <- 58.3.0
  in 2 0 <- 55.552.0
  out 9 0
atom 60 31 top|pym_ddio_out
  in 579 0 <- 2.114.0
  in 580 0 <- 2.114.0
  in 581 0 <- 2.114.0
  in 548 0 <- 59.9.0
  out 3 0
  out 511 0
  out 512 0
atom 61 30 top|pym_ddio_oe
  in 7 0 <- 2.114.0
  in 21 0 <- 59.9.0
  out 3 0
  out 511 0
  out 512 0
atom 62 35 top|pym_obuf
  in 9 0 <- 60.3.0
  in 21 0 <- 61.3.0
  out 114 0
  tv 23 460
atom 63 36 top|pym_out_pad
  bit 5
  in 117 0 <- 62.114.0
  out 116 0
  p enum 17 0
atom 64 107 top|pym_pdiff
  in 10 0 <- 59.9.0
  out 114 0
  out 115 0
atom 65 35 top|pym_obuf_p
  in 9 0 <- 64.114.0
  out 114 0
  tv 23 470
atom 66 35 top|pym_obuf_n
  in 9 0 <- 64.115.0
  out 114 0
  tv 23 480
atom 67 36 top|pym_pad_p
  bit 5
  in 117 0 <- 65.114.0
  out 116 0
  p enum 17 0
atom 68 36 top|pym_pad_n
  bit 5
  in 117 0 <- 66.114.0
  out 116 0
  p enum 17 0

# ---- clock network
atom 70 257 top|ref_pad
  bit 4
  out 116 0
  p enum 17 0
atom 71 254 top|ref_ibuf
  in 10 0 <- 70.116.0 ic 36 26
  out 114 0
  tv 22 560
atom 72 262 top|pll
  in 7 0 <- 71.114.0 ic 73 43
  in 7 1 <- 2.114.0 ic 74 44
  in 180 0 <- 2.114.0
  in 182 0 <- 6.10.0
  in 540 0 <- 16.10.0
  in 181 0 <- 8.114.0
  in 71 0 <- 8.114.0
  in 537 0 <- 6.10.0
  in 536 0 <- 16.10.0
  in 538 0 <- 6.10.0
  out 22 0
  out 22 1
  out 4139 0
  out 4140 0
  out 250 0
  out 257 0
  out 483 0
  out 814 0
  out 565 0
  out 563 0
  out 564 0
  fact primary_clock 0
  fact inclk_period 0 8000
  fact inclk_period 1 10000
  fact max_lock_period 9500
  fact min_lock_period 7500
  pllout 22 0 div 1 mul 2 duty 50 phase 90
  pllout 22 1 div 4 mul 1 duty 25 phase 45
  pllint m 8 n 2
atom 73 250 top|gclk_ena
  p enum 42 1
  p enum 41 6
  in 69 0 <- 72.22.0 ic 75 45
  in 8 0 <- 6.10.0 ic 76 46
  out 22 0
  out 378 0
  out 43 0
atom 74 250 top|gclk_ena2
  p enum 42 2
  in 69 0 <- 72.22.1 ic 77 47
  in 8 0 <- 16.10.0
  out 22 0
  out 43 0
  out 43 1
atom 75 250 top|gclk
  in 69 0 <- 72.22.0
  out 22 0
atom 76 251 top|clkout
  in 69 0 <- 73.22.0 ic 78 48
  in 69 1 <- 74.22.0
  in 272 0 <- 6.10.0
  out 22 0
atom 77 243 top|ff_g0
  impl 390
  in 7 0 <- 73.22.0 ic 79 49
  in 19 0 <- 6.10.0
  out 10 0
atom 78 243 top|ff_g1
  impl 390
  in 7 0 <- 76.22.0
  in 19 0 <- 77.10.0
  out 10 0
atom 79 243 top|ff_g2
  impl 390
  in 7 0 <- 75.22.0
  in 19 0 <- 78.10.0
  out 10 0
atom 80 106 top|pym_pll
  in 7 0 <- 71.114.0
  out 22 0
  out 814 0
  fact primary_clock 0
  fact inclk_period 0 8000
  pllout 22 0 div 1 mul 1 duty 50 phase 0
atom 81 27 top|pym_gclk
  in 69 0 <- 80.22.0
  out 22 0
atom 82 28 top|pym_clkout
  in 69 0 <- 81.22.0
  out 22 0
atom 83 243 top|ff_pym
  impl 390
  in 7 0 <- 82.22.0
  in 19 0 <- 79.10.0
  out 10 0
atom 84 242 top|lut_clk
  in 12 0 <- 72.4140.0
  in 13 0 <- 72.250.0
  in 14 0 <- 72.257.0
  in 15 0 <- 72.483.0
  in 16 0 <- 73.378.0
  in 17 0 <- 83.10.0
  in 18 0 <- 72.4139.0
  out 9 0
atom 85 255 top|clk_obuf
  in 9 0 <- 84.9.0
  out 114 0
  tv 23 490
atom 86 257 top|clk_pad_out
  bit 5
  in 117 0 <- 85.114.0
  out 116 0
  p enum 17 0

# ---- LVDS pair
atom 87 257 top|lvds_pad
  bit 4
  out 116 0
  p enum 17 0
atom 88 254 top|lvds_ibuf
  in 10 0 <- 87.116.0 ic 37 27
  out 114 0
  tv 22 570
atom 89 263 top|lvds_rx
  p int 90 4
  p bool 42 1
  tv 191 1919
  in 33 0 <- 72.22.1 ic 80 50
  in 19 0 <- 88.114.0 ic 81 51
  in 207 0 <- 8.114.0
  out 3 0
  out 3 1
  out 3 2
  out 3 3
  out 14 0
  out 15 0
  out 43 118
  out 43 6
atom 90 242 top|lut_lvds
  in 12 0 <- 89.3.0
  in 13 0 <- 89.3.1
  in 14 0 <- 89.14.0
  in 15 0 <- 89.15.0
  out 9 0
atom 91 264 top|lvds_tx
  p int 90 4
  tv 575 125
  in 33 0 <- 72.22.1 ic 82 52
  in 19 0 <- 90.9.0
  in 19 1 <- 89.3.2
  in 19 2 <- 89.3.3
  in 19 3 <- 6.10.0
  out 3 0
  out 43 17
atom 92 255 top|lvds_obuf
  in 9 0 <- 91.3.0
  out 114 0
  tv 23 495
atom 93 257 top|lvds_pad_out
  bit 5
  in 117 0 <- 92.114.0
  out 116 0
  p enum 17 0
atom 94 41 top|pym_lvds_rx
  p int 90 2
  p bool 44 1
  in 33 0 <- 72.22.0
  in 19 0 <- 88.114.0
  out 3 0
  out 15 0
  out 43 6
atom 95 42 top|pym_lvds_tx
  p bool 48 1
  p bool 52 1
  tv 575 126
  in 33 0 <- 94.15.0
  out 3 0
atom 96 242 top|lut_pym_lvds
  in 12 0 <- 94.3.0
  in 13 0 <- 95.3.0
  out 9 0
atom 97 255 top|pym_lvds_obuf
  in 9 0 <- 96.9.0
  out 114 0
  tv 23 496
atom 98 257 top|pym_lvds_pad_out
  bit 5
  in 117 0 <- 97.114.0
  out 116 0
  p enum 17 0

# ---- memory and DSP blocks
atom 100 258 top|ram
  in 89 0 <- 6.10.0
  in 88 0 <- 6.10.0
  in 107 0 <- 6.10.0
  in 92 0 <- 6.10.0
  in 101 0 <- 6.10.0
  in 39 0 <- 6.10.0
  in 33 0 <- 2.114.0
  in 34 0 <- 2.114.0
  in 37 0 <- 8.114.0
  out 41 0
  out 42 0
  out 117 0
  out 118 0
  out 120 0
  out 123 0
  fact ram_flag 0 29 1
  fact ram_flag 0 9 1
  fact ram_data_width 0 1
  fact ram_data_width 1 1
  fact ram_out_clock 41 33
  fact ram_out_clock_enable 41 39
  fact ram_out_clear 41 37
  fact ram_in_clock 89 33
  fact ram_in_clock_enable 89 39
  fact ram_in_clear 89 37
  fact ram_in_clock 88 33
  fact ram_in_clock_enable 88 39
  fact ram_in_clear 88 37
  fact ram_in_clock 107 33
  fact ram_in_clock_enable 107 39
  fact ram_in_clear 107 37
  fact ram_in_clock 101 34
atom 101 255 top|ram_a_obuf
  in 9 0 <- 100.41.0
  out 114 0
atom 102 257 top|ram_a_pad
  bit 5
  in 117 0 <- 101.114.0
  out 116 0
  p enum 17 0
atom 103 255 top|ram_b_obuf
  in 9 0 <- 100.42.0
  out 114 0
atom 104 257 top|ram_b_pad
  bit 5
  in 117 0 <- 103.114.0
  out 116 0
  p enum 17 0
atom 105 259 top|lutram
  in 7 0 <- 2.114.0
  in 35 0 <- 6.10.0
  in 535 0 <- 6.10.0
  in 36 0 <- 6.10.0
  in 8 0 <- 6.10.0
  out 3 0
  out 943 0
  out 515 0
  out 514 0
  out 879 0
atom 106 255 top|lutram_obuf
  in 9 0 <- 105.3.0
  out 114 0
atom 107 257 top|lutram_pad
  bit 5
  in 117 0 <- 106.114.0
  out 116 0
  p enum 17 0
atom 108 252 top|mult
  in 12 0 <- 6.10.0
  in 13 0 <- 6.10.0
  in 7 0 <- 2.114.0
  in 6 0 <- 8.114.0
  out 3 0
  out 3 1
  out 138 0
  fact mac_out_width 3 2
  fact mac_in_width 12 1
  fact mac_in_width 13 1
  fact mac_in_registered 12 1
  fact mac_in_clock 12 0
  fact mac_in_clear 12 0
atom 109 253 top|mac_out
  bit 37
  in 12 0 <- 108.3.0
  in 13 0 <- 108.3.1
  in 7 0 <- 2.114.0
  in 6 0 <- 8.114.0
  out 3 0
  out 489 0
  fact mac_out_width 3 1
  fact mac_out_registered 3 1
  fact mac_out_clock 3 0
  fact mac_out_clear 3 0
  fact mac_in_width 12 1
  fact mac_in_width 13 1
  fact mac_pipeline_registered 12 1
  fact mac_pipeline_clock 12 0
  fact mac_pipeline_clear 12 0
atom 110 255 top|mac_obuf
  in 9 0 <- 109.3.0
  out 114 0
atom 111 257 top|mac_pad
  bit 5
  in 117 0 <- 110.114.0
  out 116 0
  p enum 17 0
atom 112 32 top|pym_ram
  in 89 0 <- 6.10.0
  in 88 0 <- 6.10.0
  in 107 0 <- 6.10.0
  in 92 0 <- 6.10.0
  in 101 0 <- 6.10.0
  in 39 0 <- 6.10.0
  in 33 0 <- 2.114.0
  in 34 0 <- 2.114.0
  in 37 0 <- 8.114.0
  out 41 0
  out 42 0
  out 117 0
  out 118 0
  out 120 0
  out 123 0
  fact ram_flag 0 29 1
  fact ram_flag 0 9 1
  fact ram_data_width 0 1
  fact ram_data_width 1 1
  fact ram_out_clock 41 33
  fact ram_out_clock_enable 41 39
  fact ram_out_clear 41 37
  fact ram_in_clock 89 33
  fact ram_in_clock_enable 89 39
  fact ram_in_clear 89 37
  fact ram_in_clock 88 33
  fact ram_in_clock_enable 88 39
  fact ram_in_clear 88 37
  fact ram_in_clock 107 33
  fact ram_in_clock_enable 107 39
  fact ram_in_clear 107 37
  fact ram_in_clock 101 34
atom 113 255 top|pym_ram_a_obuf
  in 9 0 <- 112.41.0
  out 114 0
atom 114 257 top|pym_ram_a_pad
  bit 5
  in 117 0 <- 113.114.0
  out 116 0
  p enum 17 0
atom 115 255 top|pym_ram_b_obuf
  in 9 0 <- 112.42.0
  out 114 0
atom 116 257 top|pym_ram_b_pad
  bit 5
  in 117 0 <- 115.114.0
  out 116 0
  p enum 17 0
atom 117 43 top|pym_mult
  in 12 0 <- 6.10.0
  in 13 0 <- 6.10.0
  in 7 0 <- 2.114.0
  in 6 0 <- 8.114.0
  out 3 0
  out 3 1
  out 138 0
  fact mac_out_width 3 2
  fact mac_in_width 12 1
  fact mac_in_width 13 1
  fact mac_in_registered 12 1
  fact mac_in_clock 12 0
  fact mac_in_clear 12 0
atom 118 44 top|pym_mac_out
  bit 37
  in 12 0 <- 117.3.0
  in 13 0 <- 117.3.1
  in 7 0 <- 2.114.0
  in 6 0 <- 8.114.0
  out 3 0
  out 489 0
  fact mac_out_width 3 1
  fact mac_out_registered 3 1
  fact mac_out_clock 3 0
  fact mac_out_clear 3 0
  fact mac_in_width 12 1
  fact mac_in_width 13 1
  fact mac_pipeline_registered 12 1
  fact mac_pipeline_clock 12 0
  fact mac_pipeline_clear 12 0
atom 119 255 top|pym_mac_obuf
  in 9 0 <- 118.3.0
  out 114 0
atom 120 257 top|pym_mac_pad
  bit 5
  in 117 0 <- 119.114.0
  out 116 0
  p enum 17 0

# ---- external-memory-interface blocks
atom 121 268 top|dll
  in 7 0 <- 2.114.0
  in 370 0 <- 6.10.0
  in 371 0 <- 6.10.0
  in 1 0 <- 8.114.0
  out 251 0
  out 346 0
  out 521 0
  out 524 0
atom 122 255 top|dll_obuf
  in 9 0 <- 121.251.0
  out 114 0
atom 123 257 top|dll_pad
  bit 5
  in 117 0 <- 122.114.0
  out 116 0
  p enum 17 0
atom 124 255 top|dll_reg_obuf
  in 9 0 <- 121.346.0
  out 114 0
atom 125 257 top|dll_reg_pad
  bit 5
  in 117 0 <- 124.114.0
  out 116 0
  p enum 17 0
atom 126 255 top|dll_clk_obuf
  in 9 0 <- 121.521.0
  out 114 0
atom 127 257 top|dll_clk_pad
  bit 5
  in 117 0 <- 126.114.0
  out 116 0
  p enum 17 0
atom 128 270 top|dqs_chain
  in 556 0 <- 2.114.0
  in 269 0 <- 6.10.0
  in 74 0 <- 2.114.0
  out 260 0
  out 524 0
  p bool 120 1
  p bool 273 1
  p uint 159 12
atom 129 255 top|dqs_chain_obuf
  in 9 0 <- 128.260.0
  out 114 0
atom 130 257 top|dqs_chain_pad
  bit 5
  in 117 0 <- 129.114.0
  out 116 0
  p enum 17 0
atom 131 271 top|dqs_enable
  in 556 0 <- 2.114.0
  in 558 0 <- 8.114.0
  out 260 0
  out 524 0
atom 132 255 top|dqs_enable_obuf
  in 9 0 <- 131.260.0
  out 114 0
atom 133 257 top|dqs_enable_pad
  bit 5
  in 117 0 <- 132.114.0
  out 116 0
  p enum 17 0
atom 134 272 top|dqs_enable_ctrl
  in 7 0 <- 2.114.0
  in 560 0 <- 6.10.0
  out 525 0
  out 526 0
  p bool 241 1
atom 135 255 top|dqs_ctrl_obuf
  in 9 0 <- 134.525.0
  out 114 0
atom 136 257 top|dqs_ctrl_pad
  bit 5
  in 117 0 <- 135.114.0
  out 116 0
  p enum 17 0
atom 137 273 top|delay_chain
  in 19 0 <- 6.10.0
  out 3 0
atom 138 255 top|delay_chain_obuf
  in 9 0 <- 137.3.0
  out 114 0
atom 139 257 top|delay_chain_pad
  bit 5
  in 117 0 <- 138.114.0
  out 116 0
  p enum 17 0
atom 140 274 top|clock_delay
  in 7 0 <- 2.114.0
  out 384 0
  out 549 0
atom 141 255 top|clock_delay_obuf
  in 9 0 <- 140.384.0
  out 114 0
atom 142 257 top|clock_delay_pad
  bit 5
  in 117 0 <- 141.114.0
  out 116 0
  p enum 17 0
atom 143 255 top|clock_delay_start_obuf
  in 9 0 <- 140.549.0
  out 114 0
atom 144 257 top|clock_delay_start_pad
  bit 5
  in 117 0 <- 143.114.0
  out 116 0
  p enum 17 0
atom 145 275 top|opa
  in 7 0 <- 2.114.0
  in 29 0 <- 6.10.0
  in 6 0 <- 8.114.0
  in 8 0 <- 6.10.0
  in 19 0 <- 6.10.0
  in 19 1 <- 6.10.0
  out 3 0
  out 253 0
  out 255 0
  out 524 0
  out 524 1
  p enum 85 1
atom 146 255 top|opa_obuf
  in 9 0 <- 145.3.0
  out 114 0
atom 147 257 top|opa_pad
  bit 5
  in 117 0 <- 146.114.0
  out 116 0
  p enum 17 0
atom 148 276 top|ipa
  in 19 0 <- 6.10.0
  in 7 0 <- 2.114.0
  in 6 0 <- 8.114.0
  out 3 0
  out 524 0
  out 527 0
  p bool 239 1
  p enum 88 1
atom 149 255 top|ipa_obuf
  in 9 0 <- 148.3.0
  out 114 0
atom 150 257 top|ipa_pad
  bit 5
  in 117 0 <- 149.114.0
  out 116 0
  p enum 17 0
atom 151 277 top|io_out_regs
  in 7 0 <- 2.114.0
  in 19 0 <- 6.10.0
  in 19 1 <- 6.10.0
  in 563 0 <- 6.10.0
  in 563 1 <- 6.10.0
  out 3 0
  out 3 1
  out 3 2
  out 3 3
  out 524 0
  out 524 1
atom 152 255 top|io_out0_obuf
  in 9 0 <- 151.3.0
  out 114 0
atom 153 257 top|io_out0_pad
  bit 5
  in 117 0 <- 152.114.0
  out 116 0
  p enum 17 0
atom 154 255 top|io_out1_obuf
  in 9 0 <- 151.3.1
  out 114 0
atom 155 257 top|io_out1_pad
  bit 5
  in 117 0 <- 154.114.0
  out 116 0
  p enum 17 0
atom 156 255 top|io_out2_obuf
  in 9 0 <- 151.3.2
  out 114 0
atom 157 257 top|io_out2_pad
  bit 5
  in 117 0 <- 156.114.0
  out 116 0
  p enum 17 0
atom 158 255 top|io_out3_obuf
  in 9 0 <- 151.3.3
  out 114 0
atom 159 257 top|io_out3_pad
  bit 5
  in 117 0 <- 158.114.0
  out 116 0
  p enum 17 0
atom 160 278 top|io_config
  in 7 0 <- 2.114.0
  in 565 0 <- 6.10.0
  in 19 0 <- 6.10.0
  in 8 0 <- 6.10.0
  out 3 0
  out 529 0
  out 524 0
atom 161 255 top|io_config_obuf
  in 9 0 <- 160.3.0
  out 114 0
atom 162 257 top|io_config_pad
  bit 5
  in 117 0 <- 161.114.0
  out 116 0
  p enum 17 0
atom 163 255 top|io_config_529_obuf
  in 9 0 <- 160.529.0
  out 114 0
atom 164 257 top|io_config_529_pad
  bit 5
  in 117 0 <- 163.114.0
  out 116 0
  p enum 17 0
atom 165 279 top|dqs_config
  in 7 0 <- 2.114.0
  in 565 0 <- 6.10.0
  in 19 0 <- 6.10.0
  in 8 0 <- 6.10.0
  out 3 0
  out 542 0
  out 524 0
atom 166 255 top|dqs_config_obuf
  in 9 0 <- 165.3.0
  out 114 0
atom 167 257 top|dqs_config_pad
  bit 5
  in 117 0 <- 166.114.0
  out 116 0
  p enum 17 0
atom 168 255 top|dqs_config_542_obuf
  in 9 0 <- 165.542.0
  out 114 0
atom 169 257 top|dqs_config_542_pad
  bit 5
  in 117 0 <- 168.114.0
  out 116 0
  p enum 17 0

# ---- clock jitter of two buffers (the timing manager's answers)
tm jitter 2 out 114 0 q 3 25 20 -3 -6
tm jitter 10 out 114 0 q 5 15 10 -2 -4

# ---- the PLLs' compensation delays (their device timing models) and the PLL's jitter
tm model_delay 72 bo 194 22 0 = 1300 1200
tm model_delay 72 bo 194 22 1 = 1310 1210
tm model_delay 72 bo 194 4139 0 = 1320 1220
tm model_delay 80 bo 194 22 0 = 1400 1350
tm jitter 72 out 22 0 q 3 31 30 -7 -8
tm jitter 72 in 7 0 q 3 41 40 -9 -10
