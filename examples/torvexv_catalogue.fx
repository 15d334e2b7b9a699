# Device data of the TorvexV family (device-family value 48) for the shipped designs: one
# atom-type row per primitive its builders build. Delays in picoseconds, maximum then minimum: an
# arc's maximum is 10000 plus its number and its minimum the number, so every value names its arc.
# ptv <buried> <id> are a register's timing values, 30000 + 100 * buried type + id (7 Tco, 8 Tsu,
# 9 Th, 15/16 minimum clock high/low, 24 minimum period, 10 and 17 the clear and preset paths). A
# dep line says which register outputs an input reaches.

# 190: LUT cell: data inputs 12-18, 2 and 271 to its combinational output
atomtype 190 in 12 13 14 15 16 17 18 2 271 out 9 kind lcell
  arc io 12 9 u 0 = 10101 101
  arc io 13 9 u 1 = 10102 102
  arc io 14 9 u 0 = 10103 103
  arc io 15 9 u 0 = 10104 104
  arc io 16 9 u 0 = 10105 105
  arc io 17 9 u 0 = 10106 106
  arc io 18 9 u 0 = 10107 107
  arc io 2 9 u 0 = 10108 108
  arc io 271 9 u 0 = 10109 109

# 191: register: buried 28 behind DB_REG_OUT (10); clock 7, clear 6, data 19 30 29 31, clock
# enable 8, asynchronous load 1
atomtype 191 in 7 6 19 30 29 31 8 1 out 10 bur 28 kind reg
  arc ib 7 28 u 0 = 10201 201
  arc ib 6 28 u 0 = 10202 202
  arc ib 19 28 u 0 = 10203 203
  arc ib 30 28 u 0 = 10204 204
  arc ib 29 28 u 0 = 10205 205
  arc ib 31 28 u 0 = 10206 206
  arc ib 8 28 u 0 = 10207 207
  arc ib 1 28 u 0 = 10208 208
  arc bo 28 10 u 0 = 10209 209
  ptv 28 7 32807
  ptv 28 8 32808
  ptv 28 9 32809
  ptv 28 15 32815
  ptv 28 16 32816
  ptv 28 24 32824
  ptv 28 10 32810
  ptv 28 17 32817
  dep 7 10 1
  dep 6 10 1
  dep 19 10 1
  dep 30 10 1
  dep 29 10 1
  dep 31 10 1
  dep 8 10 1
  dep 1 10 1

# 193: LUT RAM: read data DB_PORT_B_DATA_OUT (42) behind buried 95 when registered (clock 34,
# enable 40, clear 6); read address 108 per bit; write data 81, write address 107 and byte
# enable 171 into observable registers 87 (121), 88 (123), 89 (125) clocked by 33 with enable 41
# and clear 6; write enables 39 and 41 into registers 145 (943) and 160 (879)
atomtype 193 in 81 107 108 171 33 34 39 40 41 6 out 42 121 123 125 943 879 bur 95 87 88 89 145 160
  arc ib 40 95 u 0 = 10301 301
  arc ib 34 95 u 0 = 10302 302
  arc ib 6 95 u 0 = 10303 303
  arc ib 108 95 idx 0 u 0 = 10304 304
  arc ib 108 95 idx 1 u 0 = 10305 305
  arc io 108 42 idx 0 u 0 = 10306 306
  arc io 108 42 idx 1 u 0 = 10307 307
  arc bb 87 95 u 0 = 10308 308
  arc bo 87 42 u 0 = 10309 309
  arc ib 81 87 u 0 = 10310 310
  arc ib 107 88 idx 0 u 0 = 10311 311
  arc ib 107 88 idx 1 u 0 = 10312 312
  arc ib 171 89 idx 0 u 0 = 10313 313
  arc ib 171 89 idx 1 u 0 = 10327 327
  arc ib 41 87 u 0 = 10314 314
  arc ib 33 87 u 0 = 10315 315
  arc ib 6 87 u 0 = 10316 316
  arc ib 41 88 u 0 = 10317 317
  arc ib 33 88 u 0 = 10318 318
  arc ib 6 88 u 0 = 10319 319
  arc ib 41 89 u 0 = 10320 320
  arc ib 33 89 u 0 = 10321 321
  arc ib 6 89 u 0 = 10322 322
  arc ib 39 145 u 0 = 10323 323
  arc ib 33 145 u 0 = 10324 324
  arc ib 41 160 u 0 = 10325 325
  arc ib 33 160 u 0 = 10326 326
  ptv 95 7 39507
  ptv 95 8 39508
  ptv 95 9 39509
  ptv 95 15 39515
  ptv 95 16 39516
  ptv 95 24 39524
  ptv 95 10 39510
  ptv 87 7 38707
  ptv 87 8 38708
  ptv 87 9 38709
  ptv 87 15 38715
  ptv 87 16 38716
  ptv 87 24 38724
  ptv 87 10 38710
  ptv 88 7 38807
  ptv 88 8 38808
  ptv 88 9 38809
  ptv 88 15 38815
  ptv 88 16 38816
  ptv 88 24 38824
  ptv 88 10 38810
  ptv 89 7 38907
  ptv 89 8 38908
  ptv 89 9 38909
  ptv 89 15 38915
  ptv 89 16 38916
  ptv 89 24 38924
  ptv 89 10 38910
  ptv 145 7 44507
  ptv 145 8 44508
  ptv 145 9 44509
  ptv 145 15 44515
  ptv 145 16 44516
  ptv 145 24 44524
  ptv 160 7 46007
  ptv 160 8 46008
  ptv 160 9 46009
  ptv 160 15 46015
  ptv 160 16 46016
  ptv 160 24 46024
  dep 40 42 1
  dep 34 42 1
  dep 6 42 1
  dep 108 42 1
  dep 81 121 1
  dep 41 121 1
  dep 33 121 1
  dep 6 121 1
  dep 107 123 1
  dep 41 123 1
  dep 33 123 1
  dep 6 123 1
  dep 171 125 1
  dep 41 125 1
  dep 33 125 1
  dep 6 125 1
  dep 39 943 1
  dep 33 943 1
  dep 41 879 1
  dep 33 879 1

# 204: delay chain: 19 to DB_DATA_OUT (3)
atomtype 204 in 19 out 3
  arc io 19 3 u 0 = 10501 501

# 214, 203, 210: clock-delay chains: 3079 to 384
atomtype 214 in 3079 out 384
  arc io 3079 384 u 0 = 10601 601
atomtype 203 in 3079 out 384
  arc io 3079 384 u 0 = 10701 701
atomtype 210 in 3079 out 384
  arc io 3079 384 u 0 = 10801 801

# 213: clock-delay block: DB_CLOCK (7) to the delayed clock 384; 549 a start point
atomtype 213 in 7 out 384 549
  arc io 7 384 u 0 = 10901 901

# 218: jittered clock output: DB_IN_CLK (69) index k to DB_CLOCK_OUT (22) index k, delay 0
atomtype 218 in 69 out 22
  dep 69 22 1

# 221: a block of the default visitor (every used output a register, 1000 ps): the designs'
# pads and pins until the family's IO blocks are built
atomtype 221 in 117 out 116 kind pin

# ---- PLLs: the split PLL of the family (fractional PLL and its sub-atoms) and the single-node PLL.
# Arc numbers 47xx and 48xx by atom type.
# 738: fractional PLL: reference clock 3259 to its main, second and feedback clock outputs
atomtype 738 in 3259 out 4347 4392 4513
  arc io 3259 4347 = 14701 4701
  arc io 3259 4392 = 14702 4702
  arc io 3259 4513 = 14703 4703
# 773: DLL output
atomtype 773 in 3253 3298 out 4510
  arc io 3253 4510 = 14711 4711
  arc io 3298 4510 = 14712 4712
# 774: DPA output
atomtype 774 in 6970 out 7898
  arc io 6970 7898 = 14721 4721
# 775: external-clock output
atomtype 775 in 6971 6972 3240 3253 out 4436
  arc io 6971 4436 = 14731 4731
  arc io 6972 4436 = 14732 4732
  arc io 3240 4436 = 14733 4733
  arc io 3253 4436 = 14734 4734
# 776: LVDS output
atomtype 776 in 3309 out 4356 4376
  arc io 3309 4356 = 14741 4741
  arc io 3309 4376 = 14742 4742
# 777: output counter: divided clock 4424 and the second output 4837
atomtype 777 in 6979 6980 832 6983 6984 out 4424 4837
  arc io 6979 4424 = 14751 4751
  arc io 6980 4424 = 14752 4752
  arc io 832 4424 = 14753 4753
  arc io 6983 4424 = 14754 4754
  arc io 6984 4424 = 14755 4755
  arc io 832 4837 = 14756 4756
  arc io 6983 4837 = 14757 4757
  arc io 6984 4837 = 14758 4758
# 778: reconfiguration block: clock 3049, a data input 3050, two outputs
atomtype 778 in 3049 3050 out 4600 4601
# 779: reference-clock select
atomtype 779 in 7001 7000 5918 6999 3253 3298 6706 3328 7002 out 4510
  arc io 7001 4510 = 14761 4761
  arc io 3253 4510 = 14762 4762
  arc io 3298 4510 = 14763 4763
  arc io 6706 4510 = 14764 4764
# 424: single-node PLL: reference clock 3154 to its clock output 4538
atomtype 424 in 3154 out 4538 4539
  arc io 3154 4538 = 14771 4771

# ---- Clock network
# 188: IO input buffer (its timing value 24 is the FMAX cap of the clock controls it drives)
atomtype 188 in 10 out 114 kind ibuf
  arc io 10 114 = 14781 4781
# 195: clock control: clock 69 and enable 8 to DB_CLOCK_OUT (22) and the enable output 378;
# enable registers 150 and 151
atomtype 195 in 69 8 out 22 378 43 bur 150 151
  arc io 8 22 u 0 = 14791 4791
  arc io 69 22 u 0 = 14792 4792
  arc ib 69 150 u 0 = 14793 4793
  arc ib 69 151 u 0 = 14794 4794
# 196: clock output: input clocks 69 (indexes 0-3) and clock selects 272 to DB_CLOCK_OUT (22)
atomtype 196 in 69 272 out 22
  arc io 69 22 u 0 = 14801 4801
  arc io 272 22 u 0 = 14802 4802
