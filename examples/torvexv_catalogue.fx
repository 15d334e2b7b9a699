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

# ---- IO cell, configuration, test and utility blocks

# 188: IO input buffer: pad input 10 to DB_BUFFER_OUT (114)
atomtype 188 in 10 out 114 kind ibuf
  arc io 10 114 u 0 = 12001 2001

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
