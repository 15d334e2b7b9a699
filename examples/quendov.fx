# The QuendoV example: a small design of device family 8 with one atom of every type the QuendoV
# visitor routes to a built builder, and of each type it builds itself.
#   pads and pins   clk_pad, rst_pad, d_pad and a_pad drive the design; every output ends in a
#                   pin (atom type 221, built by the default visitor)
#   logic           the QuendoV LUT cells and registers: lut_a -> ff_q and ff_p -> lut_b; ff_off
#                   is a register that is not timed, so lut_b's input from it has no source
#   LUT RAMs        ram_r (registered read bits) and ram_c (combinational read bits)
#   delay chains    the QuendoV delay chain dly and clock-delay chain cdc_214 (clocking ff_d),
#                   the clock-delay chain of type 210 and the clock-delay block cdb; the jittered
#                   clock output jco
#   PLLs            fpll, a fractional PLL of the newer code (10000 ps in, 4000 ps out) with its
#                   sub-atoms in the newer codes: output counter ccnt, DPA output dpa (built under
#                   enable_jt_pll_dpa_output, on by default), DLL output, external clock, LVDS
#                   output, reference-clock select and reconfiguration block; the same group again
#                   in the older codes (atoms 1200 to 1207), each of which writes its "dmf_flow"
#                   text; spll, the single-node PLL (2000 ps in, 3000 ps out: ratio 3/2)
#   clock network   the QuendoV IO input buffer clocks the clock control cc; the clock output co
#   blocks          one atom of each QuendoV IO and memory-interface type (output buffer and pad,
#                   the DDIO input, output and output enable, the DLL, the DQS configuration,
#                   delay chain and enable, the IO configuration), the TorvexV IO-register types
#                   that QuendoV designs contain (phase alignment, DFFIN, output registers, output
#                   alignment, 216, 217 with its registers 0 and 1), the pseudo-differential
#                   output, the JTAG and the source block
#   PLL blocks      the PLL register and source blocks in both codes and the clock-output pair,
#                   read by pins
#   RAM block       ram_blk: both ports registered
#   serializers     dpa_rx, the SERDES DPA receiver, and ir_fifo, the IR FIFO / user SERDES block
#   DSP and DLL     mac, a DSP block with input and result registers; phase, the DLL phase block
#                   behind the DLL dll_p; rd_sel, the read-FIFO read-clock select
# Run it with: zep_demo examples/quendov.fx (add --mode update to rewrite its delays).
include quendov_catalogue.fx
family 8
new_vke 1
# The device (the carry-skip pass that ends every build of the family reads its placement data;
# the design has no adder chain): the sub-location is its third dimension.
device int 50 17
device location 17

# ---- pads
atom 1 221 top|clk_pad
  bit 4
  out 116 0
atom 2 221 top|rst_pad
  bit 4
  out 116 0
atom 3 221 top|d_pad
  bit 4
  out 116 0
atom 4 221 top|a_pad
  bit 4
  out 116 0

# ---- logic
atom 10 376 top|lut_a
  in 12 0 <- 3.116.0 ic 41 11
  in 13 0 <- 11.10.0 ic 42 12
  in 2 0 <- 4.116.0 ic 43 13
  out 9 0
atom 11 377 top|ff_q
  impl 390
  in 7 0 <- 1.116.0 ic 44 14
  in 6 0 <- 2.116.0 ic 45 15
  in 19 0 <- 10.9.0 ic 46 16
  in 8 0 <- 4.116.0 ic 47 17
  out 10 0
atom 12 377 top|ff_p
  impl 394
  in 7 0 <- 1.116.0 ic 48 18
  in 6 0 <- 2.116.0
  in 19 0 <- 10.9.0
  in 1 0 <- 2.116.0 ic 49 19
  out 10 0
atom 13 377 top|ff_off
  impl 397
  in 7 0 <- 1.116.0
  in 19 0 <- 10.9.0
  out 10 0
atom 14 376 top|lut_b
  in 12 0 <- 11.10.0 ic 50 20
  in 13 0 <- 12.10.0 ic 51 21
  in 14 0 <- 13.10.0 ic 52 22
  out 9 0
atom 15 377 top|ff_d
  impl 392
  in 7 0 <- 40.384.0 ic 53 23
  in 19 0 <- 14.9.0
  out 10 0

# ---- LUT RAMs
atom 20 378 top|ram_r
  p uint 38 2
  p bits 0 87:9
  in 81 0 <- 14.9.0 ic 54 24
  in 81 1 <- 11.10.0
  in 107 0 <- 3.116.0
  in 107 1 <- 4.116.0 ic 55 25
  in 108 0 <- 3.116.0
  in 108 1 <- 4.116.0
  in 171 0 <- 12.10.0
  in 33 0 <- 1.116.0
  in 34 0 <- 1.116.0
  in 39 0 <- 3.116.0
  in 40 0 <- 4.116.0
  in 41 0 <- 3.116.0
  in 6 0 <- 2.116.0
  out 42 0
  out 42 1
  out 121 0
  out 123 0
  out 943 0
atom 21 378 top|ram_c
  p uint 38 2
  p enum 29 1
  in 81 0 <- 14.9.0
  in 108 0 <- 3.116.0 ic 56 26
  in 108 1 <- 4.116.0
  in 33 0 <- 1.116.0
  out 42 0
  out 42 1
  out 121 0

# ---- delay chains and clock blocks
atom 30 382 top|dly
  in 19 0 <- 14.9.0 ic 57 27
  out 3 0
atom 40 387 top|cdc_214
  in 3079 0 <- 1.116.0 ic 58 28
  out 384 0
atom 42 210 top|cdc_210
  in 3079 0 <- 1.116.0
  out 384 0
atom 43 213 top|cdb
  in 7 0 <- 1.116.0 ic 59 29
  out 384 0
  out 549 0
atom 44 401 top|jco
  in 69 0 <- 1.116.0
  in 69 1 <- 42.384.0
  out 22 0
  out 22 1

# ---- pins
atom 50 221 top|q_pin
  bit 5
  in 117 0 <- 15.10.0
  out 116 0
atom 51 221 top|r0_pin
  bit 5
  in 117 0 <- 20.42.0
  out 116 0
atom 52 221 top|r1_pin
  bit 5
  in 117 0 <- 20.42.1
  out 116 0
atom 53 221 top|c0_pin
  bit 5
  in 117 0 <- 21.42.0
  out 116 0
atom 54 221 top|c1_pin
  bit 5
  in 117 0 <- 21.42.1
  out 116 0
atom 55 221 top|dly_pin
  bit 5
  in 117 0 <- 30.3.0
  out 116 0
atom 57 221 top|cdb_pin
  bit 5
  in 117 0 <- 43.384.0
  out 116 0
atom 58 221 top|st_pin
  bit 5
  in 117 0 <- 43.549.0
  out 116 0
atom 59 221 top|jco0_pin
  bit 5
  in 117 0 <- 44.22.0
  out 116 0
atom 60 221 top|jco1_pin
  bit 5
  in 117 0 <- 44.22.1
  out 116 0

# ---- PLLs and the clock network
atom 200 613 top|fpll
  in 3259 0 <- 1.116.0
  out 4347 0
  out 4392 0
  out 4513 0
  p time 8 10000
  p time 5 4000
  ptv 145 24 3000
atom 201 619 top|ccnt
  in 6979 0 <- 200.4392.0
  in 6980 0 <- 200.4392.0
  in 832 0 <- 200.4513.0
  in 6983 0 <- 200.4347.0
  in 6984 0 <- 200.4347.0
  out 4424 0
  out 4837 0
  p time 5 8000
  p time 7 1000
  p int 428 1
  p int 427 1
  p bool 642 0
  fact ffpll_phase_num 1
  fact ffpll_phase_den 8
atom 202 616 top|dpa
  in 6970 0 <- 200.4347.0
  out 7898 0
  p int 374 2
atom 203 615 top|dllo
  in 3253 0 <- 200.4347.0
  in 3298 0 <- 1.116.0
  out 4510 0
atom 204 617 top|extclk
  in 6971 0 <- 200.4392.0
  in 3253 0 <- 200.4347.0
  out 4436 0
atom 205 618 top|lvdso
  in 3309 0 <- 200.4347.0
  out 4356 0
  out 4376 0
atom 206 621 top|rsel
  in 7001 0 <- 1.116.0
  in 3298 0 <- 1.116.0
  in 3298 1 <- 2.116.0
  out 4510 0
atom 207 620 top|rcfg
  in 3049 0 <- 1.116.0
  in 3050 0 <- 3.116.0
  out 4600 0
atom 208 424 top|spll
  in 3154 0 <- 1.116.0
  out 4538 0
  p time 8 2000
  p time 5 3000
  p time 7 500
  p int 342 50
atom 210 371 top|ibuf
  in 10 0 <- 1.116.0
  out 114 0
  tv 24 2500
tm bcm 210
tm arc 210 in.10.0 out.114.0 u 0 f 4781e-12 4781e-12 4781e-12 4781e-12 14781e-12 14781e-12 14781e-12 14781e-12
atom 211 380 top|cc
  in 69 0 <- 210.114.0
  out 22 0
atom 212 381 top|co
  in 69 0 <- 211.22.0
  in 272 0 <- 4.116.0
  out 22 0
atom 250 221 top|ccnt0_pin
  bit 5
  in 117 0 <- 201.4424.0
  out 116 0
atom 251 221 top|ccnt1_pin
  bit 5
  in 117 0 <- 201.4837.0
  out 116 0
atom 252 221 top|dpa_pin
  bit 5
  in 117 0 <- 202.7898.0
  out 116 0
atom 253 221 top|dllo_pin
  bit 5
  in 117 0 <- 203.4510.0
  out 116 0
atom 254 221 top|extclk_pin
  bit 5
  in 117 0 <- 204.4436.0
  out 116 0
atom 255 221 top|lvdso0_pin
  bit 5
  in 117 0 <- 205.4356.0
  out 116 0
atom 256 221 top|lvdso1_pin
  bit 5
  in 117 0 <- 205.4376.0
  out 116 0
atom 257 221 top|rsel_pin
  bit 5
  in 117 0 <- 206.4510.0
  out 116 0
atom 258 221 top|rcfg_pin
  bit 5
  in 117 0 <- 207.4600.0
  out 116 0
atom 259 221 top|spll_pin
  bit 5
  in 117 0 <- 208.4538.0
  out 116 0
atom 260 221 top|co_pin
  bit 5
  in 117 0 <- 212.22.0
  out 116 0

# ---- IO, IO registers, configuration and DLL blocks
atom 300 221 top|io_src
  out 116 0
atom 301 372 top|io_obuf
  in 9 0 <- 300.116.0
  out 114 0
atom 302 370 top|io_pad
  bit 5
  in 117 0 <- 301.114.0
  out 116 0
  p enum 17 0
atom 303 229 top|io_pdiff
  in 10 0 <- 300.116.0
  out 114 0
atom 304 373 top|io_ddio_in
  in 7 0 <- 300.116.0
  in 71 0 <- 300.116.0
  in 19 0 <- 300.116.0
  in 72 0 <- 300.116.0
  in 8 0 <- 300.116.0
  in 550 0 <- 300.116.0
  out 509 0
  out 510 0
  out 511 0
atom 305 374 top|io_ddio_oe
  in 7 0 <- 300.116.0
  in 71 0 <- 300.116.0
  in 72 0 <- 300.116.0
  in 8 0 <- 300.116.0
  in 21 0 <- 300.116.0
  out 3 0
  out 511 0
  out 512 0
atom 306 375 top|io_ddio_out
  in 579 0 <- 300.116.0
  in 580 0 <- 300.116.0
  in 581 0 <- 300.116.0
  in 71 0 <- 300.116.0
  in 548 0 <- 300.116.0
  in 549 0 <- 300.116.0
  in 72 0 <- 300.116.0
  in 8 0 <- 300.116.0
  out 3 0
  out 511 0
  out 512 0
atom 307 197 top|io_ipa
  in 7 0 <- 300.116.0
  in 6 0 <- 300.116.0
  in 19 0 <- 300.116.0
  out 3 0
atom 308 206 top|io_dffin
  in 369 0 <- 300.116.0
  in 7 0 <- 300.116.0
  out 9 0
atom 309 211 top|io_odff
  in 19 1 <- 300.116.0
  in 563 1 <- 300.116.0
  out 3 1
  out 3 2
  out 3 3
  out 524 1
  in 7 0 <- 300.116.0
  in 19 0 <- 300.116.0
  in 563 0 <- 300.116.0
  out 3 0
  out 524 0
atom 310 215 top|io_oa
  p enum 87 1
  p enum 174 2
  p enum 88 2
  in 7 0 <- 300.116.0
  in 6 0 <- 300.116.0
  in 19 0 <- 300.116.0
  out 3 0
  out 524 0
  out 527 0
  out 4280 0
  out 568 0
atom 311 216 top|io_b216
  in 44 0 <- 300.116.0
  in 3204 0 <- 300.116.0
  in 3209 0 <- 300.116.0
  out 4559 0
atom 312 217 top|io_iodff
  p bool 484 1
  in 3204 0 <- 300.116.0
  in 3200 0 <- 300.116.0
  in 19 0 <- 300.116.0
  in 32 0 <- 300.116.0
  in 44 0 <- 300.116.0
  out 3 0
  out 3 1
  out 3 2
  out 3 3
  out 4560 0
  out 4561 0
  out 4562 0
  out 4563 0
  out 4564 0
  out 4565 0
atom 313 397 top|cfg_jtag
  in 191 0 <- 300.116.0
  in 192 0 <- 300.116.0
  in 193 0 <- 300.116.0
  out 129 0
atom 319 393 top|cfg_source
  out 3 0
atom 323 386 top|dll
  in 7 0 <- 300.116.0
  out 13 0
atom 324 383 top|dqs_cfg
  in 7 0 <- 300.116.0
  in 19 0 <- 300.116.0
  out 3 0
atom 325 390 top|dqs_chain
  in 556 0 <- 300.116.0
  out 260 0
atom 326 389 top|dqs_enable
  in 7 0 <- 300.116.0
  in 560 0 <- 300.116.0
  out 525 0
atom 327 384 top|io_cfg
  in 7 0 <- 300.116.0
  in 19 0 <- 300.116.0
  out 3 0
atom 330 221 top|pin330
  bit 5
  in 117 0 <- 303.114.0
  out 116 0
atom 331 221 top|pin331
  bit 5
  in 117 0 <- 304.509.0
  out 116 0
atom 332 221 top|pin332
  bit 5
  in 117 0 <- 305.3.0
  out 116 0
atom 333 221 top|pin333
  bit 5
  in 117 0 <- 306.3.0
  out 116 0
atom 334 221 top|pin334
  bit 5
  in 117 0 <- 307.3.0
  out 116 0
atom 335 221 top|pin335
  bit 5
  in 117 0 <- 308.9.0
  out 116 0
atom 336 221 top|pin336
  bit 5
  in 117 0 <- 309.3.0
  out 116 0
atom 337 221 top|pin337
  bit 5
  in 117 0 <- 310.3.0
  out 116 0
atom 338 221 top|pin338
  bit 5
  in 117 0 <- 311.4559.0
  out 116 0
atom 339 221 top|pin339
  bit 5
  in 117 0 <- 312.3.0
  out 116 0
atom 340 221 top|pin340
  bit 5
  in 117 0 <- 313.129.0
  out 116 0
atom 346 221 top|pin346
  bit 5
  in 117 0 <- 319.3.0
  out 116 0
atom 350 221 top|pin350
  bit 5
  in 117 0 <- 323.13.0
  out 116 0
atom 351 221 top|pin351
  bit 5
  in 117 0 <- 324.3.0
  out 116 0
atom 352 221 top|pin352
  bit 5
  in 117 0 <- 325.260.0
  out 116 0
atom 353 221 top|pin353
  bit 5
  in 117 0 <- 326.525.0
  out 116 0
atom 354 221 top|pin354
  bit 5
  in 117 0 <- 327.3.0
  out 116 0
atom 357 221 top|pin357
  bit 5
  in 117 0 <- 312.3.2
  out 116 0

# ---- PLL register and source blocks and the clock-output pair
atom 360 585 top|pll_regs
  in 385 0 <- 300.116.0
  in 386 0 <- 300.116.0
  in 387 0 <- 300.116.0
  in 551 0 <- 300.116.0
  out 520 0
  out 357 0
atom 361 221 top|pin361
  bit 5
  in 117 0 <- 360.520.0
  out 116 0
atom 362 221 top|pin362
  bit 5
  in 117 0 <- 360.357.0
  out 116 0
atom 363 586 top|pll_src
  in 385 0 <- 300.116.0
  out 520 0
  out 357 0
atom 364 221 top|pin364
  bit 5
  in 117 0 <- 363.520.0
  out 116 0
atom 365 221 top|pin365
  bit 5
  in 117 0 <- 363.357.0
  out 116 0
atom 366 403 top|co_pair
  out 384 0
  out 944 0
  out 567 0
atom 367 221 top|pin367
  bit 5
  in 117 0 <- 366.567.0
  out 116 0
atom 369 376 top|gen_lut
  out 9 0
atom 370 221 top|pin370
  bit 5
  in 117 0 <- 369.9.0
  out 116 0

# ---- RAM block
atom 270 230 top|ram_blk
  fact ram_flag 0 29 1
  fact ram_flag 0 9 1
  fact ram_flag 1 9 1
  fact ram_data_width 0 1
  fact ram_data_width 1 1
  fact ram_eccstatus_width 1
  fact ram_out_clock 41 33
  fact ram_out_clock_enable 41 39
  fact ram_out_clear 41 37
  fact ram_out_clock 42 34
  fact ram_out_clock_enable 42 40
  fact ram_out_clear 42 38
  fact ram_out_clock 513 34
  fact ram_out_clock_enable 513 40
  fact ram_out_clear 513 38
  fact ram_in_clock 89 33
  fact ram_in_clock_enable 89 39
  fact ram_in_clock 81 33
  fact ram_in_clock_enable 81 39
  fact ram_in_clock 107 33
  fact ram_in_clock_enable 107 39
  fact ram_in_clock 101 34
  fact ram_in_clock_enable 101 40
  fact ram_in_clock 93 34
  fact ram_in_clock_enable 93 40
  fact ram_in_clock 108 34
  fact ram_in_clock_enable 108 40
  fact ram_core_clock_enable 0 41
  fact ram_core_clock_enable 1 42
  in 89 0 <- 2.116.0
  in 81 0 <- 3.116.0
  in 92 0 <- 3.116.0
  in 107 0 <- 4.116.0
  in 101 0 <- 2.116.0
  in 93 0 <- 3.116.0
  in 104 0 <- 3.116.0
  in 108 0 <- 4.116.0
  in 33 0 <- 1.116.0
  in 34 0 <- 1.116.0
  in 37 0 <- 2.116.0
  in 38 0 <- 2.116.0
  in 39 0 <- 2.116.0
  in 40 0 <- 2.116.0
  in 41 0 <- 2.116.0
  in 42 0 <- 2.116.0
  out 41 0
  out 42 0
  out 513 0
  out 118 0
  out 120 0
  out 121 0
  out 122 0
  out 123 0
  out 124 0
  out 127 0
  out 128 0
atom 271 221 top|ram_a_pin
  bit 5
  in 117 0 <- 270.41.0
  out 116 0
atom 272 221 top|ram_b_pin
  bit 5
  in 117 0 <- 270.42.0
  out 116 0
atom 273 221 top|ram_e_pin
  bit 5
  in 117 0 <- 270.513.0
  out 116 0


# ---- the fractional PLL group again in the older atom codes (each announces itself)
atom 1200 506 top|fpll_old
  in 3259 0 <- 1.116.0
  out 4347 0
  out 4392 0
  out 4513 0
  p time 8 10000
  p time 5 4000
  ptv 145 24 3000
atom 1201 560 top|ccnt_old
  in 6979 0 <- 1200.4392.0
  in 6980 0 <- 1200.4392.0
  in 832 0 <- 1200.4513.0
  in 6983 0 <- 1200.4347.0
  in 6984 0 <- 1200.4347.0
  out 4424 0
  out 4837 0
  p time 5 8000
  p time 7 1000
  p int 428 1
  p int 427 1
  p bool 642 0
  fact ffpll_phase_num 1
  fact ffpll_phase_den 8
atom 1202 557 top|dpa_old
  in 6970 0 <- 1200.4347.0
  out 7898 0
  p int 374 2
atom 1203 556 top|dllo_old
  in 3253 0 <- 1200.4347.0
  in 3298 0 <- 1.116.0
  out 4510 0
atom 1204 558 top|extclk_old
  in 6971 0 <- 1200.4392.0
  in 3253 0 <- 1200.4347.0
  out 4436 0
atom 1205 559 top|lvdso_old
  in 3309 0 <- 1200.4347.0
  out 4356 0
  out 4376 0
atom 1206 562 top|rsel_old
  in 7001 0 <- 1.116.0
  in 3298 0 <- 1.116.0
  in 3298 1 <- 2.116.0
  out 4510 0
atom 1207 561 top|rcfg_old
  in 3049 0 <- 1.116.0
  in 3050 0 <- 3.116.0
  out 4600 0
atom 1300 221 top|old_pin1300
  bit 5
  in 117 0 <- 1200.4347.0
  out 116 0
atom 1301 221 top|old_pin1301
  bit 5
  in 117 0 <- 1200.4392.0
  out 116 0
atom 1302 221 top|old_pin1302
  bit 5
  in 117 0 <- 1200.4513.0
  out 116 0
atom 1303 221 top|old_pin1303
  bit 5
  in 117 0 <- 1201.4424.0
  out 116 0
atom 1304 221 top|old_pin1304
  bit 5
  in 117 0 <- 1201.4837.0
  out 116 0
atom 1305 221 top|old_pin1305
  bit 5
  in 117 0 <- 1202.7898.0
  out 116 0
atom 1306 221 top|old_pin1306
  bit 5
  in 117 0 <- 1203.4510.0
  out 116 0
atom 1307 221 top|old_pin1307
  bit 5
  in 117 0 <- 1204.4436.0
  out 116 0
atom 1308 221 top|old_pin1308
  bit 5
  in 117 0 <- 1205.4356.0
  out 116 0
atom 1309 221 top|old_pin1309
  bit 5
  in 117 0 <- 1205.4376.0
  out 116 0
atom 1310 221 top|old_pin1310
  bit 5
  in 117 0 <- 1206.4510.0
  out 116 0
atom 1311 221 top|old_pin1311
  bit 5
  in 117 0 <- 1207.4600.0
  out 116 0

# ---- the PLL register and source blocks in the newer codes
atom 1370 622 top|pll_regs_new
  in 385 0 <- 300.116.0
  in 386 0 <- 300.116.0
  in 387 0 <- 300.116.0
  in 551 0 <- 300.116.0
  out 520 0
  out 357 0
atom 1371 623 top|pll_src_new
  in 385 0 <- 300.116.0
  out 520 0
  out 357 0
atom 1372 221 top|pin1372
  bit 5
  in 117 0 <- 1370.520.0
  out 116 0
atom 1373 221 top|pin1373
  bit 5
  in 117 0 <- 1370.357.0
  out 116 0
atom 1374 221 top|pin1374
  bit 5
  in 117 0 <- 1371.520.0
  out 116 0
atom 1375 221 top|pin1375
  bit 5
  in 117 0 <- 1371.357.0
  out 116 0

# ---- the serializer blocks: SERDES DPA receiver dpa_rx (capture register on the falling edge,
# registered output 4604) and IR FIFO / user SERDES ir_fifo (receiver and transmitter registers
# of width 2, bit-slip register); the first of them records the TCCS
atom 1400 385 top|dpa_rx
  p bool 51 1
  tv 575 120
  tv 191 90
  in 3367 0 <- 1.116.0
  in 3376 0 <- 1.116.0
  in 3375 0 <- 3.116.0
  in 3366 0 <- 1.116.0
  out 4603 0
  out 4604 0
  out 4600 6
atom 1401 553 top|ir_fifo
  p uint 518 2
  in 6889 0 <- 1.116.0
  in 6888 0 <- 3.116.0
  in 6888 1 <- 3.116.0
  in 5907 0 <- 2.116.0
  out 7844 0
  out 7845 0
  out 4601 0
  out 7841 0
  out 6558 118
atom 1410 221 top|pin1410
  bit 5
  in 117 0 <- 1400.4603.0
  out 116 0
atom 1411 221 top|pin1411
  bit 5
  in 117 0 <- 1400.4604.0
  out 116 0
atom 1412 221 top|pin1412
  bit 5
  in 117 0 <- 1400.4600.6
  out 116 0
atom 1413 221 top|pin1413
  bit 5
  in 117 0 <- 1401.7844.0
  out 116 0
atom 1414 221 top|pin1414
  bit 5
  in 117 0 <- 1401.7845.0
  out 116 0
atom 1415 221 top|pin1415
  bit 5
  in 117 0 <- 1401.4601.0
  out 116 0

# ---- DSP and memory-interface blocks: mac, a DSP block in mode 3 whose input 406 is registered
# on clock index 1 (register 140) and whose result 363 is registered on clock index 0; phase, the
# DLL phase block behind the delay block dll_off and the DLL dll_p (period 2500 ps in 4 steps,
# phase setting 3: a delay of 1875 ps); rd_sel, the read-FIFO read-clock select of two clocks
atom 1500 379 top|mac
  p enum 131 3
  p enum 148 0
  p enum 149 2
  p enum 151 0
  p enum 153 0
  p enum 154 0
  p enum 155 0
  p enum 158 0
  p enum 160 0
  p enum 161 0
  p enum 162 0
  p enum 166 0
  p enum 167 1
  p enum 190 0
  p uint 324 0
  p bool 465 0
  in 406 0 <- 3.116.0
  in 409 0 <- 4.116.0
  in 7 0 <- 1.116.0
  in 7 1 <- 1.116.0
  in 6 0 <- 2.116.0
  in 6 1 <- 2.116.0
  out 363 0
  out 363 1
  out 800 0
  out 140 0
atom 1510 394 top|dll_p
  in 7 0 <- 1.116.0
  out 13 0
  p time 2 2500ps
  p uint 55 4
atom 1511 392 top|dll_off
  in 269 0 <- 1510.13.0
  out 13 0
atom 1512 388 top|phase
  in 3079 0 <- 1511.13.0
  in 556 0 <- 3.116.0
  out 384 0
  p bool 234 0
  p bool 559 0
  p int 324 3
  p enum 90 1
atom 1520 391 top|rd_sel
  in 3079 0 <- 1.116.0
  in 3079 1 <- 4.116.0
  out 384 0
atom 1530 221 top|pin1530
  bit 5
  in 117 0 <- 1500.363.0
  out 116 0
atom 1531 221 top|pin1531
  bit 5
  in 117 0 <- 1500.363.1
  out 116 0
atom 1532 221 top|pin1532
  bit 5
  in 117 0 <- 1500.800.0
  out 116 0
atom 1533 221 top|pin1533
  bit 5
  in 117 0 <- 1512.384.0
  out 116 0
atom 1534 221 top|pin1534
  bit 5
  in 117 0 <- 1520.384.0
  out 116 0
