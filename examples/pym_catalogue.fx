# Device data of the PYM family (device-family values 31 and 32) for the shipped designs: one
# atom-type row per primitive a PYM netlist holds whose handling is built. Delays in picoseconds,
# maximum then minimum: an arc's maximum is 10000 plus its number and its minimum the number, so
# every value names its arc (the PYM family's own types 33, 38, 39 and 45 and the KDQ types 152
# and 153 are numbered from 7101 on; the rows the Kaldo handlers share keep the numbers of the
# Kaldo catalogue). ptv <buried> <id> are a register's timing values, 30000 + 100 * buried type
# + id (7 Tco, 8 Tsu, 9 Th, 15/16 minimum clock high/low, 24 minimum period, 10 and 17 the clear
# and preset paths). A dep line says which register outputs an input reaches. An atom's own
# timing model (its Liberty records and register parameters) is given per atom in the design
# (`tm pym`, `tm pym_model`, `tm pym_param`, `tm pym_arc`).

# 33: the PYM register: register 28 behind DB_REG_OUT (10)
atomtype 33 in 7 6 19 30 29 31 8 1 out 10 bur 28 kind reg
  arc ib 7 28 u 0 = 17301 7301
  arc ib 6 28 u 0 = 17302 7302
  arc ib 19 28 u 0 = 17303 7303
  arc ib 30 28 u 0 = 17304 7304
  arc ib 29 28 u 0 = 17305 7305
  arc ib 31 28 u 0 = 17306 7306
  arc ib 8 28 u 0 = 17307 7307
  arc ib 1 28 u 0 = 17308 7308
  arc bo 28 10 u 0 = 17309 7309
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

# 38: the PYM LUT cell: data inputs 12-18, 2 and 271 to its combinational output
atomtype 38 in 12 13 14 15 16 17 18 2 271 out 9 kind lcell
  arc io 12 9 u 0 = 17101 7101
  arc io 13 9 u 1 = 17102 7102
  arc io 14 9 u 0 = 17103 7103
  arc io 15 9 u 0 = 17104 7104
  arc io 16 9 u 0 = 17105 7105
  arc io 17 9 u 0 = 17106 7106
  arc io 18 9 u 0 = 17107 7107
  arc io 2 9 u 0 = 17108 7108
  arc io 271 9 u 0 = 17109 7109

# 39: the PYM generic combinational atom: inputs 12, 13, 14 to output 9
atomtype 39 in 12 13 14 out 9
  arc io 12 9 u 0 = 17201 7201
  arc io 13 9 u 1 = 17202 7202
  arc io 14 9 u 0 = 17203 7203

# 45: the single model register: register 201 behind 910, clocked by DB_IN_CLK (69)
atomtype 45 in 69 70 914 out 910 bur 201
  arc ib 69 201 u 0 = 17401 7401
  arc ib 70 201 u 0 = 17402 7402
  arc ib 914 201 u 0 = 17403 7403
  arc bo 201 910 u 0 = 17404 7404
  ptv 201 7 50107
  ptv 201 8 50108
  ptv 201 9 50109
  ptv 201 15 50115
  ptv 201 16 50116
  ptv 201 24 50124
  ptv 201 10 50110
  ptv 201 17 50117
  dep 69 910 1
  dep 70 910 1
  dep 914 910 1

# 29: the PYM group's DDIO input
atomtype 29 in 7 550 71 19 72 8 out 509 510 511 bur 158 159 28
  arc ib 7 158 u 0 = 16301 6301
  arc ib 71 158 u 0 = 16302 6302
  arc ib 19 158 u 0 = 16303 6303
  arc ib 72 158 u 0 = 16304 6304
  arc ib 8 158 u 0 = 16305 6305
  arc bo 158 510 u 0 = 16306 6306
  arc ib 7 159 u 0 = 16307 6307
  arc ib 71 159 u 0 = 16308 6308
  arc ib 72 159 u 0 = 16309 6309
  arc ib 8 159 u 0 = 16310 6310
  arc bo 159 509 u 0 = 16311 6311
  arc ib 7 28 u 0 = 16312 6312
  arc ib 550 28 u 0 = 16313 6313
  arc ib 71 28 u 0 = 16314 6314
  arc ib 19 28 u 0 = 16315 6315
  arc ib 72 28 u 0 = 16316 6316
  arc ib 8 28 u 0 = 16317 6317
  arc bb 28 159 u 0 = 16318 6318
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
  dep 7 510 1
  dep 71 510 1
  dep 19 510 1
  dep 72 510 1
  dep 8 510 1
  dep 7 509 1
  dep 71 509 1
  dep 72 509 1
  dep 8 509 1
  dep 7 511 1
  dep 550 511 1
  dep 71 511 1
  dep 19 511 1
  dep 72 511 1
  dep 8 511 1

# 30: the PYM group's DDIO output enable
atomtype 30 in 7 71 72 8 21 out 3 511 512 bur 159 158
  arc bo 159 3 u 0 = 16401 6401
  arc bo 158 3 u 0 = 16402 6402
  arc ib 7 159 u 0 = 16403 6403
  arc ib 71 159 u 0 = 16404 6404
  arc ib 72 159 u 0 = 16405 6405
  arc ib 8 159 u 0 = 16406 6406
  arc ib 7 158 u 0 = 16407 6407
  arc ib 71 158 u 0 = 16408 6408
  arc ib 21 158 u 0 = 16409 6409
  arc ib 72 158 u 0 = 16410 6410
  arc ib 8 158 u 0 = 16411 6411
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
  dep 7 511 1
  dep 71 511 1
  dep 72 511 1
  dep 8 511 1
  dep 7 512 1
  dep 71 512 1
  dep 21 512 1
  dep 72 512 1
  dep 8 512 1

# 31: the PYM group's DDIO output
atomtype 31 in 7 580 579 581 71 548 549 72 8 out 3 511 512 bur 159 158 207
  arc io 581 3 u 0 = 16201 6201
  arc io 7 3 u 0 = 16202 6202
  arc ib 580 159 u 0 = 16203 6203
  arc ib 7 159 u 0 = 16204 6204
  arc ib 71 159 u 0 = 16205 6205
  arc ib 548 159 u 0 = 16206 6206
  arc ib 72 159 u 0 = 16207 6207
  arc ib 8 159 u 0 = 16208 6208
  arc ib 579 158 u 0 = 16209 6209
  arc ib 7 158 u 0 = 16210 6210
  arc ib 71 158 u 0 = 16211 6211
  arc ib 549 158 u 0 = 16212 6212
  arc ib 72 158 u 0 = 16213 6213
  arc ib 8 158 u 0 = 16214 6214
  arc ib 579 207 u 0 = 16215 6215
  arc ib 7 207 u 0 = 16216 6216
  arc ib 71 207 u 0 = 16217 6217
  arc ib 72 207 u 0 = 16218 6218
  arc ib 8 207 u 0 = 16219 6219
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
  ptv 207 7 50707
  ptv 207 8 50708
  ptv 207 9 50709
  ptv 207 15 50715
  ptv 207 16 50716
  ptv 207 24 50724
  ptv 207 10 50710
  ptv 207 17 50717
  dep 580 511 1
  dep 7 511 1
  dep 71 511 1
  dep 548 511 1
  dep 72 511 1
  dep 8 511 1
  dep 579 512 1
  dep 7 512 1
  dep 71 512 1
  dep 549 512 1
  dep 72 512 1
  dep 8 512 1

# 34: the PYM group's input buffer
atomtype 34 in 10 out 114 kind ibuf
  arc io 10 114 u 0 = 15801 5801

# 35: the PYM group's output buffer
atomtype 35 in 21 9 out 114 115 kind obuf
  arc io 21 114 u 0 = 15901 5901
  arc io 9 114 u 0 = 15902 5902
  arc io 21 115 u 1 = 15903 5903
  arc io 9 115 u 1 = 15904 5904

# 36: the PYM group's IO pad
atomtype 36 in 117 out 116 kind pin

# 37: the PYM group's JTAG tap
atomtype 37 in 191 192 193 196 out 129 130 131 132 133 134 135 136 137 bur 196 197 198
  arc io 196 129 u 0 = 15401 5401
  arc io 191 130 u 0 = 15402 5402
  arc io 192 131 u 0 = 15403 5403
  arc io 193 132 u 0 = 15404 5404
  arc io 192 134 u 0 = 15405 5405
  arc io 192 135 u 0 = 15406 5406
  arc ib 192 196 u 0 = 15407 5407
  arc ib 192 197 u 0 = 15408 5408
  arc ib 192 198 u 0 = 15409 5409
  arc bo 196 133 u 0 = 15410 5410
  arc bo 197 136 u 0 = 15411 5411
  arc bo 198 137 u 0 = 15412 5412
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
  dep 192 133 1
  dep 192 136 1
  dep 192 137 1

# 107: the PYM group's pseudo-differential output buffer
atomtype 107 in 10 out 114 115
  arc io 10 114 u 0 = 16001 6001
  arc io 10 115 u 1 = 16002 6002

# 108: the PYM group's fixed-delay block
atomtype 108 in 19 267 268 7 21 out 3 555 556 384
  dep 19 3 1
  dep 267 555 1
  dep 21 555 1
  dep 268 556 1
  dep 21 556 1
  dep 7 384 1
  dep 21 384 1

# 109: the PYM group's two-register block
atomtype 109 in 385 386 387 551 out 520 357 bur 160 144
  arc ib 385 160 u 0 = 16101 6101
  arc ib 386 160 u 0 = 16102 6102
  arc ib 387 160 u 0 = 16103 6103
  arc ib 551 160 u 0 = 16104 6104
  arc bo 160 520 u 0 = 16105 6105
  arc ib 385 144 u 0 = 16106 6106
  arc ib 386 144 u 0 = 16107 6107
  arc ib 387 144 u 0 = 16108 6108
  arc ib 551 144 u 0 = 16109 6109
  arc bo 144 357 u 0 = 16110 6110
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
  dep 386 520 1
  dep 387 520 1
  dep 551 520 1
  dep 385 357 1
  dep 386 357 1
  dep 387 357 1
  dep 551 357 1

# 110: the PYM group's source block
atomtype 110 out 3 9

# 111: the PYM group's temperature-sensing diode
atomtype 111 in 8 7 6 369 out 552 523 554 553 bur 205 206
  arc ib 8 205 u 0 = 15701 5701
  arc ib 7 205 u 0 = 15702 5702
  arc ib 6 205 u 0 = 15703 5703
  arc ib 8 206 u 0 = 15704 5704
  arc ib 7 206 u 0 = 15705 5705
  arc ib 6 206 u 0 = 15706 5706
  arc ib 369 206 u 0 = 15707 5707
  arc bo 205 552 u 0 = 15708 5708
  arc bo 206 553 u 0 = 15709 5709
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
  dep 8 552 1
  dep 7 552 1
  dep 6 552 1
  dep 8 553 1
  dep 7 553 1
  dep 6 553 1
  dep 369 553 1

# 242: LUT cell: data inputs 12-18, 2 and 271 to its combinational output
atomtype 242 in 12 13 14 15 16 17 18 2 271 out 9 kind lcell
  arc io 12 9 u 0 = 10101 101
  arc io 13 9 u 1 = 10102 102
  arc io 14 9 u 0 = 10103 103
  arc io 15 9 u 0 = 10104 104
  arc io 16 9 u 0 = 10105 105
  arc io 17 9 u 0 = 10106 106
  arc io 18 9 u 0 = 10107 107
  arc io 2 9 u 0 = 10108 108
  arc io 271 9 u 0 = 10109 109

# 243: flip-flop: register 28 behind DB_REG_OUT (10)
atomtype 243 in 7 6 19 30 29 31 8 1 out 10 bur 28 kind reg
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

# 244: bias generator: register 201 behind DB_DATA_OUT (3)
atomtype 244 in 7 80 257 258 out 3 bur 201
  arc ib 7 201 u 0 = 10301 301
  arc ib 80 201 u 0 = 10302 302
  arc ib 257 201 u 0 = 10303 303
  arc ib 258 201 u 0 = 10304 304
  arc bo 201 3 u 0 = 10305 305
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

# 269: block with an observable input register 28 (DB_DFF_IN, 524 or DFFIN)
atomtype 269 in 369 7 out 3 524 bur 28
  arc ib 369 28 u 0 = 11501 1501
  arc ib 7 28 u 0 = 11502 1502
  ptv 28 7 32807
  ptv 28 8 32808
  ptv 28 9 32809
  ptv 28 15 32815
  ptv 28 16 32816
  ptv 28 24 32824
  ptv 28 10 32810
  ptv 28 17 32817
  dep 369 524 1
  dep 7 524 1

# 268: delay-locked loop: up/down counter 133 (524, or 251 in delay-control-out mode 1), output register 163 (346)
atomtype 268 in 7 370 371 1 out 251 344 346 521 522 524 bur 133 163
  arc io 7 521 u 0 = 12501 2501
  arc ib 7 163 u 0 = 12502 2502
  arc ib 7 133 u 0 = 12503 2503
  arc ib 370 133 u 0 = 12504 2504
  arc ib 371 133 u 0 = 12505 2505
  arc ib 1 133 u 0 = 12506 2506
  ptv 133 7 43307
  ptv 133 8 43308
  ptv 133 9 43309
  ptv 133 15 43315
  ptv 133 16 43316
  ptv 133 24 43324
  ptv 133 10 43310
  ptv 133 17 43317
  ptv 163 7 46307
  ptv 163 8 46308
  ptv 163 9 46309
  ptv 163 15 46315
  ptv 163 16 46316
  ptv 163 24 46324
  ptv 163 10 46310
  ptv 163 17 46317
  dep 7 524 1
  dep 370 524 1
  dep 371 524 1
  dep 1 524 1
  dep 7 346 1
  dep 7 251 1
  dep 370 251 1
  dep 371 251 1
  dep 1 251 1

# 270: DQS delay chain: output 260 from the DQS input, register 28 behind DB_DFF_IN (524), test-select bypass
atomtype 270 in 556 269 270 74 out 260 524 bur 28
  arc io 556 260 u 0 = 12601 2601
  arc ib 269 28 u 0 = 12602 2602
  arc ib 74 28 u 0 = 12603 2603
  ptv 28 7 32807
  ptv 28 8 32808
  ptv 28 9 32809
  ptv 28 15 32815
  ptv 28 16 32816
  ptv 28 24 32824
  ptv 28 10 32810
  ptv 28 17 32817
  dep 269 524 1
  dep 74 524 1
  dep 269 260 1
  dep 270 260 1
  dep 74 260 1

# 271: DQS enable: output 260 from the DQS input, register 28 (524) clocked by it with a preset
atomtype 271 in 556 558 out 260 524 bur 28
  arc io 556 260 u 0 = 12701 2701
  arc ib 556 28 u 0 = 12702 2702
  arc ib 558 28 u 0 = 12703 2703
  ptv 28 7 32807
  ptv 28 8 32808
  ptv 28 9 32809
  ptv 28 15 32815
  ptv 28 16 32816
  ptv 28 24 32824
  ptv 28 10 32810
  ptv 28 17 32817
  dep 556 524 1
  dep 558 524 1

# 272: DQS enable control: output 525 behind the registers 164 (DQS_ENABLE_OUT_DFF) and 165 (526); register 28 (524)
atomtype 272 in 7 560 out 525 526 524 bur 164 165 28
  arc bo 164 525 u 0 = 12801 2801
  arc ib 7 164 u 0 = 12802 2802
  arc bo 165 525 u 0 = 12803 2803
  arc ib 7 165 u 0 = 12804 2804
  arc ib 560 28 u 0 = 12805 2805
  arc ib 7 28 u 0 = 12806 2806
  arc ib 560 164 u 0 = 12807 2807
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
  dep 7 526 1
  dep 7 524 1
  dep 560 524 1

# 274: clock delay block: the clock to output 384; output 549 a timing start point
atomtype 274 in 7 out 384 549
  arc io 7 384 u 0 = 13001 3001

# 275: output phase alignment: output registers 22 (3 or 253) and 23 (255), input registers 18 and 19 (524), phase-transfer registers 166 (568)
atomtype 275 in 7 29 6 8 19 out 3 253 255 524 568 bur 22 23 18 19 166
  arc bo 22 3 u 0 = 13101 3101
  arc ib 7 22 u 0 = 13102 3102
  arc ib 29 22 u 0 = 13103 3103
  arc ib 6 22 u 0 = 13104 3104
  arc ib 8 22 u 0 = 13105 3105
  arc ib 7 23 u 0 = 13106 3106
  arc ib 29 23 u 0 = 13107 3107
  arc ib 6 23 u 0 = 13108 3108
  arc ib 8 23 u 0 = 13109 3109
  arc bo 23 3 u 0 = 13110 3110
  arc io 7 3 u 0 = 13111 3111
  arc ib 19 18 u 0 = 13112 3112
  arc ib 7 18 u 0 = 13113 3113
  arc ib 6 18 u 0 = 13114 3114
  arc ib 19 19 u 0 = 13115 3115
  arc ib 7 19 u 0 = 13116 3116
  arc ib 6 19 u 0 = 13117 3117
  arc ib 19 166 u 0 = 13118 3118
  arc ib 7 166 u 0 = 13119 3119
  arc ib 6 166 u 0 = 13120 3120
  arc ib 19 22 u 0 = 13121 3121
  arc ib 19 23 u 0 = 13122 3122
  ptv 22 7 32207
  ptv 22 8 32208
  ptv 22 9 32209
  ptv 22 15 32215
  ptv 22 16 32216
  ptv 22 24 32224
  ptv 22 10 32210
  ptv 22 17 32217
  ptv 23 7 32307
  ptv 23 8 32308
  ptv 23 9 32309
  ptv 23 15 32315
  ptv 23 16 32316
  ptv 23 24 32324
  ptv 23 10 32310
  ptv 23 17 32317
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
  dep 7 3 1
  dep 29 3 1
  dep 6 3 1
  dep 8 3 1
  dep 19 3 1
  dep 7 253 1
  dep 29 253 1
  dep 6 253 1
  dep 8 253 1
  dep 19 253 1
  dep 7 255 1
  dep 29 255 1
  dep 6 255 1
  dep 8 255 1
  dep 19 255 1
  dep 19 524 1
  dep 7 524 1
  dep 6 524 1
  dep 19 568 1
  dep 7 568 1
  dep 6 568 1

# 276: input phase alignment: input register 18 (524 or DFFIN), second register 19 (527 or DFF1T), phase transfer 166, output register 21
atomtype 276 in 19 7 6 out 3 524 527 bur 18 19 21 166
  arc ib 19 18 u 0 = 13201 3201
  arc ib 7 18 u 0 = 13202 3202
  arc ib 6 18 u 0 = 13203 3203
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
  ptv 21 7 32107
  ptv 21 8 32108
  ptv 21 9 32109
  ptv 21 15 32115
  ptv 21 16 32116
  ptv 21 24 32124
  ptv 21 10 32110
  ptv 21 17 32117
  ptv 166 7 46607
  ptv 166 8 46608
  ptv 166 9 46609
  ptv 166 15 46615
  ptv 166 16 46616
  ptv 166 24 46624
  ptv 166 10 46610
  ptv 166 17 46617
  dep 19 524 1
  dep 7 524 1
  dep 6 524 1
  dep 7 527 1
  dep 6 527 1
  dep 7 3 1
  dep 6 3 1

# 277: IO output registers: pairs 18 -> 22 and 19 -> 23 (524 -> 3), outputs 3.2 and 3.3 behind OUT2_DFF (167) and OUT3_DFF (168) and the bypass from 563
atomtype 277 in 7 19 563 out 3 524 bur 22 23 18 19 167 168
  arc ib 7 22 u 0 = 13301 3301
  arc ib 7 18 u 0 = 13302 3302
  arc bb 18 22 u 0 = 13303 3303
  arc ib 19 18 u 0 = 13304 3304
  arc ib 7 23 u 0 = 13305 3305
  arc ib 7 19 u 0 = 13306 3306
  arc bb 19 23 u 0 = 13307 3307
  arc ib 19 19 u 0 = 13308 3308
  arc io 563 3 u 0 = 13309 3309
  arc ib 7 167 u 0 = 13310 3310
  arc ib 19 167 u 0 = 13311 3311
  arc bo 167 3 u 0 = 13312 3312
  arc ib 7 168 u 0 = 13313 3313
  arc ib 19 168 u 0 = 13314 3314
  arc bo 168 3 u 0 = 13315 3315
  ptv 22 7 32207
  ptv 22 8 32208
  ptv 22 9 32209
  ptv 22 15 32215
  ptv 22 16 32216
  ptv 22 24 32224
  ptv 22 10 32210
  ptv 22 17 32217
  ptv 23 7 32307
  ptv 23 8 32308
  ptv 23 9 32309
  ptv 23 15 32315
  ptv 23 16 32316
  ptv 23 24 32324
  ptv 23 10 32310
  ptv 23 17 32317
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
  dep 19 524 1

# 278: IO configuration: register 21 (524 or 529) behind the register FF (28); output 529 timed without configuration arcs
atomtype 278 in 7 565 19 8 out 3 529 524 bur 21 28
  arc ib 7 21 u 0 = 13401 3401
  arc ib 565 21 u 0 = 13402 3402
  arc ib 7 28 u 0 = 13403 3403
  arc ib 19 28 u 0 = 13404 3404
  arc ib 8 28 u 0 = 13405 3405
  arc bb 28 21 u 0 = 13406 3406
  arc bo 21 3 u 0 = 13407 3407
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
  dep 7 524 1
  dep 565 524 1
  dep 7 529 1
  dep 565 529 1

# 279: DQS configuration: register 21 (524 or 542) behind the register FF (28); output 542 timed without configuration arcs
atomtype 279 in 7 565 19 8 out 3 542 524 bur 21 28
  arc ib 7 21 u 0 = 13501 3501
  arc ib 565 21 u 0 = 13502 3502
  arc ib 7 28 u 0 = 13503 3503
  arc ib 19 28 u 0 = 13504 3504
  arc ib 8 28 u 0 = 13505 3505
  arc bb 28 21 u 0 = 13506 3506
  arc bo 21 3 u 0 = 13507 3507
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
  dep 7 524 1
  dep 565 524 1
  dep 7 542 1
  dep 565 542 1

# 152: the KDQ LUT cell
atomtype 152 in 12 13 14 15 16 17 18 2 271 out 9 kind lcell
  arc io 12 9 u 0 = 17501 7501
  arc io 13 9 u 1 = 17502 7502
  arc io 14 9 u 0 = 17503 7503
  arc io 15 9 u 0 = 17504 7504
  arc io 16 9 u 0 = 17505 7505
  arc io 17 9 u 0 = 17506 7506
  arc io 18 9 u 0 = 17507 7507
  arc io 2 9 u 0 = 17508 7508
  arc io 271 9 u 0 = 17509 7509

# 153: the KDQ flip-flop: register 28 behind DB_REG_OUT (10)
atomtype 153 in 7 6 19 30 29 31 8 1 out 10 bur 28 kind reg
  arc ib 7 28 u 0 = 17601 7601
  arc ib 6 28 u 0 = 17602 7602
  arc ib 19 28 u 0 = 17603 7603
  arc ib 30 28 u 0 = 17604 7604
  arc ib 29 28 u 0 = 17605 7605
  arc ib 31 28 u 0 = 17606 7606
  arc ib 8 28 u 0 = 17607 7607
  arc ib 1 28 u 0 = 17608 7608
  arc bo 28 10 u 0 = 17609 7609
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

# ---- clocks and LVDS: the PYM group's clock buffer, clock output, PLL and LVDS pair (their
# Kaldo handlers' rows, numbered as in the Kaldo catalogue)

# 27: the PYM group's clock buffer
atomtype 27 in 69 8 out 22 378 43 bur 150 151
  arc io 8 22 u 0 = 16601 6601
  arc io 8 378 u 0 = 16602 6602
  arc io 69 22 u 0 = 16603 6603
  arc bo 150 22 u 0 = 16604 6604
  arc bo 150 378 u 0 = 16605 6605
  arc bo 151 22 u 0 = 16606 6606
  arc bo 151 378 u 0 = 16607 6607
  arc bb 150 151 u 0 = 16608 6608
  arc ib 8 150 u 0 = 16609 6609
  arc ib 69 150 u 0 = 16610 6610
  arc ib 69 151 u 0 = 16611 6611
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
  ptv 145 24 44524
  dep 8 43 1
  dep 69 43 1

# 28: the PYM group's clock output
atomtype 28 in 69 272 out 22
  arc io 69 22 u 0 = 16701 6701
  arc io 272 22 u 0 = 16702 6702

# 106: the PYM group's PLL
atomtype 106 in 7 180 182 540 181 71 537 536 538 out 22 4139 4140 250 257 483 484 485 109 13 111 486 814 565 563 564 bur 194 101 156 155 166 kind pll
  arc ib 7 194 u 0 = 16801 6801
  arc io 7 4140 u 0 = 16802 6802
  arc bo 101 250 u 0 = 16803 6803
  arc io 180 257 u 0 = 16804 6804
  arc io 71 257 u 0 = 16805 6805
  arc ib 180 101 u 0 = 16806 6806
  arc ib 182 101 u 0 = 16807 6807
  arc ib 540 101 u 0 = 16808 6808
  arc ib 181 101 u 0 = 16809 6809
  arc bb 101 101 u 0 = 16810 6810
  arc ib 180 156 u 0 = 16811 6811
  arc ib 537 156 u 0 = 16812 6812
  arc ib 180 155 u 0 = 16813 6813
  arc ib 536 155 u 0 = 16814 6814
  arc ib 180 166 u 0 = 16815 6815
  arc ib 538 166 u 0 = 16816 6816
  arc io 180 483 u 0 = 16817 6817
  ptv 101 7 40107
  ptv 101 8 40108
  ptv 101 9 40109
  ptv 101 15 40115
  ptv 101 16 40116
  ptv 101 24 40124
  ptv 101 10 40110
  ptv 101 17 40117
  ptv 156 7 45607
  ptv 156 8 45608
  ptv 156 9 45609
  ptv 156 15 45615
  ptv 156 16 45616
  ptv 156 24 45624
  ptv 156 10 45610
  ptv 156 17 45617
  ptv 155 7 45507
  ptv 155 8 45508
  ptv 155 9 45509
  ptv 155 15 45515
  ptv 155 16 45516
  ptv 155 24 45524
  ptv 155 10 45510
  ptv 155 17 45517
  ptv 166 7 46607
  ptv 166 8 46608
  ptv 166 9 46609
  ptv 166 15 46615
  ptv 166 16 46616
  ptv 166 24 46624
  ptv 166 10 46610
  ptv 166 17 46617
  dep 7 814 1
  dep 180 565 1
  dep 182 565 1
  dep 540 565 1
  dep 181 565 1
  dep 180 563 1
  dep 537 563 1
  dep 180 564 1
  dep 536 564 1

# 41: the PYM group's LVDS receiver
atomtype 41 in 33 19 207 out 3 13 244 245 246 14 15 43 bur 21 118 161 162
  arc ib 33 21 u 0 = 16901 6901
  arc bo 21 3 u 0 = 16902 6902
  arc io 33 15 u 0 = 16903 6903
  arc ib 33 118 u 0 = 16904 6904
  arc ib 207 118 u 0 = 16905 6905
  arc bo 118 14 u 0 = 16906 6906
  arc ib 19 161 u 0 = 16907 6907
  arc ib 33 161 u 0 = 16908 6908
  arc ib 19 162 u 0 = 16909 6909
  arc ib 33 162 u 0 = 16910 6910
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
  dep 33 43 1
  dep 207 43 1
  dep 19 43 1

# 42: the PYM group's LVDS transmitter (its input register's clock arc 33 -> 17 for a timing
# model that times it directly)
atomtype 42 in 33 19 out 3 227 247 43 bur 21 96 17 97
  arc io 33 3 u 0 = 17001 7001
  arc ib 33 21 u 0 = 17002 7002
  arc bo 21 3 u 0 = 17003 7003
  arc ib 33 96 u 0 = 17004 7004
  arc bo 96 3 u 0 = 17005 7005
  arc ib 33 97 u 0 = 17006 7006
  arc bb 97 17 u 0 max 17007 0 0 17007 min 7007 0 0 7007
  arc ib 19 17 u 0 = 17008 7008
  arc ib 33 17 u 0 = 17009 7009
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
  dep 33 3 1
  dep 33 43 1
  dep 19 43 1

# ---- memories
# 32: the PYM RAM block (EC): port A data 41 (register 90), port B data 42 (95), ECC status 513
# (157), the core clock-enable registers 102 (127) and 103 (128), the input registers 86 to 94 of
# the EC inputs with their observable terms 117 to 126 (each depends on its data input and its
# port's clock, enable, clear and core clock enable); arc n has maximum 10000 + n and minimum n
atomtype 32 in 89 88 81 107 92 101 100 108 104 93 171 172 33 34 39 40 41 42 37 38 out 41 42 513 566 117 118 119 120 121 122 123 124 125 126 127 128 bur 86 87 88 89 90 91 92 93 94 95 157 102 103
  dep 41 127 1
  dep 33 127 1
  dep 42 128 1
  dep 34 128 1
  dep 33 117 1
  dep 39 117 1
  dep 37 117 1
  dep 41 117 1
  dep 33 118 1
  dep 39 118 1
  dep 37 118 1
  dep 41 118 1
  dep 33 121 1
  dep 39 121 1
  dep 37 121 1
  dep 41 121 1
  dep 33 123 1
  dep 39 123 1
  dep 37 123 1
  dep 41 123 1
  dep 33 125 1
  dep 39 125 1
  dep 37 125 1
  dep 41 125 1
  dep 34 119 1
  dep 40 119 1
  dep 38 119 1
  dep 42 119 1
  dep 34 120 1
  dep 40 120 1
  dep 38 120 1
  dep 42 120 1
  dep 34 122 1
  dep 40 122 1
  dep 38 122 1
  dep 42 122 1
  dep 34 124 1
  dep 40 124 1
  dep 38 124 1
  dep 42 124 1
  dep 34 126 1
  dep 40 126 1
  dep 38 126 1
  dep 42 126 1
  dep 88 117 1
  dep 89 118 1
  dep 100 119 1
  dep 101 120 1
  dep 81 121 1
  dep 93 122 1
  dep 107 123 1
  dep 92 123 1
  dep 108 124 1
  dep 104 124 1
  dep 171 125 1
  dep 172 126 1
  arc ib 89 86 u 0 = 13201 3201
  arc ib 88 86 u 0 = 13202 3202
  arc ib 81 87 u 0 = 13203 3203
  arc ib 107 88 u 0 = 13204 3204
  arc ib 92 88 u 0 = 13205 3205
  arc ib 101 91 u 0 = 13206 3206
  arc ib 100 91 u 0 = 13207 3207
  arc ib 108 93 u 0 = 13208 3208
  arc ib 104 93 u 0 = 13209 3209
  arc ib 33 86 u 0 = 13211 3211
  arc ib 33 87 u 0 = 13212 3212
  arc ib 33 88 u 0 = 13213 3213
  arc ib 39 86 u 0 = 13214 3214
  arc ib 39 87 u 0 = 13215 3215
  arc ib 39 88 u 0 = 13216 3216
  arc ib 41 86 u 0 = 13217 3217
  arc ib 41 87 u 0 = 13218 3218
  arc ib 41 88 u 0 = 13219 3219
  arc ib 37 86 u 0 = 13220 3220
  arc ib 37 87 u 0 = 13221 3221
  arc ib 37 88 u 0 = 13222 3222
  arc ib 34 91 u 0 = 13223 3223
  arc ib 34 93 u 0 = 13224 3224
  arc ib 33 90 u 0 = 13231 3231
  arc ib 39 90 u 0 = 13232 3232
  arc ib 37 90 u 0 = 13233 3233
  arc bo 90 41 u 0 = 13234 3234
  arc ib 34 95 u 0 = 13235 3235
  arc bo 95 42 u 0 = 13236 3236
  arc ib 34 157 u 0 = 13237 3237
  arc bo 157 513 u 0 = 13238 3238
  arc bb 86 90 u 0 = 13241 3241
  arc bb 88 90 u 0 = 13242 3242
  arc bo 86 41 u 0 = 13243 3243
  arc bo 88 41 u 0 = 13244 3244
  arc bo 91 42 u 0 = 13245 3245
  arc bo 93 42 u 0 = 13246 3246
  arc bb 91 95 u 0 = 13247 3247
  arc bb 93 95 u 0 = 13248 3248
  arc bo 91 513 u 0 = 13249 3249
  arc bo 93 513 u 0 = 13250 3250
  arc bb 91 157 u 0 = 13251 3251
  arc bb 93 157 u 0 = 13252 3252
  ptv 86 7 38607
  ptv 86 8 38608
  ptv 86 9 38609
  ptv 86 15 38615
  ptv 86 16 38616
  ptv 86 24 38624
  ptv 86 10 38610
  ptv 86 17 38617
  ptv 87 7 38707
  ptv 87 8 38708
  ptv 87 9 38709
  ptv 87 15 38715
  ptv 87 16 38716
  ptv 87 24 38724
  ptv 87 10 38710
  ptv 87 17 38717
  ptv 88 7 38807
  ptv 88 8 38808
  ptv 88 9 38809
  ptv 88 15 38815
  ptv 88 16 38816
  ptv 88 24 38824
  ptv 88 10 38810
  ptv 88 17 38817
  ptv 90 7 39007
  ptv 90 8 39008
  ptv 90 9 39009
  ptv 90 15 39015
  ptv 90 16 39016
  ptv 90 24 39024
  ptv 90 10 39010
  ptv 90 17 39017
  ptv 91 7 39107
  ptv 91 8 39108
  ptv 91 9 39109
  ptv 91 15 39115
  ptv 91 16 39116
  ptv 91 24 39124
  ptv 91 10 39110
  ptv 91 17 39117
  ptv 93 7 39307
  ptv 93 8 39308
  ptv 93 9 39309
  ptv 93 15 39315
  ptv 93 16 39316
  ptv 93 24 39324
  ptv 93 10 39310
  ptv 93 17 39317
  ptv 95 7 39507
  ptv 95 8 39508
  ptv 95 9 39509
  ptv 95 15 39515
  ptv 95 16 39516
  ptv 95 24 39524
  ptv 95 10 39510
  ptv 95 17 39517
  ptv 157 7 45707
  ptv 157 8 45708
  ptv 157 9 45709
  ptv 157 15 45715
  ptv 157 16 45716
  ptv 157 24 45724
  ptv 157 10 45710
  ptv 157 17 45717
  dep 33 41 1
  dep 39 41 1
  dep 37 41 1
  dep 34 42 1
  dep 34 513 1
  dep 88 117 1
  dep 33 117 1
  dep 39 117 1
  dep 41 117 1
  dep 37 117 1
  dep 89 118 1
  dep 33 118 1
  dep 39 118 1
  dep 41 118 1
  dep 37 118 1
  dep 101 120 1
  dep 34 120 1
  dep 107 123 1
  dep 92 123 1
  dep 33 123 1
  dep 39 123 1
  dep 41 123 1
  dep 37 123 1
  arc ib 41 102 u 0 = 13261 3261
  arc ib 33 102 u 0 = 13262 3262
  arc bo 102 127 u 0 = 13263 3263
  arc ib 42 103 u 0 = 13264 3264
  arc ib 34 103 u 0 = 13265 3265
  arc bo 103 128 u 0 = 13266 3266
  ptv 102 7 40207
  ptv 102 8 40208
  ptv 102 9 40209
  ptv 102 15 40215
  ptv 102 16 40216
  ptv 102 24 40224
  ptv 103 7 40307
  ptv 103 8 40308
  ptv 103 9 40309
  ptv 103 15 40315
  ptv 103 16 40316
  ptv 103 24 40324
# 40: the PYM LUT RAM (HRAM): port-B read data 42 (register 95 per bit), the virtual register 145
# (943) behind the write-data registers 87 (121 by index) of 81, the enable register 160 (879) of
# 39, input registers 88 (123) of 107, 89 (125) of 171 and 93 (124) of 108
atomtype 40 in 81 107 171 108 7 33 34 39 40 41 42 37 38 365 out 42 943 879 121 123 125 124 bur 95 145 160 87 88 89 93
  arc ib 34 95 u 0 = 17801 7801
  arc ib 40 95 u 0 = 17802 7802
  arc ib 38 95 u 0 = 17803 7803
  arc bo 95 42 u 0 = 17804 7804
  arc bb 145 95 u 0 = 17805 7805
  arc bo 145 42 u 0 = 17806 7806
  arc ib 33 145 u 0 = 17807 7807
  arc ib 39 160 u 0 = 17808 7808
  arc ib 33 160 u 0 = 17809 7809
  arc ib 81 87 u 0 = 17810 7810
  arc ib 33 87 u 0 = 17811 7811
  arc ib 41 87 u 0 = 17812 7812
  arc bb 87 145 u 0 = 17813 7813
  arc ib 107 88 u 0 = 17814 7814
  arc ib 33 88 u 0 = 17815 7815
  arc ib 171 89 u 0 = 17816 7816
  arc ib 33 89 u 0 = 17817 7817
  arc ib 108 93 u 0 = 17818 7818
  arc ib 33 93 u 0 = 17819 7819
  arc ib 34 93 u 0 = 17820 7820
  arc ib 42 93 u 0 = 17821 7821
  arc ib 37 93 u 0 = 17822 7822
  arc bb 93 95 u 0 = 17823 7823
  arc bo 93 42 u 0 = 17824 7824
  arc ib 108 95 u 0 = 17825 7825
  arc io 108 42 u 0 = 17826 7826
  ptv 95 7 39507
  ptv 95 8 39508
  ptv 95 9 39509
  ptv 95 15 39515
  ptv 95 16 39516
  ptv 95 24 39524
  ptv 95 10 39510
  ptv 95 17 39517
  ptv 145 7 44507
  ptv 145 8 44508
  ptv 145 9 44509
  ptv 145 15 44515
  ptv 145 16 44516
  ptv 145 24 44524
  ptv 145 10 44510
  ptv 145 17 44517
  ptv 160 7 46007
  ptv 160 8 46008
  ptv 160 9 46009
  ptv 160 15 46015
  ptv 160 16 46016
  ptv 160 24 46024
  ptv 160 10 46010
  ptv 160 17 46017
  ptv 87 7 38707
  ptv 87 8 38708
  ptv 87 9 38709
  ptv 87 15 38715
  ptv 87 16 38716
  ptv 87 24 38724
  ptv 87 10 38710
  ptv 87 17 38717
  ptv 88 7 38807
  ptv 88 8 38808
  ptv 88 9 38809
  ptv 88 15 38815
  ptv 88 16 38816
  ptv 88 24 38824
  ptv 88 10 38810
  ptv 88 17 38817
  ptv 89 7 38907
  ptv 89 8 38908
  ptv 89 9 38909
  ptv 89 15 38915
  ptv 89 16 38916
  ptv 89 24 38924
  ptv 89 10 38910
  ptv 89 17 38917
  ptv 93 7 39307
  ptv 93 8 39308
  ptv 93 9 39309
  ptv 93 15 39315
  ptv 93 16 39316
  ptv 93 24 39324
  ptv 93 10 39310
  ptv 93 17 39317
  dep 33 943 1
  dep 39 879 1
  dep 33 879 1
  dep 81 121 1
  dep 33 121 1
  dep 41 121 1
  dep 34 42 1
  dep 40 42 1
  dep 38 42 1
  dep 108 42 1
  dep 107 123 1
  dep 33 123 1
  dep 41 123 1
  dep 171 125 1
  dep 33 125 1
  dep 41 125 1
  dep 108 124 1
  dep 33 124 1
  dep 34 124 1
  dep 41 124 1
  dep 42 124 1
  dep 37 124 1

# The KDQ transceiver group (164 to 173), with the KDQ catalogue's values
# 164: transceiver calibration block: inputs 502 and 736 time into output 707 (zero delays)
atomtype 164 in 502 736 out 707 231 3 bur 142 143
  dep 502 707 1
  dep 736 707 1

# 165: transceiver clock divider: its clock outputs take zero-delay edges
atomtype 165 in 762 763 764 766 out 385 393 394 398 666 667 669 670 671 3
  dep 762 385 1
  dep 762 393 1
  dep 762 394 1
  dep 762 398 1
  dep 762 666 1
  dep 762 667 1
  dep 762 669 1
  dep 762 670 1
  dep 762 671 1
  dep 763 385 1
  dep 763 393 1
  dep 763 394 1
  dep 763 398 1
  dep 763 666 1
  dep 763 667 1
  dep 763 669 1
  dep 763 670 1
  dep 763 671 1
  dep 764 385 1
  dep 764 398 1
  dep 766 669 1

# 166: clock management unit: register 17 behind output 856 clocked from 459; register outputs
# 392 and 399
atomtype 166 in 249 250 251 458 450 459 451 456 529 out 226 227 229 443 392 399 477 474 475 856 479 476 674 480 bur 17 21 24
  arc ib 459 17 u 0 = 91601 81601
  arc ib 450 17 u 0 = 91602 81602
  arc ib 459 21 u 0 = 91603 81603
  arc bo 21 392 u 0 = 91604 81604
  ptv 28 7 32807
  ptv 28 8 32808
  ptv 28 9 32809
  ptv 28 15 32815
  ptv 28 16 32816
  ptv 28 24 32824
  ptv 17 7 31707
  ptv 17 8 31708
  ptv 17 9 31709
  ptv 17 15 31715
  ptv 17 16 31716
  ptv 17 24 31724
  dep 249 226 1
  dep 250 227 1
  dep 251 229 1
  dep 458 443 1
  dep 249 477 1
  dep 250 474 1
  dep 251 475 1
  dep 450 856 1
  dep 459 856 1
  dep 451 479 1
  dep 456 476 1
  dep 458 674 1
  dep 529 480 1
  dep 459 392 1
  dep 459 399 1

# 167: PCI Express hard IP: core clock inputs 714 to 717, clocks 596 and 602; register 223 on
# output 221, register 120 on output 572; the shared register of inputs on 857
atomtype 167 in 714 715 716 717 596 602 247 582 585 286 out 680 221 572 599 857 859 864 bur 223 120 215 61
  arc io 716 680 u 0 = 91701 81701
  arc io 717 680 u 0 = 91702 81702
  arc ib 596 223 u 0 = 91703 81703
  arc bo 223 221 u 0 = 91704 81704
  arc ib 602 120 u 0 = 91705 81705
  arc bo 120 572 u 0 = 91706 81706
  arc ib 247 223 u 0 = 91707 81707
  arc ib 582 120 u 0 = 91708 81708
  arc ib 585 120 u 0 = 91709 81709
  arc ib 716 215 u 0 = 91710 81710
  arc bo 215 599 u 0 = 91711 81711
  ptv 28 7 32807
  ptv 28 8 32808
  ptv 28 9 32809
  ptv 28 15 32815
  ptv 28 16 32816
  ptv 28 24 32824
  ptv 223 7 52307
  ptv 223 8 52308
  ptv 223 9 52309
  ptv 223 15 52315
  ptv 223 16 52316
  ptv 223 24 52324
  dep 716 680 1
  dep 714 680 1
  dep 715 680 1
  dep 717 680 1
  dep 247 859 1
  dep 596 859 1
  dep 582 857 1
  dep 585 857 1
  dep 602 857 1
  dep 286 864 1
  dep 596 221 1
  dep 602 572 1
  dep 716 599 1
  dep 717 599 1

# 168: transceiver PLL: its clock output from the primary clock input
atomtype 168 in 7 out 22 3
  arc io 7 22 u 0 = 91801 81801
  dep 7 22 1

# 169: reference-clock divider: output 384 from DB_IN_CLK with a zero delay
atomtype 169 in 69 out 384 3
  dep 69 384 1

# 170: RX PCS: register outputs clocked from the core clock 201 or the clk2 input, the
# asynchronous outputs 100 and 205, the clock output 22 from the clk2 input
atomtype 170 in 201 27 489 455 494 696 473 206 218 out 22 3 386 100 205 851 853 956 458 456 bur 112 138 126 144
  arc io 27 22 u 0 = 92700 82700
  arc ib 201 112 u 0 = 92701 82701
  arc ib 27 112 u 0 = 92702 82702
  arc bo 112 3 u 0 = 92703 82703
  arc ib 201 138 u 0 = 92704 82704
  arc bo 138 386 u 0 = 92705 82705
  arc ib 201 126 u 0 = 92706 82706
  arc ib 494 126 u 0 = 92707 82707
  arc ib 27 144 u 0 = 92708 82708
  arc ib 696 144 u 0 = 92709 82709
  arc ib 473 144 u 0 = 92710 82710
  ptv 28 7 32807
  ptv 28 8 32808
  ptv 28 9 32809
  ptv 28 15 32815
  ptv 28 16 32816
  ptv 28 24 32824
  ptv 122 7 42207
  ptv 122 8 42208
  ptv 122 9 42209
  ptv 122 15 42215
  ptv 122 16 42216
  ptv 122 24 42224
  ptv 129 7 42907
  ptv 129 8 42908
  ptv 129 9 42909
  ptv 129 15 42915
  ptv 129 16 42916
  ptv 129 24 42924
  dep 494 851 1
  dep 201 851 1
  dep 696 853 1
  dep 27 853 1
  dep 27 3 1
  dep 201 3 1
  dep 27 22 1
  dep 201 386 1
  dep 27 386 1
  dep 473 956 1
  dep 201 956 1
  dep 206 458 1
  dep 218 456 1

# 171: RX PMA: register 129 behind output 677 clocked from DB_CLOCK_IN (678), the clock output 22
atomtype 171 in 678 221 488 673 out 22 677 470 468 938 bur 129 144
  arc io 678 22 u 0 = 92801 82801
  arc ib 678 129 u 0 = 92802 82802
  arc bo 129 677 u 0 = 92803 82803
  ptv 28 7 32807
  ptv 28 8 32808
  ptv 28 9 32809
  ptv 28 15 32815
  ptv 28 16 32816
  ptv 28 24 32824
  dep 678 677 1
  dep 678 22 1
  dep 221 470 1
  dep 488 468 1
  dep 673 938 1

# 172: TX PCS: write registers on the observable output 43, register outputs 386 and 387, the
# clock outputs 22 and 848 from the reference clocks; here also the input 700, which the port map
# leaves out, and the plain outputs 3 and 392
atomtype 172 in 489 455 201 19 223 458 473 700 out 22 848 386 387 43 481 956 3 392 bur 112 138 139 144
  arc io 489 22 u 0 = 92901 82901
  arc io 455 22 u 0 = 92902 82902
  arc io 489 848 u 0 = 92903 82903
  arc ib 489 138 u 0 = 92904 82904
  arc ib 455 138 u 0 = 92905 82905
  arc ib 201 138 u 0 = 92906 82906
  arc bo 138 386 u 0 = 92907 82907
  arc ib 489 112 u 0 = 92908 82908
  arc ib 455 112 u 0 = 92909 82909
  arc ib 201 112 u 0 = 92910 82910
  arc ib 19 112 u 0 = 92911 82911
  arc ib 223 112 u 0 = 92912 82912
  ptv 28 7 32807
  ptv 28 8 32808
  ptv 28 9 32809
  ptv 28 15 32815
  ptv 28 16 32816
  ptv 28 24 32824
  ptv 129 7 42907
  ptv 129 8 42908
  ptv 129 9 42909
  ptv 129 15 42915
  ptv 129 16 42916
  ptv 129 24 42924
  dep 458 481 1
  dep 19 43 1
  dep 223 43 1
  dep 489 43 1
  dep 455 43 1
  dep 201 43 1
  dep 473 956 1
  dep 201 956 1
  dep 489 22 1
  dep 455 22 1
  dep 489 848 1
  dep 489 386 1
  dep 455 386 1
  dep 201 386 1

# 173: TX PMA: the clock output 22 from the selected clock input, register input 19 on the
# observable output 43, the asynchronous outputs 431 and 437
atomtype 173 in 688 479 690 692 685 786 19 471 680 out 22 431 437 43 936 937 3 bur 129 143 144
  arc io 688 22 u 0 = 93001 83001
  arc io 786 22 u 0 = 93002 83002
  arc ib 786 129 u 0 = 93003 83003
  arc ib 688 129 u 0 = 93004 83004
  arc ib 19 129 u 0 = 93005 83005
  ptv 28 7 32807
  ptv 28 8 32808
  ptv 28 9 32809
  ptv 28 15 32815
  ptv 28 16 32816
  ptv 28 24 32824
  dep 19 43 1
  dep 786 43 1
  dep 688 43 1
  dep 471 936 1
  dep 680 937 1
  dep 688 22 1
  dep 479 22 1
  dep 690 22 1
  dep 692 22 1
  dep 685 22 1
  dep 786 22 1
