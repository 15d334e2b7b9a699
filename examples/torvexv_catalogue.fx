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

# 230: RAM block: ports A (data out 41) and B (42) with the ECC status (513), the observable
# input registers behind 117-126, the core clock-enable registers behind 127 and 128; 566 is not
# timed. 33/34 clock, 39/40 enable and 37/38 clear ports A/B; 41/42 the ports' core clock enables.
atomtype 230 in 81 88 89 92 93 100 101 104 107 108 171 172 33 34 37 38 39 40 41 42 43 out 41 42 513 117 118 119 120 121 122 123 124 125 126 127 128 566 bur 86 87 88 89 90 91 92 93 94 95 102 103 157 256 257 258 259
  arc ib 89 86 u 0 = 16001 6001
  arc ib 88 86 u 0 = 16002 6002
  arc ib 81 87 u 0 = 16003 6003
  arc ib 107 88 u 0 = 16004 6004
  arc ib 171 89 u 0 = 16005 6005
  arc ib 100 91 u 0 = 16006 6006
  arc ib 101 91 u 0 = 16007 6007
  arc ib 93 92 u 0 = 16008 6008
  arc ib 108 93 u 0 = 16009 6009
  arc ib 172 94 u 0 = 16010 6010
  arc ib 92 88 u 0 = 16011 6011
  arc ib 104 93 u 0 = 16012 6012
  arc ib 39 86 u 0 = 16013 6013
  arc ib 33 86 u 0 = 16014 6014
  arc ib 39 87 u 0 = 16015 6015
  arc ib 33 87 u 0 = 16016 6016
  arc ib 39 88 u 0 = 16017 6017
  arc ib 33 88 u 0 = 16018 6018
  arc ib 39 89 u 0 = 16019 6019
  arc ib 33 89 u 0 = 16020 6020
  arc ib 40 91 u 0 = 16021 6021
  arc ib 34 91 u 0 = 16022 6022
  arc ib 40 92 u 0 = 16023 6023
  arc ib 34 92 u 0 = 16024 6024
  arc ib 40 93 u 0 = 16025 6025
  arc ib 34 93 u 0 = 16026 6026
  arc ib 40 94 u 0 = 16027 6027
  arc ib 34 94 u 0 = 16028 6028
  arc ib 39 90 u 0 = 16029 6029
  arc ib 33 90 u 0 = 16030 6030
  arc ib 37 90 u 0 = 16031 6031
  arc ib 40 95 u 0 = 16032 6032
  arc ib 34 95 u 0 = 16033 6033
  arc ib 38 95 u 0 = 16034 6034
  arc ib 40 157 u 0 = 16035 6035
  arc ib 34 157 u 0 = 16036 6036
  arc ib 38 157 u 0 = 16037 6037
  arc bo 90 41 u 0 = 16038 6038
  arc bo 95 42 u 0 = 16039 6039
  arc bo 157 513 u 0 = 16040 6040
  arc ib 41 102 u 0 = 16041 6041
  arc ib 33 102 u 0 = 16042 6042
  arc ib 42 103 u 0 = 16043 6043
  arc ib 34 103 u 0 = 16044 6044
  arc bb 86 90 u 0 = 16045 6045
  arc bb 87 90 u 0 = 16046 6046
  arc bb 91 95 u 0 = 16047 6047
  arc bb 91 157 u 0 = 16048 6048
  arc bb 92 95 u 0 = 16049 6049
  arc bb 88 90 u 0 = 16050 6050
  arc bb 93 95 u 0 = 16051 6051
  arc bb 93 157 u 0 = 16052 6052
  arc bo 86 41 u 0 = 16053 6053
  arc bo 87 41 u 0 = 16054 6054
  arc bo 91 42 u 0 = 16055 6055
  arc bo 91 513 u 0 = 16056 6056
  arc bo 92 42 u 0 = 16057 6057
  arc bo 88 41 u 0 = 16058 6058
  arc bo 93 42 u 0 = 16059 6059
  arc bo 93 513 u 0 = 16060 6060
  arc bo 256 41 u 0 = 16061 6061
  arc bo 257 41 u 0 = 16062 6062
  arc bo 258 42 u 0 = 16063 6063
  arc bo 259 42 u 0 = 16064 6064
  arc bo 258 513 u 0 = 16065 6065
  arc bo 259 513 u 0 = 16066 6066
  dep 39 41 1
  dep 33 41 1
  dep 37 41 1
  dep 40 42 1
  dep 34 42 1
  dep 38 42 1
  dep 40 513 1
  dep 34 513 1
  dep 38 513 1
  dep 88 117 1
  dep 39 117 1
  dep 33 117 1
  dep 89 118 1
  dep 39 118 1
  dep 33 118 1
  dep 81 121 1
  dep 39 121 1
  dep 33 121 1
  dep 107 123 1
  dep 39 123 1
  dep 33 123 1
  dep 92 123 1
  dep 171 125 1
  dep 39 125 1
  dep 33 125 1
  dep 100 119 1
  dep 40 119 1
  dep 34 119 1
  dep 101 120 1
  dep 40 120 1
  dep 34 120 1
  dep 93 122 1
  dep 40 122 1
  dep 34 122 1
  dep 108 124 1
  dep 40 124 1
  dep 34 124 1
  dep 104 124 1
  dep 172 126 1
  dep 40 126 1
  dep 34 126 1
  dep 41 127 1
  dep 33 127 1
  dep 42 128 1
  dep 34 128 1
  ptv 86 7 38607
  ptv 86 8 38608
  ptv 86 9 38609
  ptv 86 10 38610
  ptv 86 15 38615
  ptv 86 16 38616
  ptv 87 7 38707
  ptv 87 8 38708
  ptv 87 9 38709
  ptv 87 10 38710
  ptv 87 15 38715
  ptv 87 16 38716
  ptv 88 7 38807
  ptv 88 8 38808
  ptv 88 9 38809
  ptv 88 10 38810
  ptv 88 15 38815
  ptv 88 16 38816
  ptv 89 7 38907
  ptv 89 8 38908
  ptv 89 9 38909
  ptv 89 10 38910
  ptv 89 15 38915
  ptv 89 16 38916
  ptv 90 7 39007
  ptv 90 8 39008
  ptv 90 9 39009
  ptv 90 10 39010
  ptv 90 15 39015
  ptv 90 16 39016
  ptv 91 7 39107
  ptv 91 8 39108
  ptv 91 9 39109
  ptv 91 10 39110
  ptv 91 15 39115
  ptv 91 16 39116
  ptv 92 7 39207
  ptv 92 8 39208
  ptv 92 9 39209
  ptv 92 10 39210
  ptv 92 15 39215
  ptv 92 16 39216
  ptv 93 7 39307
  ptv 93 8 39308
  ptv 93 9 39309
  ptv 93 10 39310
  ptv 93 15 39315
  ptv 93 16 39316
  ptv 94 7 39407
  ptv 94 8 39408
  ptv 94 9 39409
  ptv 94 10 39410
  ptv 94 15 39415
  ptv 94 16 39416
  ptv 95 7 39507
  ptv 95 8 39508
  ptv 95 9 39509
  ptv 95 10 39510
  ptv 95 15 39515
  ptv 95 16 39516
  ptv 102 7 40207
  ptv 102 8 40208
  ptv 102 9 40209
  ptv 102 10 40210
  ptv 102 15 40215
  ptv 102 16 40216
  ptv 103 7 40307
  ptv 103 8 40308
  ptv 103 9 40309
  ptv 103 10 40310
  ptv 103 15 40315
  ptv 103 16 40316
  ptv 157 7 45707
  ptv 157 8 45708
  ptv 157 9 45709
  ptv 157 10 45710
  ptv 157 15 45715
  ptv 157 16 45716
  ptv 256 7 55607
  ptv 256 8 55608
  ptv 256 9 55609
  ptv 256 10 55610
  ptv 256 15 55615
  ptv 256 16 55616
  ptv 257 7 55707
  ptv 257 8 55708
  ptv 257 9 55709
  ptv 257 10 55710
  ptv 257 15 55715
  ptv 257 16 55716
  ptv 258 7 55807
  ptv 258 8 55808
  ptv 258 9 55809
  ptv 258 10 55810
  ptv 258 15 55815
  ptv 258 16 55816
  ptv 259 7 55907
  ptv 259 8 55908
  ptv 259 9 55909
  ptv 259 10 55910
  ptv 259 15 55915
  ptv 259 16 55916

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
# 738: fractional PLL: reference clock 3259 to its main, second and feedback clock outputs; the
# core (3308), external (5912) and LVDS (3281) feedback inputs to the feedback register FBCLKID
# (buried 3); the LVDS feedback output 4402
atomtype 738 in 3259 3308 5912 3281 out 4347 4392 4513 4402 bur 2 3
  arc io 3259 4347 = 14701 4701
  arc io 3259 4392 = 14702 4702
  arc io 3259 4513 = 14703 4703
  arc ib 3308 3 = 14704 4704
  arc ib 5912 3 = 14705 4705
  arc io 3259 4402 = 14706 4706
  arc ib 3281 3 = 14707 4707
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
# ---- IO cell, configuration, test and utility blocks

# 188: the IO input buffer's row is in the clock-network block above.

# 189: IO output buffer: inputs 21 and 9 to DB_BUFFER_OUT (114) and DB_BUFFER_OUTN (115), driving a pad
atomtype 189 in 21 9 out 114 115 kind obuf
  arc io 21 114 u 0 = 12101 2101
  arc io 9 114 u 0 = 12102 2102
  arc io 21 115 u 1 = 12103 2103
  arc io 9 115 u 1 = 12104 2104

# 229: pseudo-differential buffer: 10 to 114 and 115, 840 to 718 and 717, 567 to 4550 and 4551
atomtype 229 in 10 840 567 out 114 115 718 717 4550 4551
  arc io 10 114 u 0 = 12201 2201
  arc io 10 115 u 1 = 12202 2202
  arc io 840 718 u 0 = 12203 2203
  arc io 840 717 u 1 = 12204 2204
  arc io 567 4550 u 0 = 12205 2205
  arc io 567 4551 u 1 = 12206 2206

# 187: IO pad: DB_PAD_OUT (116) is the device pin; input 117 from an output buffer
atomtype 187 in 117 out 116 kind pin

# 226: DDIO input: high output 510 behind 158, low output 509 behind 159, buried low register 511 behind 28
atomtype 226 in 7 550 71 19 72 8 out 509 510 511 bur 158 159 28
  arc ib 7 158 u 0 = 12301 2301
  arc ib 71 158 u 0 = 12302 2302
  arc ib 19 158 u 0 = 12303 2303
  arc ib 72 158 u 0 = 12304 2304
  arc ib 8 158 u 0 = 12305 2305
  arc bo 158 510 u 0 = 12306 2306
  arc ib 7 159 u 0 = 12307 2307
  arc ib 71 159 u 0 = 12308 2308
  arc ib 72 159 u 0 = 12309 2309
  arc ib 8 159 u 0 = 12310 2310
  arc bo 159 509 u 0 = 12311 2311
  arc ib 7 28 u 0 = 12312 2312
  arc ib 550 28 u 0 = 12313 2313
  arc ib 71 28 u 0 = 12314 2314
  arc ib 19 28 u 0 = 12315 2315
  arc ib 72 28 u 0 = 12316 2316
  arc ib 8 28 u 0 = 12317 2317
  arc bb 28 159 u 0 = 12318 2318
  ptv 158 7 45807
  ptv 158 8 45808
  ptv 158 9 45809
  ptv 158 15 45815
  ptv 158 16 45816
  ptv 158 24 45824
  ptv 158 10 45810
  ptv 158 17 45817
  ptv 159 7 45907
  ptv 159 8 45908
  ptv 159 9 45909
  ptv 159 15 45915
  ptv 159 16 45916
  ptv 159 24 45924
  ptv 159 10 45910
  ptv 159 17 45917
  ptv 28 7 32807
  ptv 28 8 32808
  ptv 28 9 32809
  ptv 28 15 32815
  ptv 28 16 32816
  ptv 28 24 32824
  ptv 28 10 32810
  ptv 28 17 32817
  dep 7 509 1
  dep 7 510 1
  dep 7 511 1
  dep 550 509 1
  dep 550 510 1
  dep 550 511 1
  dep 71 509 1
  dep 71 510 1
  dep 71 511 1
  dep 19 509 1
  dep 19 510 1
  dep 19 511 1
  dep 72 509 1
  dep 72 510 1
  dep 72 511 1
  dep 8 509 1
  dep 8 510 1
  dep 8 511 1

# 228: DDIO output: data out 3 from its clock, registers 511 behind 159 and 512 behind 158
atomtype 228 in 7 580 579 581 71 548 549 72 8 out 3 511 512 bur 159 158
  arc io 581 3 u 0 = 12401 2401
  arc io 7 3 u 0 = 12402 2402
  arc ib 580 159 u 0 = 12403 2403
  arc ib 7 159 u 0 = 12404 2404
  arc ib 71 159 u 0 = 12405 2405
  arc ib 548 159 u 0 = 12406 2406
  arc ib 72 159 u 0 = 12407 2407
  arc ib 8 159 u 0 = 12408 2408
  arc ib 579 158 u 0 = 12409 2409
  arc ib 7 158 u 0 = 12410 2410
  arc ib 71 158 u 0 = 12411 2411
  arc ib 549 158 u 0 = 12412 2412
  arc ib 72 158 u 0 = 12413 2413
  arc ib 8 158 u 0 = 12414 2414
  arc io 579 3 u 0 = 12415 2415
  arc io 580 3 u 0 = 12416 2416
  ptv 159 7 45907
  ptv 159 8 45908
  ptv 159 9 45909
  ptv 159 15 45915
  ptv 159 16 45916
  ptv 159 24 45924
  ptv 159 10 45910
  ptv 159 17 45917
  ptv 158 7 45807
  ptv 158 8 45808
  ptv 158 9 45809
  ptv 158 15 45815
  ptv 158 16 45816
  ptv 158 24 45824
  ptv 158 10 45810
  ptv 158 17 45817
  dep 7 3 1
  dep 7 511 1
  dep 7 512 1
  dep 580 3 1
  dep 580 511 1
  dep 580 512 1
  dep 579 3 1
  dep 579 511 1
  dep 579 512 1
  dep 581 3 1
  dep 581 511 1
  dep 581 512 1
  dep 71 3 1
  dep 71 511 1
  dep 71 512 1
  dep 548 3 1
  dep 548 511 1
  dep 548 512 1
  dep 549 3 1
  dep 549 511 1
  dep 549 512 1
  dep 72 3 1
  dep 72 511 1
  dep 72 512 1
  dep 8 3 1
  dep 8 511 1
  dep 8 512 1

# 227: DDIO output enable: data out 3 from registers 511 behind 159 and 512 behind 158
atomtype 227 in 7 71 72 8 21 out 3 511 512 bur 159 158
  arc bo 159 3 u 0 = 12501 2501
  arc bo 158 3 u 0 = 12502 2502
  arc ib 7 159 u 0 = 12503 2503
  arc ib 71 159 u 0 = 12504 2504
  arc ib 72 159 u 0 = 12505 2505
  arc ib 8 159 u 0 = 12506 2506
  arc ib 7 158 u 0 = 12507 2507
  arc ib 71 158 u 0 = 12508 2508
  arc ib 21 158 u 0 = 12509 2509
  arc ib 72 158 u 0 = 12510 2510
  arc ib 8 158 u 0 = 12511 2511
  arc io 7 3 u 0 = 12512 2512
  ptv 159 7 45907
  ptv 159 8 45908
  ptv 159 9 45909
  ptv 159 15 45915
  ptv 159 16 45916
  ptv 159 24 45924
  ptv 159 10 45910
  ptv 159 17 45917
  ptv 158 7 45807
  ptv 158 8 45808
  ptv 158 9 45809
  ptv 158 15 45815
  ptv 158 16 45816
  ptv 158 24 45824
  ptv 158 10 45810
  ptv 158 17 45817
  dep 7 3 1
  dep 7 511 1
  dep 7 512 1
  dep 71 3 1
  dep 71 511 1
  dep 71 512 1
  dep 72 3 1
  dep 72 511 1
  dep 72 512 1
  dep 8 3 1
  dep 8 511 1
  dep 8 512 1
  dep 21 3 1
  dep 21 511 1
  dep 21 512 1

# 200: CRC block: start point 241, register 10 behind 201 clocked by 7 with data 262 and 257
atomtype 200 in 7 262 257 out 241 10 bur 201
  arc ib 7 201 u 0 = 12601 2601
  arc ib 262 201 u 0 = 12602 2602
  arc ib 257 201 u 0 = 12603 2603
  arc bo 201 10 u 0 = 12604 2604
  ptv 201 7 50107
  ptv 201 8 50108
  ptv 201 9 50109
  ptv 201 15 50115
  ptv 201 16 50116
  ptv 201 24 50124
  ptv 201 10 50110
  ptv 201 17 50117
  dep 7 241 1
  dep 7 10 1
  dep 262 241 1
  dep 262 10 1
  dep 257 241 1
  dep 257 10 1

# 232: chip ID: output 10 is a start point
atomtype 232 out 10

# 233: DFT block: output 566 is a start point
atomtype 233 out 566

# 199: remote-update block: register 10 behind 201 clocked by 7 with data 259, 257, 258; start point 240
atomtype 199 in 7 259 257 258 out 10 240 bur 201
  arc ib 7 201 u 0 = 12701 2701
  arc ib 259 201 u 0 = 12702 2702
  arc ib 257 201 u 0 = 12703 2703
  arc ib 258 201 u 0 = 12704 2704
  arc bo 201 10 u 0 = 12705 2705
  ptv 201 7 50107
  ptv 201 8 50108
  ptv 201 9 50109
  ptv 201 15 50115
  ptv 201 16 50116
  ptv 201 24 50124
  ptv 201 10 50110
  ptv 201 17 50117
  dep 7 10 1
  dep 7 240 1
  dep 259 10 1
  dep 259 240 1
  dep 257 10 1
  dep 257 240 1
  dep 258 10 1
  dep 258 240 1

# 222: bias generator: register 3 behind 201 clocked by 7 with data 80, 257, 258
atomtype 222 in 7 80 257 258 out 3 bur 201
  arc ib 7 201 u 0 = 12801 2801
  arc ib 80 201 u 0 = 12802 2802
  arc ib 257 201 u 0 = 12803 2803
  arc ib 258 201 u 0 = 12804 2804
  arc bo 201 3 u 0 = 12805 2805
  ptv 201 7 50107
  ptv 201 8 50108
  ptv 201 9 50109
  ptv 201 15 50115
  ptv 201 16 50116
  ptv 201 24 50124
  ptv 201 10 50110
  ptv 201 17 50117
  dep 7 3 1
  dep 80 3 1
  dep 257 3 1
  dep 258 3 1

# 780: PLL-group register block: 520 behind 160 and 357 behind 144, clocked by 385 with data 386, 387, 551
atomtype 780 in 385 386 387 551 out 520 357 bur 160 144
  arc ib 385 160 u 0 = 12901 2901
  arc ib 386 160 u 0 = 12902 2902
  arc ib 387 160 u 0 = 12903 2903
  arc ib 551 160 u 0 = 12904 2904
  arc bo 160 520 u 0 = 12905 2905
  arc ib 385 144 u 0 = 12906 2906
  arc ib 386 144 u 0 = 12907 2907
  arc ib 387 144 u 0 = 12908 2908
  arc ib 551 144 u 0 = 12909 2909
  arc bo 144 357 u 0 = 12910 2910
  ptv 160 7 46007
  ptv 160 8 46008
  ptv 160 9 46009
  ptv 160 15 46015
  ptv 160 16 46016
  ptv 160 24 46024
  ptv 160 10 46010
  ptv 160 17 46017
  ptv 144 7 44407
  ptv 144 8 44408
  ptv 144 9 44409
  ptv 144 15 44415
  ptv 144 16 44416
  ptv 144 24 44424
  ptv 144 10 44410
  ptv 144 17 44417
  dep 385 520 1
  dep 385 357 1
  dep 386 520 1
  dep 386 357 1
  dep 387 520 1
  dep 387 357 1
  dep 551 520 1
  dep 551 357 1

# 781: PLL-group source block: every connected output is a start point
atomtype 781 in 385 out 520 357

# 198: source block: every connected output is a start point
atomtype 198 out 3 9

# 231: configuration block: its nCEO output 547 is a start point
atomtype 231 out 547

# 202: JTAG block: tdo 129, tdocore 923, tmsutap 130, tckutap 131, tdiutap 132, clkdruser 134 and updateuser 135 combinational; shiftuser 133, runidleuser 136 and usr1user 137 registers behind 196, 197 and 198 clocked by 192
atomtype 202 in 191 192 193 196 out 129 923 130 131 132 133 134 135 136 137 bur 196 197 198
  arc io 196 129 u 0 = 13001 3001
  arc io 191 130 u 0 = 13002 3002
  arc io 192 131 u 0 = 13003 3003
  arc io 193 132 u 0 = 13004 3004
  arc io 192 134 u 0 = 13005 3005
  arc io 192 135 u 0 = 13006 3006
  arc ib 192 196 u 0 = 13007 3007
  arc bo 196 133 u 0 = 13008 3008
  arc ib 192 197 u 0 = 13009 3009
  arc bo 197 136 u 0 = 13010 3010
  arc ib 192 198 u 0 = 13011 3011
  arc bo 198 137 u 0 = 13012 3012
  ptv 196 7 49607
  ptv 196 8 49608
  ptv 196 9 49609
  ptv 196 15 49615
  ptv 196 16 49616
  ptv 196 24 49624
  ptv 196 10 49610
  ptv 196 17 49617
  ptv 197 7 49707
  ptv 197 8 49708
  ptv 197 9 49709
  ptv 197 15 49715
  ptv 197 16 49716
  ptv 197 24 49724
  ptv 197 10 49710
  ptv 197 17 49717
  ptv 198 7 49807
  ptv 198 8 49808
  ptv 198 9 49809
  ptv 198 15 49815
  ptv 198 16 49816
  ptv 198 24 49824
  ptv 198 10 49810
  ptv 198 17 49817
  dep 191 129 1
  dep 191 923 1
  dep 191 130 1
  dep 191 131 1
  dep 191 132 1
  dep 191 133 1
  dep 191 134 1
  dep 191 135 1
  dep 191 136 1
  dep 191 137 1
  dep 192 129 1
  dep 192 923 1
  dep 192 130 1
  dep 192 131 1
  dep 192 132 1
  dep 192 133 1
  dep 192 134 1
  dep 192 135 1
  dep 192 136 1
  dep 192 137 1
  dep 193 129 1
  dep 193 923 1
  dep 193 130 1
  dep 193 131 1
  dep 193 132 1
  dep 193 133 1
  dep 193 134 1
  dep 193 135 1
  dep 193 136 1
  dep 193 137 1
  dep 196 129 1
  dep 196 923 1
  dep 196 130 1
  dep 196 131 1
  dep 196 132 1
  dep 196 133 1
  dep 196 134 1
  dep 196 135 1
  dep 196 136 1
  dep 196 137 1

# 225: temperature-sensing diode: register bus 552 behind 205 (clock 7, enable 8, clear 6), combinational bus 523, start point 554, calibration-done register 553 behind 206 with data inputs 369
atomtype 225 in 7 8 6 369 out 552 523 554 553 bur 205 206
  arc ib 7 205 u 0 = 13101 3101
  arc ib 8 205 u 0 = 13102 3102
  arc ib 6 205 u 0 = 13103 3103
  arc bo 205 552 u 0 = 13104 3104
  arc ib 7 206 u 0 = 13105 3105
  arc ib 8 206 u 0 = 13106 3106
  arc ib 6 206 u 0 = 13107 3107
  arc ib 369 206 u 0 = 13108 3108
  arc bo 206 553 u 0 = 13109 3109
  ptv 205 7 50507
  ptv 205 8 50508
  ptv 205 9 50509
  ptv 205 15 50515
  ptv 205 16 50516
  ptv 205 24 50524
  ptv 205 10 50510
  ptv 205 17 50517
  ptv 206 7 50607
  ptv 206 8 50608
  ptv 206 9 50609
  ptv 206 15 50615
  ptv 206 16 50616
  ptv 206 24 50624
  ptv 206 10 50610
  ptv 206 17 50617
  dep 7 552 1
  dep 7 523 1
  dep 7 554 1
  dep 7 553 1
  dep 8 552 1
  dep 8 523 1
  dep 8 554 1
  dep 8 553 1
  dep 6 552 1
  dep 6 523 1
  dep 6 554 1
  dep 6 553 1
  dep 369 552 1
  dep 369 523 1
  dep 369 554 1
  dep 369 553 1

# 197: input phase alignment: DFFIN (observable 524) behind 18 captures 19; DFF1T (527) behind 19 and the phase-transfer register behind 166 feed the data out 3, else the data out is a register behind 21
atomtype 197 in 7 6 19 out 3 524 527 bur 18 19 166 21
  arc ib 7 18 u 0 = 13201 3201
  arc ib 6 18 u 0 = 13202 3202
  arc ib 19 18 u 0 = 13203 3203
  arc ib 7 19 u 0 = 13204 3204
  arc ib 6 19 u 0 = 13205 3205
  arc ib 7 166 u 0 = 13206 3206
  arc ib 6 166 u 0 = 13207 3207
  arc bo 166 3 u 0 = 13208 3208
  arc bo 18 3 u 0 = 13209 3209
  arc bo 19 3 u 0 = 13210 3210
  arc ib 7 21 u 0 = 13211 3211
  arc ib 6 21 u 0 = 13212 3212
  ptv 18 7 31807
  ptv 18 8 31808
  ptv 18 9 31809
  ptv 18 15 31815
  ptv 18 16 31816
  ptv 18 24 31824
  ptv 18 10 31810
  ptv 18 17 31817
  ptv 19 7 31907
  ptv 19 8 31908
  ptv 19 9 31909
  ptv 19 15 31915
  ptv 19 16 31916
  ptv 19 24 31924
  ptv 19 10 31910
  ptv 19 17 31917
  ptv 166 7 46607
  ptv 166 8 46608
  ptv 166 9 46609
  ptv 166 15 46615
  ptv 166 16 46616
  ptv 166 24 46624
  ptv 166 10 46610
  ptv 166 17 46617
  ptv 21 7 32107
  ptv 21 8 32108
  ptv 21 9 32109
  ptv 21 15 32115
  ptv 21 16 32116
  ptv 21 24 32124
  ptv 21 10 32110
  ptv 21 17 32117
  dep 7 3 1
  dep 7 524 1
  dep 7 527 1
  dep 6 3 1
  dep 6 524 1
  dep 6 527 1
  dep 19 3 1
  dep 19 524 1
  dep 19 527 1

# 206: input register block: every connected output a start point; DFFIN (observable 524) behind 28 captures 369
atomtype 206 in 369 7 out 9 524 bur 28
  arc ib 369 28 u 0 = 13301 3301
  arc ib 7 28 u 0 = 13302 3302
  ptv 28 7 32807
  ptv 28 8 32808
  ptv 28 9 32809
  ptv 28 15 32815
  ptv 28 16 32816
  ptv 28 24 32824
  ptv 28 10 32810
  ptv 28 17 32817
  dep 369 9 1
  dep 369 524 1
  dep 7 9 1
  dep 7 524 1

# 211: output register block: data outs 3.0 and 3.1 behind 22 and 23 fed by 524.0 and 524.1 behind 18 and 19; 3.2 and 3.3 from 563 and the registers behind 167 and 168
atomtype 211 in 7 19 563 out 3 524 bur 22 18 23 19 167 168
  arc ib 7 22 u 0 = 13401 3401
  arc ib 7 18 u 0 = 13402 3402
  arc bb 18 22 u 0 = 13403 3403
  arc ib 19 18 u 0 = 13404 3404
  arc ib 7 23 u 0 = 13405 3405
  arc ib 7 19 u 0 = 13406 3406
  arc bb 19 23 u 0 = 13407 3407
  arc ib 19 19 u 0 = 13408 3408
  arc io 563 3 u 0 = 13409 3409
  arc ib 7 167 u 0 = 13410 3410
  arc ib 19 167 u 0 = 13411 3411
  arc bo 167 3 u 0 = 13412 3412
  arc ib 7 168 u 0 = 13413 3413
  arc ib 19 168 u 0 = 13414 3414
  arc bo 168 3 u 0 = 13415 3415
  ptv 22 7 32207
  ptv 22 8 32208
  ptv 22 9 32209
  ptv 22 15 32215
  ptv 22 16 32216
  ptv 22 24 32224
  ptv 22 10 32210
  ptv 22 17 32217
  ptv 18 7 31807
  ptv 18 8 31808
  ptv 18 9 31809
  ptv 18 15 31815
  ptv 18 16 31816
  ptv 18 24 31824
  ptv 18 10 31810
  ptv 18 17 31817
  ptv 23 7 32307
  ptv 23 8 32308
  ptv 23 9 32309
  ptv 23 15 32315
  ptv 23 16 32316
  ptv 23 24 32324
  ptv 23 10 32310
  ptv 23 17 32317
  ptv 19 7 31907
  ptv 19 8 31908
  ptv 19 9 31909
  ptv 19 15 31915
  ptv 19 16 31916
  ptv 19 24 31924
  ptv 19 10 31910
  ptv 19 17 31917
  ptv 167 7 46707
  ptv 167 8 46708
  ptv 167 9 46709
  ptv 167 15 46715
  ptv 167 16 46716
  ptv 167 24 46724
  ptv 167 10 46710
  ptv 167 17 46717
  ptv 168 7 46807
  ptv 168 8 46808
  ptv 168 9 46809
  ptv 168 15 46815
  ptv 168 16 46816
  ptv 168 24 46824
  ptv 168 10 46810
  ptv 168 17 46817
  dep 7 3 1
  dep 7 524 1
  dep 19 3 1
  dep 19 524 1
  dep 563 3 1
  dep 563 524 1

# 215: output alignment: registers 524, 527, 4280 and 568 behind 18, 19, 20 and 166 into the data out 3, or input 19 directly
atomtype 215 in 7 6 19 out 3 524 527 4280 568 bur 18 19 20 166
  arc ib 7 18 u 0 = 13501 3501
  arc ib 6 18 u 0 = 13502 3502
  arc ib 19 18 u 0 = 13503 3503
  arc bo 18 3 u 0 = 13504 3504
  arc ib 7 19 u 0 = 13505 3505
  arc ib 6 19 u 0 = 13506 3506
  arc bo 19 3 u 0 = 13507 3507
  arc ib 7 20 u 0 = 13508 3508
  arc ib 6 20 u 0 = 13509 3509
  arc bo 20 3 u 0 = 13510 3510
  arc ib 7 166 u 0 = 13511 3511
  arc ib 6 166 u 0 = 13512 3512
  arc ib 19 166 u 0 = 13513 3513
  arc bo 166 3 u 0 = 13514 3514
  arc io 19 3 u 0 = 13515 3515
  ptv 18 7 31807
  ptv 18 8 31808
  ptv 18 9 31809
  ptv 18 15 31815
  ptv 18 16 31816
  ptv 18 24 31824
  ptv 18 10 31810
  ptv 18 17 31817
  ptv 19 7 31907
  ptv 19 8 31908
  ptv 19 9 31909
  ptv 19 15 31915
  ptv 19 16 31916
  ptv 19 24 31924
  ptv 19 10 31910
  ptv 19 17 31917
  ptv 20 7 32007
  ptv 20 8 32008
  ptv 20 9 32009
  ptv 20 15 32015
  ptv 20 16 32016
  ptv 20 24 32024
  ptv 20 10 32010
  ptv 20 17 32017
  ptv 166 7 46607
  ptv 166 8 46608
  ptv 166 9 46609
  ptv 166 15 46615
  ptv 166 16 46616
  ptv 166 24 46624
  ptv 166 10 46610
  ptv 166 17 46617
  dep 7 3 1
  dep 7 524 1
  dep 7 527 1
  dep 7 4280 1
  dep 7 568 1
  dep 6 3 1
  dep 6 524 1
  dep 6 527 1
  dep 6 4280 1
  dep 6 568 1
  dep 19 3 1
  dep 19 524 1
  dep 19 527 1
  dep 19 4280 1
  dep 19 568 1

# 217: in/out register block: data outs 3 behind 21 clocked by 3204; observable registers 4560-4563 behind 17, 4565 behind 148, 4564 behind 147
atomtype 217 in 3204 3200 19 32 44 out 3 4560 4561 4562 4563 4564 4565 bur 21 17 147 148
  arc ib 3204 21 u 0 = 13601 3601
  arc bo 21 3 u 0 = 13602 3602
  arc ib 3200 17 u 0 = 13603 3603
  arc ib 19 17 u 0 = 13604 3604
  arc ib 3200 148 u 0 = 13605 3605
  arc ib 32 148 u 0 = 13606 3606
  arc ib 3204 147 u 0 = 13607 3607
  arc ib 44 147 u 0 = 13608 3608
  arc io 3204 3 u 0 = 13609 3609
  ptv 21 7 32107
  ptv 21 8 32108
  ptv 21 9 32109
  ptv 21 15 32115
  ptv 21 16 32116
  ptv 21 24 32124
  ptv 21 10 32110
  ptv 21 17 32117
  ptv 17 7 31707
  ptv 17 8 31708
  ptv 17 9 31709
  ptv 17 15 31715
  ptv 17 16 31716
  ptv 17 24 31724
  ptv 17 10 31710
  ptv 17 17 31717
  ptv 147 7 44707
  ptv 147 8 44708
  ptv 147 9 44709
  ptv 147 15 44715
  ptv 147 16 44716
  ptv 147 24 44724
  ptv 147 10 44710
  ptv 147 17 44717
  ptv 148 7 44807
  ptv 148 8 44808
  ptv 148 9 44809
  ptv 148 15 44815
  ptv 148 16 44816
  ptv 148 24 44824
  ptv 148 10 44810
  ptv 148 17 44817
  dep 3204 3 1
  dep 3204 4560 1
  dep 3204 4561 1
  dep 3204 4562 1
  dep 3204 4563 1
  dep 3204 4564 1
  dep 3204 4565 1
  dep 3200 3 1
  dep 3200 4560 1
  dep 3200 4561 1
  dep 3200 4562 1
  dep 3200 4563 1
  dep 3200 4564 1
  dep 3200 4565 1
  dep 19 3 1
  dep 19 4560 1
  dep 19 4561 1
  dep 19 4562 1
  dep 19 4563 1
  dep 19 4564 1
  dep 19 4565 1
  dep 32 3 1
  dep 32 4560 1
  dep 32 4561 1
  dep 32 4562 1
  dep 32 4563 1
  dep 32 4564 1
  dep 32 4565 1
  dep 44 3 1
  dep 44 4560 1
  dep 44 4561 1
  dep 44 4562 1
  dep 44 4563 1
  dep 44 4564 1
  dep 44 4565 1

# 216: output 4559 from registers 4567 and 4568 (behind 150 and 151) or from input 44; output 4557 from registers 4570 and 4571 (behind 19 and 20)
atomtype 216 in 44 3204 3209 out 4559 4557 4566 4567 4568 4569 4570 4571 bur 149 150 151 18 19 20
  arc ib 44 149 u 0 = 13701 3701
  arc ib 3204 149 u 0 = 13702 3702
  arc ib 3204 150 u 0 = 13703 3703
  arc ib 3204 151 u 0 = 13704 3704
  arc bo 150 4559 u 0 = 13705 3705
  arc bo 151 4559 u 0 = 13706 3706
  arc io 44 4559 u 0 = 13707 3707
  arc ib 3209 18 u 0 = 13708 3708
  arc ib 3204 18 u 0 = 13709 3709
  arc ib 3204 19 u 0 = 13710 3710
  arc ib 3204 20 u 0 = 13711 3711
  arc bo 19 4557 u 0 = 13712 3712
  arc bo 20 4557 u 0 = 13713 3713
  ptv 149 7 44907
  ptv 149 8 44908
  ptv 149 9 44909
  ptv 149 15 44915
  ptv 149 16 44916
  ptv 149 24 44924
  ptv 149 10 44910
  ptv 149 17 44917
  ptv 150 7 45007
  ptv 150 8 45008
  ptv 150 9 45009
  ptv 150 15 45015
  ptv 150 16 45016
  ptv 150 24 45024
  ptv 150 10 45010
  ptv 150 17 45017
  ptv 151 7 45107
  ptv 151 8 45108
  ptv 151 9 45109
  ptv 151 15 45115
  ptv 151 16 45116
  ptv 151 24 45124
  ptv 151 10 45110
  ptv 151 17 45117
  ptv 18 7 31807
  ptv 18 8 31808
  ptv 18 9 31809
  ptv 18 15 31815
  ptv 18 16 31816
  ptv 18 24 31824
  ptv 18 10 31810
  ptv 18 17 31817
  ptv 19 7 31907
  ptv 19 8 31908
  ptv 19 9 31909
  ptv 19 15 31915
  ptv 19 16 31916
  ptv 19 24 31924
  ptv 19 10 31910
  ptv 19 17 31917
  ptv 20 7 32007
  ptv 20 8 32008
  ptv 20 9 32009
  ptv 20 15 32015
  ptv 20 16 32016
  ptv 20 24 32024
  ptv 20 10 32010
  ptv 20 17 32017
  dep 44 4559 1
  dep 44 4557 1
  dep 44 4566 1
  dep 44 4567 1
  dep 44 4568 1
  dep 44 4569 1
  dep 44 4570 1
  dep 44 4571 1
  dep 3204 4559 1
  dep 3204 4557 1
  dep 3204 4566 1
  dep 3204 4567 1
  dep 3204 4568 1
  dep 3204 4569 1
  dep 3204 4570 1
  dep 3204 4571 1
  dep 3209 4559 1
  dep 3209 4557 1
  dep 3209 4566 1
  dep 3209 4567 1
  dep 3209 4568 1
  dep 3209 4569 1
  dep 3209 4570 1
  dep 3209 4571 1

# 192: DSP block: data inputs with input registers (observable outputs 140-4549, buried 240-252),
# the systolic registers 4546, 4548 and 4541 behind 253, 254 and 255, output registers behind 21,
# clock-enable registers behind 160. Arcs from 4001 in the order of the lines.
atomtype 192 in 406 407 3041 408 409 3043 3046 3196 3045 3195 3194 3197 242 2 541 7 6 8 out 363 364 223 0 800 566 140 141 142 143 4539 4540 4541 4542 4543 4544 4545 4546 4547 4548 4549 bur 21 28 160 240 241 242 243 244 246 247 248 249 250 251 252 253 254 255
  arc ib 406 240 u 0 = 14001 4001
  arc ib 407 241 u 0 = 14002 4002
  arc ib 3041 242 u 0 = 14003 4003
  arc ib 408 243 u 0 = 14004 4004
  arc ib 409 244 u 0 = 14005 4005
  arc ib 3043 246 u 0 = 14006 4006
  arc ib 3046 247 u 0 = 14007 4007
  arc ib 3196 248 u 0 = 14008 4008
  arc ib 3045 249 u 0 = 14009 4009
  arc ib 3195 250 u 0 = 14010 4010
  arc ib 3194 251 u 0 = 14011 4011
  arc ib 3197 252 u 0 = 14012 4012
  arc ib 242 241 u 0 = 14013 4013
  arc ib 541 255 u 0 = 14014 4014
  arc ib 7 21 u 0 = 14015 4015
  arc ib 6 21 u 0 = 14016 4016
  arc ib 7 160 u 0 = 14017 4017
  arc ib 6 160 u 0 = 14018 4018
  arc ib 7 240 u 0 = 14019 4019
  arc ib 6 240 u 0 = 14020 4020
  arc ib 7 241 u 0 = 14021 4021
  arc ib 6 241 u 0 = 14022 4022
  arc ib 7 242 u 0 = 14023 4023
  arc ib 6 242 u 0 = 14024 4024
  arc ib 7 243 u 0 = 14025 4025
  arc ib 6 243 u 0 = 14026 4026
  arc ib 7 244 u 0 = 14027 4027
  arc ib 6 244 u 0 = 14028 4028
  arc ib 7 246 u 0 = 14029 4029
  arc ib 6 246 u 0 = 14030 4030
  arc ib 7 247 u 0 = 14031 4031
  arc ib 6 247 u 0 = 14032 4032
  arc ib 7 248 u 0 = 14033 4033
  arc ib 6 248 u 0 = 14034 4034
  arc ib 7 249 u 0 = 14035 4035
  arc ib 6 249 u 0 = 14036 4036
  arc ib 7 250 u 0 = 14037 4037
  arc ib 6 250 u 0 = 14038 4038
  arc ib 7 251 u 0 = 14039 4039
  arc ib 6 251 u 0 = 14040 4040
  arc ib 7 252 u 0 = 14041 4041
  arc ib 6 252 u 0 = 14042 4042
  arc ib 7 253 u 0 = 14043 4043
  arc ib 6 253 u 0 = 14044 4044
  arc ib 7 254 u 0 = 14045 4045
  arc ib 6 254 u 0 = 14046 4046
  arc ib 7 255 u 0 = 14047 4047
  arc ib 6 255 u 0 = 14048 4048
  arc ib 8 160 u 0 = 14049 4049
  arc ib 406 21 u 0 = 14050 4050
  arc io 406 363 u 0 = 14051 4051
  arc io 406 364 u 0 = 14052 4052
  arc io 406 223 u 0 = 14053 4053
  arc io 406 0 u 0 = 14054 4054
  arc io 406 800 u 0 = 14055 4055
  arc io 406 566 u 0 = 14056 4056
  arc ib 407 21 u 0 = 14057 4057
  arc io 407 363 u 0 = 14058 4058
  arc io 407 364 u 0 = 14059 4059
  arc io 407 223 u 0 = 14060 4060
  arc io 407 0 u 0 = 14061 4061
  arc io 407 800 u 0 = 14062 4062
  arc io 407 566 u 0 = 14063 4063
  arc ib 3041 21 u 0 = 14064 4064
  arc io 3041 363 u 0 = 14065 4065
  arc io 3041 364 u 0 = 14066 4066
  arc io 3041 223 u 0 = 14067 4067
  arc io 3041 0 u 0 = 14068 4068
  arc io 3041 800 u 0 = 14069 4069
  arc io 3041 566 u 0 = 14070 4070
  arc ib 408 21 u 0 = 14071 4071
  arc io 408 363 u 0 = 14072 4072
  arc io 408 364 u 0 = 14073 4073
  arc io 408 223 u 0 = 14074 4074
  arc io 408 0 u 0 = 14075 4075
  arc io 408 800 u 0 = 14076 4076
  arc io 408 566 u 0 = 14077 4077
  arc ib 409 21 u 0 = 14078 4078
  arc io 409 363 u 0 = 14079 4079
  arc io 409 364 u 0 = 14080 4080
  arc io 409 223 u 0 = 14081 4081
  arc io 409 0 u 0 = 14082 4082
  arc io 409 800 u 0 = 14083 4083
  arc io 409 566 u 0 = 14084 4084
  arc ib 3043 21 u 0 = 14085 4085
  arc io 3043 363 u 0 = 14086 4086
  arc io 3043 364 u 0 = 14087 4087
  arc io 3043 223 u 0 = 14088 4088
  arc io 3043 0 u 0 = 14089 4089
  arc io 3043 800 u 0 = 14090 4090
  arc io 3043 566 u 0 = 14091 4091
  arc ib 3046 21 u 0 = 14092 4092
  arc io 3046 363 u 0 = 14093 4093
  arc io 3046 364 u 0 = 14094 4094
  arc io 3046 223 u 0 = 14095 4095
  arc io 3046 0 u 0 = 14096 4096
  arc io 3046 800 u 0 = 14097 4097
  arc io 3046 566 u 0 = 14098 4098
  arc ib 3196 21 u 0 = 14099 4099
  arc io 3196 363 u 0 = 14100 4100
  arc io 3196 364 u 0 = 14101 4101
  arc io 3196 223 u 0 = 14102 4102
  arc io 3196 0 u 0 = 14103 4103
  arc io 3196 800 u 0 = 14104 4104
  arc io 3196 566 u 0 = 14105 4105
  arc ib 3045 21 u 0 = 14106 4106
  arc io 3045 363 u 0 = 14107 4107
  arc io 3045 364 u 0 = 14108 4108
  arc io 3045 223 u 0 = 14109 4109
  arc io 3045 0 u 0 = 14110 4110
  arc io 3045 800 u 0 = 14111 4111
  arc io 3045 566 u 0 = 14112 4112
  arc ib 3195 21 u 0 = 14113 4113
  arc io 3195 363 u 0 = 14114 4114
  arc io 3195 364 u 0 = 14115 4115
  arc io 3195 223 u 0 = 14116 4116
  arc io 3195 0 u 0 = 14117 4117
  arc io 3195 800 u 0 = 14118 4118
  arc io 3195 566 u 0 = 14119 4119
  arc ib 3194 21 u 0 = 14120 4120
  arc io 3194 363 u 0 = 14121 4121
  arc io 3194 364 u 0 = 14122 4122
  arc io 3194 223 u 0 = 14123 4123
  arc io 3194 0 u 0 = 14124 4124
  arc io 3194 800 u 0 = 14125 4125
  arc io 3194 566 u 0 = 14126 4126
  arc ib 3197 21 u 0 = 14127 4127
  arc io 3197 363 u 0 = 14128 4128
  arc io 3197 364 u 0 = 14129 4129
  arc io 3197 223 u 0 = 14130 4130
  arc io 3197 0 u 0 = 14131 4131
  arc io 3197 800 u 0 = 14132 4132
  arc io 3197 566 u 0 = 14133 4133
  arc ib 242 21 u 0 = 14134 4134
  arc io 242 363 u 0 = 14135 4135
  arc io 242 364 u 0 = 14136 4136
  arc io 242 223 u 0 = 14137 4137
  arc io 242 0 u 0 = 14138 4138
  arc io 242 800 u 0 = 14139 4139
  arc io 242 566 u 0 = 14140 4140
  arc ib 2 21 u 0 = 14141 4141
  arc io 2 363 u 0 = 14142 4142
  arc io 2 364 u 0 = 14143 4143
  arc io 2 223 u 0 = 14144 4144
  arc io 2 0 u 0 = 14145 4145
  arc io 2 800 u 0 = 14146 4146
  arc io 2 566 u 0 = 14147 4147
  arc ib 541 21 u 0 = 14148 4148
  arc io 541 363 u 0 = 14149 4149
  arc io 541 364 u 0 = 14150 4150
  arc io 541 223 u 0 = 14151 4151
  arc io 541 0 u 0 = 14152 4152
  arc io 541 800 u 0 = 14153 4153
  arc io 541 566 u 0 = 14154 4154
  arc bb 240 21 u 0 = 14155 4155
  arc bo 240 363 u 0 = 14156 4156
  arc bo 240 364 u 0 = 14157 4157
  arc bo 240 223 u 0 = 14158 4158
  arc bo 240 0 u 0 = 14159 4159
  arc bo 240 800 u 0 = 14160 4160
  arc bo 240 566 u 0 = 14161 4161
  arc bb 241 21 u 0 = 14162 4162
  arc bo 241 363 u 0 = 14163 4163
  arc bo 241 364 u 0 = 14164 4164
  arc bo 241 223 u 0 = 14165 4165
  arc bo 241 0 u 0 = 14166 4166
  arc bo 241 800 u 0 = 14167 4167
  arc bo 241 566 u 0 = 14168 4168
  arc bb 242 21 u 0 = 14169 4169
  arc bo 242 363 u 0 = 14170 4170
  arc bo 242 364 u 0 = 14171 4171
  arc bo 242 223 u 0 = 14172 4172
  arc bo 242 0 u 0 = 14173 4173
  arc bo 242 800 u 0 = 14174 4174
  arc bo 242 566 u 0 = 14175 4175
  arc bb 243 21 u 0 = 14176 4176
  arc bo 243 363 u 0 = 14177 4177
  arc bo 243 364 u 0 = 14178 4178
  arc bo 243 223 u 0 = 14179 4179
  arc bo 243 0 u 0 = 14180 4180
  arc bo 243 800 u 0 = 14181 4181
  arc bo 243 566 u 0 = 14182 4182
  arc bb 244 21 u 0 = 14183 4183
  arc bo 244 363 u 0 = 14184 4184
  arc bo 244 364 u 0 = 14185 4185
  arc bo 244 223 u 0 = 14186 4186
  arc bo 244 0 u 0 = 14187 4187
  arc bo 244 800 u 0 = 14188 4188
  arc bo 244 566 u 0 = 14189 4189
  arc bb 246 21 u 0 = 14190 4190
  arc bo 246 363 u 0 = 14191 4191
  arc bo 246 364 u 0 = 14192 4192
  arc bo 246 223 u 0 = 14193 4193
  arc bo 246 0 u 0 = 14194 4194
  arc bo 246 800 u 0 = 14195 4195
  arc bo 246 566 u 0 = 14196 4196
  arc bb 247 21 u 0 = 14197 4197
  arc bo 247 363 u 0 = 14198 4198
  arc bo 247 364 u 0 = 14199 4199
  arc bo 247 223 u 0 = 14200 4200
  arc bo 247 0 u 0 = 14201 4201
  arc bo 247 800 u 0 = 14202 4202
  arc bo 247 566 u 0 = 14203 4203
  arc bb 248 21 u 0 = 14204 4204
  arc bo 248 363 u 0 = 14205 4205
  arc bo 248 364 u 0 = 14206 4206
  arc bo 248 223 u 0 = 14207 4207
  arc bo 248 0 u 0 = 14208 4208
  arc bo 248 800 u 0 = 14209 4209
  arc bo 248 566 u 0 = 14210 4210
  arc bb 249 21 u 0 = 14211 4211
  arc bo 249 363 u 0 = 14212 4212
  arc bo 249 364 u 0 = 14213 4213
  arc bo 249 223 u 0 = 14214 4214
  arc bo 249 0 u 0 = 14215 4215
  arc bo 249 800 u 0 = 14216 4216
  arc bo 249 566 u 0 = 14217 4217
  arc bb 250 21 u 0 = 14218 4218
  arc bo 250 363 u 0 = 14219 4219
  arc bo 250 364 u 0 = 14220 4220
  arc bo 250 223 u 0 = 14221 4221
  arc bo 250 0 u 0 = 14222 4222
  arc bo 250 800 u 0 = 14223 4223
  arc bo 250 566 u 0 = 14224 4224
  arc bb 251 21 u 0 = 14225 4225
  arc bo 251 363 u 0 = 14226 4226
  arc bo 251 364 u 0 = 14227 4227
  arc bo 251 223 u 0 = 14228 4228
  arc bo 251 0 u 0 = 14229 4229
  arc bo 251 800 u 0 = 14230 4230
  arc bo 251 566 u 0 = 14231 4231
  arc bb 252 21 u 0 = 14232 4232
  arc bo 252 363 u 0 = 14233 4233
  arc bo 252 364 u 0 = 14234 4234
  arc bo 252 223 u 0 = 14235 4235
  arc bo 252 0 u 0 = 14236 4236
  arc bo 252 800 u 0 = 14237 4237
  arc bo 252 566 u 0 = 14238 4238
  arc bb 253 21 u 0 = 14239 4239
  arc bo 253 363 u 0 = 14240 4240
  arc bo 253 364 u 0 = 14241 4241
  arc bo 253 223 u 0 = 14242 4242
  arc bo 253 0 u 0 = 14243 4243
  arc bo 253 800 u 0 = 14244 4244
  arc bo 253 566 u 0 = 14245 4245
  arc bb 254 21 u 0 = 14246 4246
  arc bo 254 363 u 0 = 14247 4247
  arc bo 254 364 u 0 = 14248 4248
  arc bo 254 223 u 0 = 14249 4249
  arc bo 254 0 u 0 = 14250 4250
  arc bo 254 800 u 0 = 14251 4251
  arc bo 254 566 u 0 = 14252 4252
  arc bb 255 21 u 0 = 14253 4253
  arc bo 255 363 u 0 = 14254 4254
  arc bo 255 364 u 0 = 14255 4255
  arc bo 255 223 u 0 = 14256 4256
  arc bo 255 0 u 0 = 14257 4257
  arc bo 255 800 u 0 = 14258 4258
  arc bo 255 566 u 0 = 14259 4259
  arc bb 240 253 u 0 = 14260 4260
  arc bb 246 253 u 0 = 14261 4261
  arc bb 241 254 u 0 = 14262 4262
  arc ib 406 253 u 0 = 14263 4263
  arc ib 3043 253 u 0 = 14264 4264
  arc ib 407 254 u 0 = 14265 4265
  arc ib 242 254 u 0 = 14266 4266
  arc ib 541 255 u 0 = 14267 4267
  arc bo 21 363 u 0 = 14268 4268
  arc bo 21 364 u 0 = 14269 4269
  arc bo 21 223 u 0 = 14270 4270
  arc bo 21 0 u 0 = 14271 4271
  arc bo 21 800 u 0 = 14272 4272
  arc bo 21 566 u 0 = 14273 4273
  ptv 28 7 32807
  ptv 28 8 32808
  ptv 28 9 32809
  ptv 28 15 32815
  ptv 28 16 32816
  ptv 28 24 32824
  ptv 28 10 32810
  ptv 28 17 32817
  ptv 160 7 46007
  ptv 160 8 46008
  ptv 160 9 46009
  ptv 160 15 46015
  ptv 160 16 46016
  ptv 160 24 46024
  ptv 160 10 46010
  ptv 160 17 46017
  dep 406 363 1
  dep 406 364 1
  dep 406 223 1
  dep 406 0 1
  dep 406 800 1
  dep 406 566 1
  dep 406 140 1
  dep 406 141 1
  dep 406 142 1
  dep 406 143 1
  dep 406 4539 1
  dep 406 4540 1
  dep 406 4541 1
  dep 406 4542 1
  dep 406 4543 1
  dep 406 4544 1
  dep 406 4545 1
  dep 406 4546 1
  dep 406 4547 1
  dep 406 4548 1
  dep 406 4549 1
  dep 407 363 1
  dep 407 364 1
  dep 407 223 1
  dep 407 0 1
  dep 407 800 1
  dep 407 566 1
  dep 407 140 1
  dep 407 141 1
  dep 407 142 1
  dep 407 143 1
  dep 407 4539 1
  dep 407 4540 1
  dep 407 4541 1
  dep 407 4542 1
  dep 407 4543 1
  dep 407 4544 1
  dep 407 4545 1
  dep 407 4546 1
  dep 407 4547 1
  dep 407 4548 1
  dep 407 4549 1
  dep 3041 363 1
  dep 3041 364 1
  dep 3041 223 1
  dep 3041 0 1
  dep 3041 800 1
  dep 3041 566 1
  dep 3041 140 1
  dep 3041 141 1
  dep 3041 142 1
  dep 3041 143 1
  dep 3041 4539 1
  dep 3041 4540 1
  dep 3041 4541 1
  dep 3041 4542 1
  dep 3041 4543 1
  dep 3041 4544 1
  dep 3041 4545 1
  dep 3041 4546 1
  dep 3041 4547 1
  dep 3041 4548 1
  dep 3041 4549 1
  dep 408 363 1
  dep 408 364 1
  dep 408 223 1
  dep 408 0 1
  dep 408 800 1
  dep 408 566 1
  dep 408 140 1
  dep 408 141 1
  dep 408 142 1
  dep 408 143 1
  dep 408 4539 1
  dep 408 4540 1
  dep 408 4541 1
  dep 408 4542 1
  dep 408 4543 1
  dep 408 4544 1
  dep 408 4545 1
  dep 408 4546 1
  dep 408 4547 1
  dep 408 4548 1
  dep 408 4549 1
  dep 409 363 1
  dep 409 364 1
  dep 409 223 1
  dep 409 0 1
  dep 409 800 1
  dep 409 566 1
  dep 409 140 1
  dep 409 141 1
  dep 409 142 1
  dep 409 143 1
  dep 409 4539 1
  dep 409 4540 1
  dep 409 4541 1
  dep 409 4542 1
  dep 409 4543 1
  dep 409 4544 1
  dep 409 4545 1
  dep 409 4546 1
  dep 409 4547 1
  dep 409 4548 1
  dep 409 4549 1
  dep 3043 363 1
  dep 3043 364 1
  dep 3043 223 1
  dep 3043 0 1
  dep 3043 800 1
  dep 3043 566 1
  dep 3043 140 1
  dep 3043 141 1
  dep 3043 142 1
  dep 3043 143 1
  dep 3043 4539 1
  dep 3043 4540 1
  dep 3043 4541 1
  dep 3043 4542 1
  dep 3043 4543 1
  dep 3043 4544 1
  dep 3043 4545 1
  dep 3043 4546 1
  dep 3043 4547 1
  dep 3043 4548 1
  dep 3043 4549 1
  dep 3046 363 1
  dep 3046 364 1
  dep 3046 223 1
  dep 3046 0 1
  dep 3046 800 1
  dep 3046 566 1
  dep 3046 140 1
  dep 3046 141 1
  dep 3046 142 1
  dep 3046 143 1
  dep 3046 4539 1
  dep 3046 4540 1
  dep 3046 4541 1
  dep 3046 4542 1
  dep 3046 4543 1
  dep 3046 4544 1
  dep 3046 4545 1
  dep 3046 4546 1
  dep 3046 4547 1
  dep 3046 4548 1
  dep 3046 4549 1
  dep 3196 363 1
  dep 3196 364 1
  dep 3196 223 1
  dep 3196 0 1
  dep 3196 800 1
  dep 3196 566 1
  dep 3196 140 1
  dep 3196 141 1
  dep 3196 142 1
  dep 3196 143 1
  dep 3196 4539 1
  dep 3196 4540 1
  dep 3196 4541 1
  dep 3196 4542 1
  dep 3196 4543 1
  dep 3196 4544 1
  dep 3196 4545 1
  dep 3196 4546 1
  dep 3196 4547 1
  dep 3196 4548 1
  dep 3196 4549 1
  dep 3045 363 1
  dep 3045 364 1
  dep 3045 223 1
  dep 3045 0 1
  dep 3045 800 1
  dep 3045 566 1
  dep 3045 140 1
  dep 3045 141 1
  dep 3045 142 1
  dep 3045 143 1
  dep 3045 4539 1
  dep 3045 4540 1
  dep 3045 4541 1
  dep 3045 4542 1
  dep 3045 4543 1
  dep 3045 4544 1
  dep 3045 4545 1
  dep 3045 4546 1
  dep 3045 4547 1
  dep 3045 4548 1
  dep 3045 4549 1
  dep 3195 363 1
  dep 3195 364 1
  dep 3195 223 1
  dep 3195 0 1
  dep 3195 800 1
  dep 3195 566 1
  dep 3195 140 1
  dep 3195 141 1
  dep 3195 142 1
  dep 3195 143 1
  dep 3195 4539 1
  dep 3195 4540 1
  dep 3195 4541 1
  dep 3195 4542 1
  dep 3195 4543 1
  dep 3195 4544 1
  dep 3195 4545 1
  dep 3195 4546 1
  dep 3195 4547 1
  dep 3195 4548 1
  dep 3195 4549 1
  dep 3194 363 1
  dep 3194 364 1
  dep 3194 223 1
  dep 3194 0 1
  dep 3194 800 1
  dep 3194 566 1
  dep 3194 140 1
  dep 3194 141 1
  dep 3194 142 1
  dep 3194 143 1
  dep 3194 4539 1
  dep 3194 4540 1
  dep 3194 4541 1
  dep 3194 4542 1
  dep 3194 4543 1
  dep 3194 4544 1
  dep 3194 4545 1
  dep 3194 4546 1
  dep 3194 4547 1
  dep 3194 4548 1
  dep 3194 4549 1
  dep 3197 363 1
  dep 3197 364 1
  dep 3197 223 1
  dep 3197 0 1
  dep 3197 800 1
  dep 3197 566 1
  dep 3197 140 1
  dep 3197 141 1
  dep 3197 142 1
  dep 3197 143 1
  dep 3197 4539 1
  dep 3197 4540 1
  dep 3197 4541 1
  dep 3197 4542 1
  dep 3197 4543 1
  dep 3197 4544 1
  dep 3197 4545 1
  dep 3197 4546 1
  dep 3197 4547 1
  dep 3197 4548 1
  dep 3197 4549 1
  dep 242 363 1
  dep 242 364 1
  dep 242 223 1
  dep 242 0 1
  dep 242 800 1
  dep 242 566 1
  dep 242 140 1
  dep 242 141 1
  dep 242 142 1
  dep 242 143 1
  dep 242 4539 1
  dep 242 4540 1
  dep 242 4541 1
  dep 242 4542 1
  dep 242 4543 1
  dep 242 4544 1
  dep 242 4545 1
  dep 242 4546 1
  dep 242 4547 1
  dep 242 4548 1
  dep 242 4549 1
  dep 2 363 1
  dep 2 364 1
  dep 2 223 1
  dep 2 0 1
  dep 2 800 1
  dep 2 566 1
  dep 2 140 1
  dep 2 141 1
  dep 2 142 1
  dep 2 143 1
  dep 2 4539 1
  dep 2 4540 1
  dep 2 4541 1
  dep 2 4542 1
  dep 2 4543 1
  dep 2 4544 1
  dep 2 4545 1
  dep 2 4546 1
  dep 2 4547 1
  dep 2 4548 1
  dep 2 4549 1
  dep 541 363 1
  dep 541 364 1
  dep 541 223 1
  dep 541 0 1
  dep 541 800 1
  dep 541 566 1
  dep 541 140 1
  dep 541 141 1
  dep 541 142 1
  dep 541 143 1
  dep 541 4539 1
  dep 541 4540 1
  dep 541 4541 1
  dep 541 4542 1
  dep 541 4543 1
  dep 541 4544 1
  dep 541 4545 1
  dep 541 4546 1
  dep 541 4547 1
  dep 541 4548 1
  dep 541 4549 1
  dep 7 363 1
  dep 7 364 1
  dep 7 223 1
  dep 7 0 1
  dep 7 800 1
  dep 7 566 1
  dep 7 140 1
  dep 7 141 1
  dep 7 142 1
  dep 7 143 1
  dep 7 4539 1
  dep 7 4540 1
  dep 7 4541 1
  dep 7 4542 1
  dep 7 4543 1
  dep 7 4544 1
  dep 7 4545 1
  dep 7 4546 1
  dep 7 4547 1
  dep 7 4548 1
  dep 7 4549 1
  dep 6 363 1
  dep 6 364 1
  dep 6 223 1
  dep 6 0 1
  dep 6 800 1
  dep 6 566 1
  dep 6 140 1
  dep 6 141 1
  dep 6 142 1
  dep 6 143 1
  dep 6 4539 1
  dep 6 4540 1
  dep 6 4541 1
  dep 6 4542 1
  dep 6 4543 1
  dep 6 4544 1
  dep 6 4545 1
  dep 6 4546 1
  dep 6 4547 1
  dep 6 4548 1
  dep 6 4549 1
  dep 8 363 1
  dep 8 364 1
  dep 8 223 1
  dep 8 0 1
  dep 8 800 1
  dep 8 566 1
  dep 8 140 1
  dep 8 141 1
  dep 8 142 1
  dep 8 143 1
  dep 8 4539 1
  dep 8 4540 1
  dep 8 4541 1
  dep 8 4542 1
  dep 8 4543 1
  dep 8 4544 1
  dep 8 4545 1
  dep 8 4546 1
  dep 8 4547 1
  dep 8 4548 1
  dep 8 4549 1

# 205: DLL: 344, 522 and 13 start points; 521 from the clock; 346 a register behind 163; 251 a register or a start point
atomtype 205 in 7 out 13 251 344 346 521 522 bur 163
  arc io 7 521 u 0 = 15001 5001
  arc ib 7 163 u 0 = 15002 5002
  arc bo 163 346 u 0 = 15003 5003
  ptv 163 7 46307
  ptv 163 8 46308
  ptv 163 9 46309
  ptv 163 15 46315
  ptv 163 16 46316
  ptv 163 24 46324
  ptv 163 10 46310
  ptv 163 17 46317
  dep 7 13 1
  dep 7 251 1
  dep 7 344 1
  dep 7 346 1
  dep 7 521 1
  dep 7 522 1

# 208: DQS delay chain: 556 to the delayed DQS 260; the observable input register 524 behind 28 captures 269 on 74
atomtype 208 in 556 269 270 74 out 260 524 bur 28
  arc io 556 260 u 0 = 15004 5004
  arc ib 269 28 u 0 = 15005 5005
  arc ib 74 28 u 0 = 15006 5006
  ptv 28 7 32807
  ptv 28 8 32808
  ptv 28 9 32809
  ptv 28 15 32815
  ptv 28 16 32816
  ptv 28 24 32824
  ptv 28 10 32810
  ptv 28 17 32817
  dep 556 260 1
  dep 556 524 1
  dep 269 260 1
  dep 269 524 1
  dep 270 260 1
  dep 270 524 1
  dep 74 260 1
  dep 74 524 1

# 209: DQS enable: 525 from the register behind 164 and, on the falling edge, 526 behind 165; 560 into 164 or the observable 524 behind 28
atomtype 209 in 7 560 out 525 526 524 bur 164 165 28
  arc bo 164 525 u 0 = 15007 5007
  arc ib 7 164 u 0 = 15008 5008
  arc bo 165 525 u 0 = 15009 5009
  arc ib 7 165 u 0 = 15010 5010
  arc ib 560 28 u 0 = 15011 5011
  arc ib 7 28 u 0 = 15012 5012
  arc ib 560 164 u 0 = 15013 5013
  ptv 164 7 46407
  ptv 164 8 46408
  ptv 164 9 46409
  ptv 164 15 46415
  ptv 164 16 46416
  ptv 164 24 46424
  ptv 164 10 46410
  ptv 164 17 46417
  ptv 165 7 46507
  ptv 165 8 46508
  ptv 165 9 46509
  ptv 165 15 46515
  ptv 165 16 46516
  ptv 165 24 46524
  ptv 165 10 46510
  ptv 165 17 46517
  ptv 28 7 32807
  ptv 28 8 32808
  ptv 28 9 32809
  ptv 28 15 32815
  ptv 28 16 32816
  ptv 28 24 32824
  ptv 28 10 32810
  ptv 28 17 32817
  dep 7 525 1
  dep 7 526 1
  dep 7 524 1
  dep 560 525 1
  dep 560 526 1
  dep 560 524 1

# 207: DQS configuration: 542 a register behind 21 fed by 565 and by the register behind 28 (19, 8); data out 3 from it
atomtype 207 in 7 19 8 565 out 542 3 bur 21 28
  arc ib 7 21 u 0 = 15014 5014
  arc ib 565 21 u 0 = 15015 5015
  arc ib 7 28 u 0 = 15016 5016
  arc ib 19 28 u 0 = 15017 5017
  arc ib 8 28 u 0 = 15018 5018
  arc bb 28 21 u 0 = 15019 5019
  arc bo 21 3 u 0 = 15020 5020
  ptv 21 7 32107
  ptv 21 8 32108
  ptv 21 9 32109
  ptv 21 15 32115
  ptv 21 16 32116
  ptv 21 24 32124
  ptv 21 10 32110
  ptv 21 17 32117
  ptv 28 7 32807
  ptv 28 8 32808
  ptv 28 9 32809
  ptv 28 15 32815
  ptv 28 16 32816
  ptv 28 24 32824
  ptv 28 10 32810
  ptv 28 17 32817
  dep 7 542 1
  dep 7 3 1
  dep 19 542 1
  dep 19 3 1
  dep 8 542 1
  dep 8 3 1
  dep 565 542 1
  dep 565 3 1

# 212: IO configuration: 529 a register behind 21 fed by 565 and by the register behind 28 (19, 8); data out 3 from it
atomtype 212 in 7 19 8 565 out 529 3 bur 21 28
  arc ib 7 21 u 0 = 15021 5021
  arc ib 565 21 u 0 = 15022 5022
  arc ib 7 28 u 0 = 15023 5023
  arc ib 19 28 u 0 = 15024 5024
  arc ib 8 28 u 0 = 15025 5025
  arc bb 28 21 u 0 = 15026 5026
  arc bo 21 3 u 0 = 15027 5027
  ptv 21 7 32107
  ptv 21 8 32108
  ptv 21 9 32109
  ptv 21 15 32115
  ptv 21 16 32116
  ptv 21 24 32124
  ptv 21 10 32110
  ptv 21 17 32117
  ptv 28 7 32807
  ptv 28 8 32808
  ptv 28 9 32809
  ptv 28 15 32815
  ptv 28 16 32816
  ptv 28 24 32824
  ptv 28 10 32810
  ptv 28 17 32817
  dep 7 529 1
  dep 7 3 1
  dep 19 529 1
  dep 19 3 1
  dep 8 529 1
  dep 8 3 1
  dep 565 529 1
  dep 565 3 1

# 223: LVDS receiver: parallel outputs 3 behind registers 21 clocked by 33, or by the fast
# clock 227 (parameter 44); bit-slip register 118 (43.118) behind output 14; capture register
# 161 or 162 (43.6) from serial input 19 (or 225); outputs 13, 15, 244, 245, 246
atomtype 223 in 33 227 19 225 207 out 3 13 244 245 246 14 15 43 bur 21 118 161 162
  arc ib 33 21 u 0 = 15101 5101
  arc bo 21 3 u 0 = 15102 5102
  arc io 33 15 u 0 = 15103 5103
  arc ib 33 118 u 0 = 15104 5104
  arc ib 207 118 u 0 = 15105 5105
  arc bo 118 14 u 0 = 15106 5106
  arc ib 19 161 u 0 = 15107 5107
  arc ib 33 161 u 0 = 15108 5108
  arc ib 19 162 u 0 = 15109 5109
  arc ib 33 162 u 0 = 15110 5110
  arc ib 227 21 u 0 = 15111 5111
  arc io 227 15 u 0 = 15112 5112
  arc ib 227 161 u 0 = 15113 5113
  arc ib 227 162 u 0 = 15114 5114
  ptv 21 7 32107
  ptv 21 8 32108
  ptv 21 9 32109
  ptv 21 15 32115
  ptv 21 16 32116
  ptv 21 24 32124
  ptv 21 10 32110
  ptv 21 17 32117
  ptv 118 7 41807
  ptv 118 8 41808
  ptv 118 9 41809
  ptv 118 15 41815
  ptv 118 16 41816
  ptv 118 24 41824
  ptv 118 10 41810
  ptv 118 17 41817
  ptv 161 7 46107
  ptv 161 8 46108
  ptv 161 9 46109
  ptv 161 15 46115
  ptv 161 16 46116
  ptv 161 24 46124
  ptv 161 10 46110
  ptv 161 17 46117
  ptv 162 7 46207
  ptv 162 8 46208
  ptv 162 9 46209
  ptv 162 15 46215
  ptv 162 16 46216
  ptv 162 24 46224
  ptv 162 10 46210
  ptv 162 17 46217
  dep 33 3 1
  dep 227 3 1
  dep 33 43 1
  dep 227 43 1
  dep 207 43 1
  dep 19 43 1
  dep 225 43 1

# 224: LVDS transmitter: serial output 3 behind register 96 (or 21, or from clock 33 when the
# serializer is bypassed); input register 17 (43.17) clocked through 97 (ptv 97 7 its Tco; the
# positive-unate arc 97 -> 17 on the non-inverting transitions only); outputs 227 and 247; the
# model-arc build's output register 22
atomtype 224 in 33 19 out 3 227 247 43 bur 21 96 17 97 22
  arc io 33 3 u 0 = 15201 5201
  arc ib 33 21 u 0 = 15202 5202
  arc bo 21 3 u 0 = 15203 5203
  arc ib 33 96 u 0 = 15204 5204
  arc bo 96 3 u 0 = 15205 5205
  arc ib 33 97 u 0 = 15206 5206
  arc bb 97 17 u 0 max 15207 0 0 15207 min 5207 0 0 5207
  arc ib 19 17 u 0 = 15208 5208
  arc ib 33 22 u 0 = 15209 5209
  arc bo 22 3 u 0 = 15210 5210
  ptv 21 7 32107
  ptv 21 8 32108
  ptv 21 9 32109
  ptv 21 15 32115
  ptv 21 16 32116
  ptv 21 24 32124
  ptv 21 10 32110
  ptv 21 17 32117
  ptv 96 7 39607
  ptv 96 8 39608
  ptv 96 9 39609
  ptv 96 15 39615
  ptv 96 16 39616
  ptv 96 24 39624
  ptv 96 10 39610
  ptv 96 17 39617
  ptv 17 7 31707
  ptv 17 8 31708
  ptv 17 9 31709
  ptv 17 15 31715
  ptv 17 16 31716
  ptv 17 24 31724
  ptv 17 10 31710
  ptv 17 17 31717
  ptv 97 7 39707
  ptv 97 8 39708
  ptv 97 9 39709
  ptv 97 15 39715
  ptv 97 16 39716
  ptv 97 24 39724
  ptv 97 10 39710
  ptv 97 17 39717
  dep 33 3 1
  dep 33 43 1
  dep 19 43 1

# 220: clock-output pair block (the Virn handler): clock outputs 384 and 944 clock register 567
atomtype 220 in 364 out 384 944 567 bur 204
  arc ib 364 204 u 0 = 10701 701
  ptv 204 7 50407
  ptv 204 8 50408
  ptv 204 9 50409
  ptv 204 15 50415
  ptv 204 16 50416
  ptv 204 24 50424

# 219: generic source block: every connected output is a start point
atomtype 219 out 3 22 9
