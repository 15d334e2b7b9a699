# The PYM example: a small design of device family 31. Atoms the timing manager has a per-atom
# timing model for (`tm pym`) take their delays from it (its records are minimum m and maximum
# 2000 + m picoseconds for record m, its register parameters 70000 + 100 * buried type + id);
# the others take the device database's through the Kaldo handlers (pym_catalogue.fx).
#   clocks and resets  clk_pad -> clk_ibuf drives every clock input, rst_pad -> rst_ibuf every
#                      clear, preset and asynchronous reset
#   logic              d_pad -> d_ibuf -> lut_a (a LUT annotated from the manager's Liberty arcs)
#                      -> ff_q (a register with a model: preset, a Tsu floor) -> gen (a generic
#                      combinational atom, one Liberty arc missing) -> q_obuf -> q_pad, its
#                      output enable from ddio_oe; ff_dev (a register without a model) and the
#                      Kaldo- and KDQ-group LUTs and registers are built by the Kaldo handlers
#   model registers    regblk (the two-register block through 520, a model), blk45 (the single
#                      model register), blk45z (type 45 without a model: zero-delay edges)
#   double data rate   din_pad -> din_ibuf -> ddio_in (a model: no capture-to-LOW edge) ->
#                      lut_din -> ddio_out (a model, three registers) -> dout_obuf -> dout_pad;
#                      ddio_oe without a model; dffin (an observable input register, a model)
#   the Kaldo group    jtag, tsd, source, fixed, biasgen, the pseudo-differential pair: the
#                      Kaldo handlers, as in a Kaldo netlist
#   clocks and LVDS    clk_ibuf -> pll (a model) -> gclk (a model, a falling-edge enable
#                      register) -> clkout (no model) clocks ff_pll; pll -> lvds_rx (a model:
#                      per-bit node delays, a clock record on its divided clock) -> lvds_tx (a
#                      model: its output register ends with the micro delays of 96) -> lvds_pad
#   memories           hram (the LUT RAM from the device database: two registered read bits, the
#                      virtual register behind two write-data registers) -> lut_hram -> hram_pad;
#                      d_ibuf -> ram (the RAM block, a model: port A combinational, the write-data
#                      register 86 of 89 on its observable term 118) -> lut_ram -> ram_pad
#   memory interface   emif_src drives one block of each memory-interface type around the IO
#                      cell (dll, dqs_chain, dqs_en with a model, dqs_en_ctrl, clk_delay, opa, ipa,
#                      io_oreg, io_cfg, dqs_cfg: the Kaldo handlers' device delays without a
#                      model) -> lut_emif_a/b/c -> emif pads
#   transceivers       the KDQ example's channel (ref_div, hssi_pll, div, tx_pma, tx_pcs, rx_pma,
#                      rx_pcs, hip, cmu, cal) on emif_src, read by lut_hssi_a/b -> hssi pads: the
#                      KDQ block bodies with the boundary rules of the transceiver group
# Run it with: zep_demo examples/pym.fx (add --mode update --changed 8,25 to rewrite the delays of
# two atoms with models).
include pym_catalogue.fx
family 31
new_vke 1
portmap 4902 552 1 1
portmap 4902 523 1 0
kz 5 9

# ---- clocks and resets
atom 1 36 top|clk_pad
  bit 4
  out 116 0
  p enum 17 0
atom 2 34 top|clk_ibuf
  in 10 0 <- 1.116.0 ic 30 20
  out 114 0
  tv 22 500
atom 3 36 top|rst_pad
  bit 4
  out 116 0
  p enum 17 0
atom 4 34 top|rst_ibuf
  in 10 0 <- 3.116.0 ic 32 22
  out 114 0
  tv 22 520

# ---- logic
atom 5 36 top|d_pad
  bit 4
  out 116 0
  p enum 17 0
atom 6 34 top|d_ibuf
  in 10 0 <- 5.116.0 ic 31 21
  out 114 0
  tv 22 510
atom 7 38 top|lut_a
  p int 191 5
  in 12 0 <- 6.114.0 ic 41 11
  in 13 0 <- 8.10.0 ic 42 12
  out 9 0
atom 8 33 top|ff_q
  impl 394
  in 7 0 <- 2.114.0 ic 43 13
  in 19 0 <- 7.9.0 ic 44 14
  in 6 0 <- 4.114.0 ic 45 15
  in 1 0 <- 4.114.0 ic 46 16
  out 10 0
atom 9 39 top|gen
  in 12 0 <- 8.10.0 ic 47 17
  in 14 0 <- 6.114.0 ic 48 18
  out 9 0
atom 10 35 top|q_obuf
  in 9 0 <- 9.9.0 ic 49 19
  in 21 0 <- 24.3.0
  out 114 0
  tv 23 410
atom 11 36 top|q_pad
  bit 5
  in 117 0 <- 10.114.0
  out 116 0
  p enum 17 0
atom 12 33 top|ff_dev
  impl 390
  in 7 0 <- 2.114.0
  in 19 0 <- 9.9.0
  in 6 0 <- 4.114.0
  out 10 0
atom 13 242 top|lut_k
  in 12 0 <- 12.10.0
  in 13 0 <- 14.10.0
  in 14 0 <- 33.3.0
  in 15 0 <- 32.552.0
  in 16 0 <- 41.10.0
  out 9 0
atom 41 243 top|kaldo_ff
  impl 390
  in 7 0 <- 2.114.0
  in 19 0 <- 15.9.0
  out 10 0
atom 14 153 top|kdq_ff
  impl 392
  in 7 0 <- 2.114.0
  in 19 0 <- 15.9.0
  out 10 0
atom 15 152 top|kdq_lut
  in 12 0 <- 6.114.0
  out 9 0

# ---- model registers
atom 16 109 top|regblk
  in 385 0 <- 2.114.0
  in 386 0 <- 6.114.0
  out 520 0
atom 17 45 top|blk45
  in 69 0 <- 2.114.0
  in 70 0 <- 6.114.0
  out 910 0
atom 18 45 top|blk45z
  in 70 0 <- 6.114.0
  in 914 0 <- 7.9.0
  out 910 0
atom 19 38 top|lut_m
  in 12 0 <- 13.9.0
  in 13 0 <- 16.520.0
  in 14 0 <- 17.910.0
  in 15 0 <- 18.910.0
  in 16 0 <- 30.3.0
  in 17 0 <- 31.131.0
  in 18 0 <- 32.553.0
  in 2 0 <- 34.3.0
  in 271 0 <- 35.3.0
  out 9 0
atom 20 35 top|misc_obuf
  in 9 0 <- 19.9.0
  out 114 0
  tv 23 450
atom 21 36 top|misc_pad
  bit 5
  in 117 0 <- 20.114.0
  out 116 0
  p enum 17 0

# ---- double data rate
atom 22 36 top|din_pad
  bit 4
  out 116 0
  p enum 17 0
atom 23 34 top|din_ibuf
  in 10 0 <- 22.116.0 ic 34 24
  out 114 0
  tv 22 530
atom 24 30 top|ddio_oe
  in 7 0 <- 2.114.0 ic 67 37
  in 71 0 <- 4.114.0 ic 68 38
  in 21 0 <- 8.10.0 ic 69 39
  out 3 0
  out 511 0
  out 512 0
atom 25 29 top|ddio_in
  in 7 0 <- 2.114.0 ic 55 25
  in 19 0 <- 23.114.0 ic 56 26
  in 71 0 <- 4.114.0 ic 57 27
  in 8 0 <- 7.9.0 ic 58 28
  out 509 0
  out 510 0
  out 511 0
atom 26 38 top|lut_din
  in 12 0 <- 25.510.0 ic 59 29
  in 13 0 <- 25.509.0 ic 60 30
  out 9 0
atom 27 31 top|ddio_out
  p bool 270 1
  in 579 0 <- 2.114.0 ic 61 31
  in 580 0 <- 2.114.0 ic 62 32
  in 581 0 <- 2.114.0 ic 63 33
  in 71 0 <- 4.114.0 ic 64 34
  in 548 0 <- 26.9.0 ic 65 35
  in 549 0 <- 8.10.0 ic 66 36
  out 3 0
  out 511 0
  out 512 0
  out 512 1
atom 28 35 top|dout_obuf
  in 9 0 <- 27.3.0
  out 114 0
  tv 23 440
atom 29 36 top|dout_pad
  bit 5
  in 117 0 <- 28.114.0
  out 116 0
  p enum 17 0
atom 30 269 top|dffin
  in 369 0 <- 23.114.0
  in 7 0 <- 2.114.0
  out 3 0
  out 524 0

# ---- the Kaldo group
atom 31 37 top|jtag
  in 192 0 <- 2.114.0
  out 131 0
atom 32 111 top|tsd
  wysiwyg 4902
  in 7 0 <- 2.114.0
  out 552 0
  out 553 0
atom 33 110 top|source
  out 3 0
atom 34 108 top|fixed
  in 19 0 <- 6.114.0
  out 3 0
atom 35 244 top|biasgen
  in 7 0 <- 2.114.0
  in 80 0 <- 6.114.0
  out 3 0
atom 36 107 top|pdiff
  in 10 0 <- 19.9.0
  out 114 0
  out 115 0
atom 37 35 top|obuf_p
  in 9 0 <- 36.114.0
  out 114 0
  tv 23 470
atom 38 35 top|obuf_n
  in 9 0 <- 36.115.0
  out 114 0
  tv 23 480
atom 39 36 top|pad_p
  bit 5
  in 117 0 <- 37.114.0
  out 116 0
  p enum 17 0
atom 40 36 top|pad_n
  bit 5
  in 117 0 <- 38.114.0
  out 116 0
  p enum 17 0

# ---- clocks and LVDS
atom 50 106 top|pll
  in 7 0 <- 2.114.0
  out 22 0
  out 814 0
  fact primary_clock 0
  fact inclk_period 0 10000
  pllout 22 0 div 1 mul 2 duty 50 phase 0
atom 51 27 top|gclk
  p enum 42 1
  in 69 0 <- 50.22.0
  in 8 0 <- 6.114.0
  out 22 0
  out 43 0
atom 52 28 top|clkout
  in 69 0 <- 51.22.0
  out 22 0
atom 53 33 top|ff_pll
  impl 390
  in 7 0 <- 52.22.0
  in 19 0 <- 7.9.0
  out 10 0
atom 54 35 top|pll_obuf
  in 9 0 <- 53.10.0
  out 114 0
  tv 23 420
atom 55 36 top|pll_pad
  bit 5
  in 117 0 <- 54.114.0
  out 116 0
  p enum 17 0
atom 56 41 top|lvds_rx
  p int 90 2
  p bool 44 1
  p bool 42 1
  tv 191 1919
  in 33 0 <- 50.22.0
  in 19 0 <- 6.114.0
  out 3 0
  out 3 1
  out 15 0
  out 43 6
atom 57 42 top|lvds_tx
  p int 90 2
  p bool 51 1
  tv 575 125
  in 33 0 <- 56.15.0
  in 19 0 <- 56.3.0
  in 19 1 <- 56.3.1
  out 3 0
  out 43 17
atom 58 35 top|lvds_obuf
  in 9 0 <- 57.3.0
  out 114 0
  tv 23 430
atom 59 36 top|lvds_pad
  bit 5
  in 117 0 <- 58.114.0
  out 116 0
  p enum 17 0

# ---- memories
atom 60 40 top|hram
  p uint 38 2
  p bits 0 87:9
  p enum 29 0
  in 81 0 <- 6.114.0
  in 81 1 <- 7.9.0
  in 108 0 <- 7.9.0
  in 33 0 <- 2.114.0
  in 34 0 <- 2.114.0
  out 42 0
  out 42 1
  out 943 0
  out 121 0
  out 121 1
atom 61 242 top|lut_hram
  in 12 0 <- 60.42.0
  in 13 0 <- 60.42.1
  out 9 0
atom 62 35 top|hram_obuf
  in 9 0 <- 61.9.0
  out 114 0
  tv 23 440
atom 63 36 top|hram_pad
  bit 5
  in 117 0 <- 62.114.0
  out 116 0
  p enum 17 0
atom 64 32 top|ram
  in 89 0 <- 6.114.0
  in 33 0 <- 2.114.0
  out 41 0
  out 118 0
  fact ram_flag 0 29 1
  fact ram_data_width 0 1
  fact ram_in_clock 89 33
atom 65 242 top|lut_ram
  in 12 0 <- 64.41.0
  out 9 0
atom 66 35 top|ram_obuf
  in 9 0 <- 65.9.0
  out 114 0
  tv 23 450
atom 67 36 top|ram_pad
  bit 5
  in 117 0 <- 66.114.0
  out 116 0
  p enum 17 0

# ---- the timing manager: Liberty arcs of the LUTs and the generic atom (record m: minimum m,
# maximum 2000 + m picoseconds); gen has none for its input 14, lut_m none for 16 to 271
tm pym_arc 7 12.0 9.0 f 701e-12 701e-12 701e-12 701e-12 2701e-12 2701e-12 2701e-12 2701e-12
tm pym_arc 7 13.0 9.0 f 702e-12 702e-12 702e-12 702e-12 2702e-12 2702e-12 2702e-12 2702e-12
tm pym_arc 9 12.0 9.0 f 721e-12 721e-12 721e-12 721e-12 2721e-12 2721e-12 2721e-12 2721e-12
tm pym_arc 26 12.0 9.0 f 761e-12 761e-12 761e-12 761e-12 2761e-12 2761e-12 2761e-12 2761e-12
tm pym_arc 26 13.0 9.0 f 762e-12 762e-12 762e-12 762e-12 2762e-12 2762e-12 2762e-12 2762e-12
tm pym_arc 19 12.0 9.0 f 791e-12 791e-12 791e-12 791e-12 2791e-12 2791e-12 2791e-12 2791e-12
tm pym_arc 19 13.0 9.0 f 792e-12 792e-12 792e-12 792e-12 2792e-12 2792e-12 2792e-12 2792e-12
tm pym_arc 19 14.0 9.0 f 793e-12 793e-12 793e-12 793e-12 2793e-12 2793e-12 2793e-12 2793e-12
tm pym_arc 19 15.0 9.0 f 794e-12 794e-12 794e-12 794e-12 2794e-12 2794e-12 2794e-12 2794e-12

# ---- the atoms' timing models
tm pym 8 16 17 25 27 30
# ff_q: register 28; its Tsu floor (393) is above its Tsu
tm pym_model 8 ib 7.0 28 f 711e-12 711e-12 711e-12 711e-12 2711e-12 2711e-12 2711e-12 2711e-12
tm pym_model 8 ib 19.0 28 f 712e-12 712e-12 712e-12 712e-12 2712e-12 2712e-12 2712e-12 2712e-12
tm pym_model 8 ib 6.0 28 f 713e-12 713e-12 713e-12 713e-12 2713e-12 2713e-12 2713e-12 2713e-12
tm pym_model 8 ib 1.0 28 f 714e-12 714e-12 714e-12 714e-12 2714e-12 2714e-12 2714e-12 2714e-12
tm pym_model 8 bo 28 10.0 f 715e-12 715e-12 715e-12 715e-12 2715e-12 2715e-12 2715e-12 2715e-12
tm pym_param 8 28 7 = 72807
tm pym_param 8 28 8 = 72808
tm pym_param 8 28 9 = 72809
tm pym_param 8 28 15 = 72815
tm pym_param 8 28 16 = 72816
tm pym_param 8 28 24 = 72824
tm pym_param 8 28 393 = 73000
# regblk: register 160 behind 520
tm pym_model 16 ib 385.0 160 f 731e-12 731e-12 731e-12 731e-12 2731e-12 2731e-12 2731e-12 2731e-12
tm pym_model 16 ib 386.0 160 f 732e-12 732e-12 732e-12 732e-12 2732e-12 2732e-12 2732e-12 2732e-12
tm pym_param 16 160 7 = 86007
tm pym_param 16 160 8 = 86008
tm pym_param 16 160 9 = 86009
tm pym_param 16 160 15 = 86015
tm pym_param 16 160 16 = 86016
tm pym_param 16 160 24 = 86024
# blk45: register 201 behind 910
tm pym_model 17 ib 69.0 201 f 741e-12 741e-12 741e-12 741e-12 2741e-12 2741e-12 2741e-12 2741e-12
tm pym_model 17 ib 70.0 201 f 742e-12 742e-12 742e-12 742e-12 2742e-12 2742e-12 2742e-12 2742e-12
tm pym_model 17 bo 201 910.0 f 743e-12 743e-12 743e-12 743e-12 2743e-12 2743e-12 2743e-12 2743e-12
tm pym_param 17 201 7 = 90107
tm pym_param 17 201 8 = 90108
tm pym_param 17 201 9 = 90109
tm pym_param 17 201 15 = 90115
tm pym_param 17 201 16 = 90116
tm pym_param 17 201 24 = 90124
# ddio_in: HIGH 158, LOW 159 (with its clear-path addend 10), capture 28
tm pym_model 25 ib 7.0 158 f 751e-12 751e-12 751e-12 751e-12 2751e-12 2751e-12 2751e-12 2751e-12
tm pym_model 25 ib 71.0 158 f 752e-12 752e-12 752e-12 752e-12 2752e-12 2752e-12 2752e-12 2752e-12
tm pym_model 25 ib 19.0 158 f 753e-12 753e-12 753e-12 753e-12 2753e-12 2753e-12 2753e-12 2753e-12
tm pym_model 25 bo 158 510.0 f 754e-12 754e-12 754e-12 754e-12 2754e-12 2754e-12 2754e-12 2754e-12
tm pym_model 25 ib 7.0 159 f 755e-12 755e-12 755e-12 755e-12 2755e-12 2755e-12 2755e-12 2755e-12
tm pym_model 25 ib 71.0 159 f 756e-12 756e-12 756e-12 756e-12 2756e-12 2756e-12 2756e-12 2756e-12
tm pym_model 25 bo 159 509.0 f 757e-12 757e-12 757e-12 757e-12 2757e-12 2757e-12 2757e-12 2757e-12
tm pym_model 25 ib 7.0 28 f 758e-12 758e-12 758e-12 758e-12 2758e-12 2758e-12 2758e-12 2758e-12
tm pym_model 25 ib 71.0 28 f 759e-12 759e-12 759e-12 759e-12 2759e-12 2759e-12 2759e-12 2759e-12
tm pym_model 25 ib 19.0 28 f 760e-12 760e-12 760e-12 760e-12 2760e-12 2760e-12 2760e-12 2760e-12
tm pym_param 25 158 7 = 85807
tm pym_param 25 158 8 = 85808
tm pym_param 25 158 9 = 85809
tm pym_param 25 158 15 = 85815
tm pym_param 25 158 16 = 85816
tm pym_param 25 158 24 = 85824
tm pym_param 25 159 7 = 85907
tm pym_param 25 159 8 = 85908
tm pym_param 25 159 9 = 85909
tm pym_param 25 159 15 = 85915
tm pym_param 25 159 16 = 85916
tm pym_param 25 159 24 = 85924
tm pym_param 25 159 10 = 85910
tm pym_param 25 28 7 = 72807
tm pym_param 25 28 8 = 72808
tm pym_param 25 28 9 = 72809
tm pym_param 25 28 15 = 72815
tm pym_param 25 28 16 = 72816
tm pym_param 25 28 24 = 72824
# ddio_out: registers 159, 158 and 207, the data out timed from its clock 581
tm pym_model 27 io 581.0 3.0 f 771e-12 771e-12 771e-12 771e-12 2771e-12 2771e-12 2771e-12 2771e-12
tm pym_model 27 ib 580.0 159 f 772e-12 772e-12 772e-12 772e-12 2772e-12 2772e-12 2772e-12 2772e-12
tm pym_model 27 ib 71.0 159 f 773e-12 773e-12 773e-12 773e-12 2773e-12 2773e-12 2773e-12 2773e-12
tm pym_model 27 ib 548.0 159 f 774e-12 774e-12 774e-12 774e-12 2774e-12 2774e-12 2774e-12 2774e-12
tm pym_model 27 ib 579.0 158 f 775e-12 775e-12 775e-12 775e-12 2775e-12 2775e-12 2775e-12 2775e-12
tm pym_model 27 ib 71.0 158 f 776e-12 776e-12 776e-12 776e-12 2776e-12 2776e-12 2776e-12 2776e-12
tm pym_model 27 ib 549.0 158 f 777e-12 777e-12 777e-12 777e-12 2777e-12 2777e-12 2777e-12 2777e-12
tm pym_model 27 ib 579.0 207 f 778e-12 778e-12 778e-12 778e-12 2778e-12 2778e-12 2778e-12 2778e-12
tm pym_model 27 ib 71.0 207 f 779e-12 779e-12 779e-12 779e-12 2779e-12 2779e-12 2779e-12 2779e-12
tm pym_param 27 159 7 = 85907
tm pym_param 27 159 8 = 85908
tm pym_param 27 159 9 = 85909
tm pym_param 27 159 15 = 85915
tm pym_param 27 159 16 = 85916
tm pym_param 27 159 24 = 85924
tm pym_param 27 158 7 = 85807
tm pym_param 27 158 8 = 85808
tm pym_param 27 158 9 = 85809
tm pym_param 27 158 15 = 85815
tm pym_param 27 158 16 = 85816
tm pym_param 27 158 24 = 85824
tm pym_param 27 207 7 = 90707
tm pym_param 27 207 8 = 90708
tm pym_param 27 207 9 = 90709
tm pym_param 27 207 15 = 90715
tm pym_param 27 207 16 = 90716
tm pym_param 27 207 24 = 90724
# dffin: register 28 behind 524
tm pym_model 30 ib 369.0 28 f 781e-12 781e-12 781e-12 781e-12 2781e-12 2781e-12 2781e-12 2781e-12
tm pym_model 30 ib 7.0 28 f 782e-12 782e-12 782e-12 782e-12 2782e-12 2782e-12 2782e-12 2782e-12
tm pym_param 30 28 7 = 72807
tm pym_param 30 28 8 = 72808
tm pym_param 30 28 9 = 72809
tm pym_param 30 28 15 = 72815
tm pym_param 30 28 16 = 72816
tm pym_param 30 28 24 = 72824

# ---- the clock and LVDS atoms' timing models: pll (its VCO jitter from the device timing
# model's parameter 1047; 1046 missing), gclk (enable register 150), lvds_rx (registers 21 and
# the positive capture register 161), lvds_tx (output register 21 with an inverted clock, which
# ends with the micro delays of 96; input register 17); clkout has none
tm pym 50 51 56 57
tm model_delay 50 bo 194 22 0 = 700 600
tm parameter 50 1047 = 90
tm pym_param 51 150 7 = 85007
tm pym_param 51 150 8 = 85008
tm pym_param 51 150 9 = 85009
tm pym_param 51 150 15 = 85015
tm pym_param 51 150 16 = 85016
tm pym_param 51 150 24 = 85024
tm pym_model 51 ib 8.0 150 f 801e-12 801e-12 801e-12 801e-12 2801e-12 2801e-12 2801e-12 2801e-12
tm pym_model 51 ib 69.0 150 f 802e-12 802e-12 802e-12 802e-12 2802e-12 2802e-12 2802e-12 2802e-12
tm pym_model 51 bo 150 22.0 f 803e-12 803e-12 803e-12 803e-12 2803e-12 2803e-12 2803e-12 2803e-12
tm pym_model 51 io 69.0 22.0 f 804e-12 804e-12 804e-12 804e-12 2804e-12 2804e-12 2804e-12 2804e-12
tm pym_param 56 21 7 = 72107
tm pym_param 56 21 8 = 72108
tm pym_param 56 21 9 = 72109
tm pym_param 56 21 15 = 72115
tm pym_param 56 21 16 = 72116
tm pym_param 56 21 24 = 72124
tm pym_param 56 161 7 = 86107
tm pym_param 56 161 8 = 86108
tm pym_param 56 161 9 = 86109
tm pym_param 56 161 15 = 86115
tm pym_param 56 161 16 = 86116
tm pym_param 56 161 24 = 86124
tm pym_model 56 ib 33.0 21 f 811e-12 811e-12 811e-12 811e-12 2811e-12 2811e-12 2811e-12 2811e-12
tm pym_model 56 bo 21 3.0 f 812e-12 812e-12 812e-12 812e-12 2812e-12 2812e-12 2812e-12 2812e-12
tm pym_model 56 bo 21 3.1 f 813e-12 813e-12 813e-12 813e-12 2813e-12 2813e-12 2813e-12 2813e-12
tm pym_model 56 io 33.0 15.0 f 814e-12 814e-12 814e-12 814e-12 2814e-12 2814e-12 2814e-12 2814e-12
tm pym_model 56 ib 19.0 161 f 815e-12 815e-12 815e-12 815e-12 2815e-12 2815e-12 2815e-12 2815e-12
tm pym_model 56 ib 33.0 161 f 816e-12 816e-12 816e-12 816e-12 2816e-12 2816e-12 2816e-12 2816e-12
tm pym_param 57 21 7 = 72107
tm pym_param 57 21 8 = 72108
tm pym_param 57 21 9 = 72109
tm pym_param 57 21 15 = 72115
tm pym_param 57 21 16 = 72116
tm pym_param 57 21 24 = 72124
tm pym_param 57 96 7 = 79607
tm pym_param 57 96 8 = 79608
tm pym_param 57 96 9 = 79609
tm pym_param 57 96 15 = 79615
tm pym_param 57 96 16 = 79616
tm pym_param 57 96 24 = 79624
tm pym_param 57 17 7 = 71707
tm pym_param 57 17 8 = 71708
tm pym_param 57 17 9 = 71709
tm pym_param 57 17 15 = 71715
tm pym_param 57 17 16 = 71716
tm pym_param 57 17 24 = 71724
tm pym_model 57 ib 33.0 21 f 821e-12 821e-12 821e-12 821e-12 2821e-12 2821e-12 2821e-12 2821e-12
tm pym_model 57 bo 21 3.0 f 822e-12 822e-12 822e-12 822e-12 2822e-12 2822e-12 2822e-12 2822e-12
tm pym_model 57 ib 33.0 17 f 823e-12 823e-12 823e-12 823e-12 2823e-12 2823e-12 2823e-12 2823e-12
tm pym_model 57 ib 19.0 17 f 824e-12 824e-12 824e-12 824e-12 2824e-12 2824e-12 2824e-12 2824e-12
tm pym_model 57 ib 19.1 17 f 825e-12 825e-12 825e-12 825e-12 2825e-12 2825e-12 2825e-12 2825e-12

# ---- the RAM block's timing model: the write-data register 86 (data, clock and its edge to
# port A's output)
tm pym 64
tm pym_param 64 86 7 = 78607
tm pym_param 64 86 8 = 78608
tm pym_param 64 86 9 = 78609
tm pym_param 64 86 15 = 78615
tm pym_param 64 86 16 = 78616
tm pym_param 64 86 24 = 78624
tm pym_model 64 ib 89.0 86 f 641e-12 641e-12 641e-12 641e-12 2641e-12 2641e-12 2641e-12 2641e-12
tm pym_model 64 ib 33.0 86 f 642e-12 642e-12 642e-12 642e-12 2642e-12 2642e-12 2642e-12 2642e-12
tm pym_model 64 bo 86 41.0 f 643e-12 643e-12 643e-12 643e-12 2643e-12 2643e-12 2643e-12 2643e-12

# ---- memory interface: the Kaldo group's blocks around the IO cell, from emif_src; dqs_en has a
# model (its register's clock arc and micro delays), the others the device database's
atom 80 110 top|emif_src
  out 3 0
  out 9 0
atom 81 268 top|dll
  in 7 0 <- 80.3.0
  in 370 0 <- 80.3.0
  in 371 0 <- 80.3.0
  in 1 0 <- 80.3.0
  out 251 0
  out 346 0
  out 521 0
  out 524 0
atom 82 270 top|dqs_chain
  in 556 0 <- 80.3.0
  in 269 0 <- 80.3.0
  in 269 3 <- 80.3.0
  in 74 0 <- 80.3.0
  out 260 0
  out 524 0
  p bool 120 1
  p bool 273 1
  p uint 159 3
atom 83 271 top|dqs_en
  in 556 0 <- 80.3.0
  in 558 0 <- 80.3.0
  out 260 0
  out 524 0
atom 84 272 top|dqs_en_ctrl
  in 7 0 <- 80.3.0
  in 560 0 <- 80.3.0
  out 525 0
  out 526 0
  out 524 0
  p bool 241 1
atom 85 274 top|clk_delay
  in 7 0 <- 80.3.0
  out 384 0
  out 549 0
atom 86 275 top|opa
  in 7 0 <- 80.3.0
  in 29 0 <- 80.3.0
  in 6 0 <- 80.3.0
  in 8 0 <- 80.3.0
  in 19 0 <- 80.3.0
  out 3 0
  out 524 0
atom 87 276 top|ipa
  in 19 0 <- 80.3.0
  in 7 0 <- 80.3.0
  in 6 0 <- 80.3.0
  out 3 0
  out 524 0
atom 88 277 top|io_oreg
  in 7 0 <- 80.3.0
  in 19 0 <- 80.3.0
  in 19 1 <- 80.3.0
  in 563 0 <- 80.3.0
  in 563 1 <- 80.3.0
  out 3 0
  out 3 1
  out 3 2
  out 3 3
  out 524 0
  out 524 1
atom 89 278 top|io_cfg
  in 7 0 <- 80.3.0
  in 565 0 <- 80.3.0
  in 19 0 <- 80.3.0
  in 8 0 <- 80.3.0
  out 3 0
  out 529 0
  out 524 0
atom 90 279 top|dqs_cfg
  in 7 0 <- 80.3.0
  in 565 0 <- 80.3.0
  in 19 0 <- 80.3.0
  in 8 0 <- 80.3.0
  out 3 0
  out 542 0
  out 524 0
atom 91 242 top|lut_emif_a
  in 12 0 <- 81.251.0
  in 13 0 <- 81.346.0
  in 14 0 <- 81.521.0
  in 15 0 <- 82.260.0
  in 16 0 <- 83.260.0
  in 17 0 <- 84.525.0
  in 18 0 <- 85.384.0
  in 2 0 <- 85.549.0
  out 9 0
atom 92 242 top|lut_emif_b
  in 12 0 <- 86.3.0
  in 13 0 <- 87.3.0
  in 14 0 <- 88.3.0
  in 15 0 <- 88.3.1
  in 16 0 <- 88.3.2
  in 17 0 <- 88.3.3
  in 18 0 <- 89.529.0
  in 2 0 <- 89.3.0
  out 9 0
atom 93 242 top|lut_emif_c
  in 12 0 <- 90.542.0
  in 13 0 <- 90.3.0
  out 9 0
atom 94 35 top|emif_a_obuf
  in 9 0 <- 91.9.0
  out 114 0
atom 95 36 top|emif_a_pad
  bit 5
  in 117 0 <- 94.114.0
  out 116 0
  p enum 17 0
atom 96 35 top|emif_b_obuf
  in 9 0 <- 92.9.0
  out 114 0
atom 97 36 top|emif_b_pad
  bit 5
  in 117 0 <- 96.114.0
  out 116 0
  p enum 17 0
atom 98 35 top|emif_c_obuf
  in 9 0 <- 93.9.0
  out 114 0
atom 99 36 top|emif_c_pad
  bit 5
  in 117 0 <- 98.114.0
  out 116 0
  p enum 17 0
tm pym 83
tm pym_model 83 ib 556.0 28 f 901e-12 901e-12 901e-12 901e-12 2901e-12 2901e-12 2901e-12 2901e-12
tm pym_model 83 ib 558.0 28 f 902e-12 902e-12 902e-12 902e-12 2902e-12 2902e-12 2902e-12 2902e-12
tm pym_model 83 io 556.0 260.0 f 903e-12 903e-12 903e-12 903e-12 2903e-12 2903e-12 2903e-12 2903e-12
tm pym_param 83 28 7 = 72807
tm pym_param 83 28 8 = 72808
tm pym_param 83 28 9 = 72809
tm pym_param 83 28 15 = 72815
tm pym_param 83 28 16 = 72816
tm pym_param 83 28 24 = 72824
tm pym_param 83 28 10 = 72810
tm pym_param 83 28 17 = 72817

# ---- transceivers: the KDQ example's channel (reference-clock divider, transceiver PLL, clock
# divider, TX and RX PMA and PCS, PCI Express hard IP, clock management unit, calibration block)
# with the boundary rules: the TX PCS input 458 from the core gets its IO node on 481 with its
# records, terms that face only transceiver atoms get none
atom 102 169 top|ref_div
  in 69 0 <- 80.9.0
  out 384 0
  p bool 154 1
atom 103 168 top|hssi_pll
  in 7 0 <- 102.384.0
  out 22 0
  fact primary_clock 0
  pllint m 20 n 2
  p enum 123 1
  p time 4 1000ps
atom 104 165 top|div
  in 762 0 <- 103.22.0
  out 385 0
  out 393 0
  out 394 0
  p bool 161 0
  p enum 92 0
  p bool 352 1
  p bool 354 1
  p uint 163 0
  p int 293 0
  p int 295 0
  p uint 62 5
  p uint 164 2
  p bool 278 1
  p bool 279 0
atom 105 173 top|tx_pma
  in 688 0 <- 104.385.0
  in 19 0 <- 80.3.0
  out 22 0
  out 43 0
  p bool 371 1
  p uint 228 0
  p bool 422 0
  p bool 399 1
atom 106 172 top|tx_pcs
  in 489 0 <- 105.22.0
  in 19 0 <- 80.3.0
  in 223 0 <- 80.3.0
  in 458 0 <- 80.3.0
  out 22 0
  out 386 0
  out 43 0
  out 481 0
  p enum 50 0
  p bool 375 0
  p enum 49 0
  p bool 57 1
  p enum 63 0
atom 107 171 top|rx_pma
  in 678 0 <- 104.393.0
  out 22 0
  out 677 0
  p bool 371 1
  p uint 120 20
atom 108 170 top|rx_pcs
  in 27 0 <- 107.22.0
  in 494 0 <- 80.3.0
  out 3 0
  out 851 0
  p enum 60 0
  p bool 375 0
  p enum 59 0
  p bool 57 0
  p enum 63 0
atom 109 167 top|hip
  in 716 0 <- 106.22.0
  out 680 0
  p enum 100 0
  p bool 356 0
  p bool 339 0
  p uint 255 4
  p bool 340 1
atom 112 166 top|cmu
  in 459 0 <- 103.22.0
  in 450 0 <- 80.3.0
  in 249 0 <- 80.3.0
  out 226 0
  out 392 0
  out 856 0
  out 477 0
atom 113 164 top|cal
  in 502 0 <- 80.3.0
  in 736 0 <- 80.3.0
  out 707 0
  out 231 0
atom 110 242 top|lut_hssi_a
  in 12 0 <- 107.677.0
  in 13 0 <- 104.394.0
  in 14 0 <- 106.22.0
  in 15 0 <- 112.392.0
  in 16 0 <- 112.226.0
  in 17 0 <- 113.707.0
  in 18 0 <- 113.231.0
  in 2 0 <- 108.3.0
  out 9 0
atom 111 242 top|lut_hssi_b
  in 12 0 <- 106.386.0
  in 13 0 <- 109.680.0
  out 9 0
atom 114 35 top|hssi_a_obuf
  in 9 0 <- 110.9.0
  out 114 0
atom 115 36 top|hssi_a_pad
  bit 5
  in 117 0 <- 114.114.0
  out 116 0
  p enum 17 0
atom 116 35 top|hssi_b_obuf
  in 9 0 <- 111.9.0
  out 114 0
atom 117 36 top|hssi_b_pad
  bit 5
  in 117 0 <- 116.114.0
  out 116 0
  p enum 17 0
