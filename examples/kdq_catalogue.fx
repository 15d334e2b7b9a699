# Device data of the KDQ family (device-family values 7 and 50) for the shipped designs. The
# Kaldo catalogue comes first: the bias generator, the memory-interface blocks and the PYM-group
# types a KDQ netlist holds are its rows. Each KDQ type that a Kaldo handler builds has the ports
# of its Kaldo twin and the same arcs with 70000 added to both values, so every value names its
# arc and its family. The transceiver types follow with the arcs their delayed edges read (an
# arc's maximum is 90000 plus its number and its minimum 80000 plus it); their other edges have
# fixed delays.
include kaldo_catalogue.fx

# 152: LUT cell (the ports of Kaldo type 242)
atomtype 152 in 12 13 14 15 16 17 18 2 271 out 9 kind lcell
  arc io 12 9 u 0 = 80101 70101
  arc io 13 9 u 1 = 80102 70102
  arc io 14 9 u 0 = 80103 70103
  arc io 15 9 u 0 = 80104 70104
  arc io 16 9 u 0 = 80105 70105
  arc io 17 9 u 0 = 80106 70106
  arc io 18 9 u 0 = 80107 70107
  arc io 2 9 u 0 = 80108 70108
  arc io 271 9 u 0 = 80109 70109

# 153: flip-flop (the ports of Kaldo type 243)
atomtype 153 in 7 6 19 30 29 31 8 1 out 10 bur 28 kind reg
  arc ib 7 28 u 0 = 80201 70201
  arc ib 6 28 u 0 = 80202 70202
  arc ib 19 28 u 0 = 80203 70203
  arc ib 30 28 u 0 = 80204 70204
  arc ib 29 28 u 0 = 80205 70205
  arc ib 31 28 u 0 = 80206 70206
  arc ib 8 28 u 0 = 80207 70207
  arc ib 1 28 u 0 = 80208 70208
  arc bo 28 10 u 0 = 80209 70209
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

# 154: JTAG (the ports of Kaldo type 245)
atomtype 154 in 191 192 193 196 out 129 130 131 132 133 134 135 136 137 bur 196 197 198
  arc io 196 129 u 0 = 80401 70401
  arc io 191 130 u 0 = 80402 70402
  arc io 192 131 u 0 = 80403 70403
  arc io 193 132 u 0 = 80404 70404
  arc io 192 134 u 0 = 80405 70405
  arc io 192 135 u 0 = 80406 70406
  arc ib 192 196 u 0 = 80407 70407
  arc ib 192 197 u 0 = 80408 70408
  arc ib 192 198 u 0 = 80409 70409
  arc bo 196 133 u 0 = 80410 70410
  arc bo 197 136 u 0 = 80411 70411
  arc bo 198 137 u 0 = 80412 70412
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

# 155: CRC block (the ports of Kaldo type 246)
atomtype 155 in 7 262 257 out 241 10 bur 201
  arc ib 7 201 u 0 = 80501 70501
  arc ib 262 201 u 0 = 80502 70502
  arc ib 257 201 u 0 = 80503 70503
  arc bo 201 10 u 0 = 80504 70504
  ptv 201 7 50107
  ptv 201 8 50108
  ptv 201 9 50109
  ptv 201 15 50115
  ptv 201 16 50116
  ptv 201 24 50124
  ptv 201 10 50110
  ptv 201 17 50117
  dep 7 10 1
  dep 262 10 1
  dep 257 10 1

# 156: remote-update block (the ports of Kaldo type 247)
atomtype 156 in 7 259 257 258 out 10 240 bur 201
  arc ib 7 201 u 0 = 80601 70601
  arc ib 259 201 u 0 = 80602 70602
  arc ib 257 201 u 0 = 80603 70603
  arc ib 258 201 u 0 = 80604 70604
  arc bo 201 10 u 0 = 80605 70605
  ptv 201 7 50107
  ptv 201 8 50108
  ptv 201 9 50109
  ptv 201 15 50115
  ptv 201 16 50116
  ptv 201 24 50124
  ptv 201 10 50110
  ptv 201 17 50117
  dep 7 10 1
  dep 259 10 1
  dep 257 10 1
  dep 258 10 1

# 157: fixed-delay block (the ports of Kaldo type 248)
atomtype 157 in 19 267 268 7 21 out 3 555 556 384
  dep 19 3 1
  dep 267 555 1
  dep 21 555 1
  dep 268 556 1
  dep 21 556 1
  dep 7 384 1
  dep 21 384 1

# 158: temperature diode (the ports of Kaldo type 249)
atomtype 158 in 8 7 6 369 out 552 523 554 553 bur 205 206
  arc ib 8 205 u 0 = 80701 70701
  arc ib 7 205 u 0 = 80702 70702
  arc ib 6 205 u 0 = 80703 70703
  arc ib 8 206 u 0 = 80704 70704
  arc ib 7 206 u 0 = 80705 70705
  arc ib 6 206 u 0 = 80706 70706
  arc ib 369 206 u 0 = 80707 70707
  arc bo 205 552 u 0 = 80708 70708
  arc bo 206 553 u 0 = 80709 70709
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

# 159: clock buffer (the ports of Kaldo type 250)
atomtype 159 in 69 8 out 22 378 43 bur 150 151
  arc io 8 22 u 0 = 81601 71601
  arc io 8 378 u 0 = 81602 71602
  arc io 69 22 u 0 = 81603 71603
  arc bo 150 22 u 0 = 81604 71604
  arc bo 150 378 u 0 = 81605 71605
  arc bo 151 22 u 0 = 81606 71606
  arc bo 151 378 u 0 = 81607 71607
  arc bb 150 151 u 0 = 81608 71608
  arc ib 8 150 u 0 = 81609 71609
  arc ib 69 150 u 0 = 81610 71610
  arc ib 69 151 u 0 = 81611 71611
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

# 160: clock output (the ports of Kaldo type 251)
atomtype 160 in 69 272 out 22
  arc io 69 22 u 0 = 81701 71701
  arc io 272 22 u 0 = 81702 71702

# 161: DDIO output (the ports of Kaldo type 265)
atomtype 161 in 7 580 579 581 71 548 549 72 8 out 3 511 512 bur 159 158 207
  arc io 581 3 u 0 = 81201 71201
  arc io 7 3 u 0 = 81202 71202
  arc ib 580 159 u 0 = 81203 71203
  arc ib 7 159 u 0 = 81204 71204
  arc ib 71 159 u 0 = 81205 71205
  arc ib 548 159 u 0 = 81206 71206
  arc ib 72 159 u 0 = 81207 71207
  arc ib 8 159 u 0 = 81208 71208
  arc ib 579 158 u 0 = 81209 71209
  arc ib 7 158 u 0 = 81210 71210
  arc ib 71 158 u 0 = 81211 71211
  arc ib 549 158 u 0 = 81212 71212
  arc ib 72 158 u 0 = 81213 71213
  arc ib 8 158 u 0 = 81214 71214
  arc ib 579 207 u 0 = 81215 71215
  arc ib 7 207 u 0 = 81216 71216
  arc ib 71 207 u 0 = 81217 71217
  arc ib 72 207 u 0 = 81218 71218
  arc ib 8 207 u 0 = 81219 71219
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

# 162: DDIO input (the ports of Kaldo type 266)
atomtype 162 in 7 550 71 19 72 8 out 509 510 511 bur 158 159 28
  arc ib 7 158 u 0 = 81301 71301
  arc ib 71 158 u 0 = 81302 71302
  arc ib 19 158 u 0 = 81303 71303
  arc ib 72 158 u 0 = 81304 71304
  arc ib 8 158 u 0 = 81305 71305
  arc bo 158 510 u 0 = 81306 71306
  arc ib 7 159 u 0 = 81307 71307
  arc ib 71 159 u 0 = 81308 71308
  arc ib 72 159 u 0 = 81309 71309
  arc ib 8 159 u 0 = 81310 71310
  arc bo 159 509 u 0 = 81311 71311
  arc ib 7 28 u 0 = 81312 71312
  arc ib 550 28 u 0 = 81313 71313
  arc ib 71 28 u 0 = 81314 71314
  arc ib 19 28 u 0 = 81315 71315
  arc ib 72 28 u 0 = 81316 71316
  arc ib 8 28 u 0 = 81317 71317
  arc bb 28 159 u 0 = 81318 71318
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

# 163: DDIO output enable (the ports of Kaldo type 267)
atomtype 163 in 7 71 72 8 21 out 3 511 512 bur 159 158
  arc bo 159 3 u 0 = 81401 71401
  arc bo 158 3 u 0 = 81402 71402
  arc ib 7 159 u 0 = 81403 71403
  arc ib 71 159 u 0 = 81404 71404
  arc ib 72 159 u 0 = 81405 71405
  arc ib 8 159 u 0 = 81406 71406
  arc ib 7 158 u 0 = 81407 71407
  arc ib 71 158 u 0 = 81408 71408
  arc ib 21 158 u 0 = 81409 71409
  arc ib 72 158 u 0 = 81410 71410
  arc ib 8 158 u 0 = 81411 71411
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

# 174: input buffer (the ports of Kaldo type 254)
atomtype 174 in 10 out 114 kind ibuf
  arc io 10 114 u 0 = 80801 70801

# 175: output buffer (the ports of Kaldo type 255)
atomtype 175 in 21 9 out 114 115 kind obuf
  arc io 21 114 u 0 = 80901 70901
  arc io 9 114 u 0 = 80902 70902
  arc io 21 115 u 1 = 80903 70903
  arc io 9 115 u 1 = 80904 70904

# 176: pseudo-differential output (the ports of Kaldo type 256)
atomtype 176 in 10 out 114 115
  arc io 10 114 u 0 = 81001 71001
  arc io 10 115 u 1 = 81002 71002

# 177: IO pad (the ports of Kaldo type 257)
atomtype 177 in 117 out 116 kind pin

# 178: LVDS receiver (the ports of Kaldo type 263)
atomtype 178 in 33 19 207 out 3 13 244 245 246 14 15 43 bur 21 118 161 162
  arc ib 33 21 u 0 = 81901 71901
  arc bo 21 3 u 0 = 81902 71902
  arc io 33 15 u 0 = 81903 71903
  arc ib 33 118 u 0 = 81904 71904
  arc ib 207 118 u 0 = 81905 71905
  arc bo 118 14 u 0 = 81906 71906
  arc ib 19 161 u 0 = 81907 71907
  arc ib 33 161 u 0 = 81908 71908
  arc ib 19 162 u 0 = 81909 71909
  arc ib 33 162 u 0 = 81910 71910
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

# 179: LVDS transmitter (the ports of Kaldo type 264)
atomtype 179 in 33 19 out 3 227 247 43 bur 21 96 17 97
  arc io 33 3 u 0 = 82001 72001
  arc ib 33 21 u 0 = 82002 72002
  arc bo 21 3 u 0 = 82003 72003
  arc ib 33 96 u 0 = 82004 72004
  arc bo 96 3 u 0 = 82005 72005
  arc ib 33 97 u 0 = 82006 72006
  arc bb 97 17 u 0 max 82007 70000 70000 82007 min 72007 70000 70000 72007
  arc ib 19 17 u 0 = 82008 72008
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

# 180: multiplier (the ports of Kaldo type 252)
atomtype 180 in 12 13 7 8 6 out 3 106 138 139 bur 0 1 101 kind mac_mult
  arc io 12 3 u 0 = 82301 72301
  arc io 13 3 u 0 = 82302 72302
  arc bo 0 3 u 0 = 82303 72303
  arc bo 1 3 u 0 = 82304 72304
  arc ib 12 0 u 0 = 82305 72305
  arc ib 13 1 u 0 = 82306 72306
  arc ib 7 0 u 0 = 82307 72307
  arc ib 7 1 u 0 = 82308 72308
  arc ib 7 101 u 0 = 82309 72309
  arc ib 6 0 u 0 = 82310 72310
  arc ib 6 101 u 0 = 82311 72311
  arc bo 101 106 u 0 = 82312 72312
  arc bb 0 101 u 0 = 82313 72313
  arc ib 8 0 u 0 = 82314 72314
  arc ib 8 1 u 0 = 82315 72315
  arc ib 8 101 u 0 = 82316 72316
  ptv 0 7 30007
  ptv 0 8 30008
  ptv 0 9 30009
  ptv 0 15 30015
  ptv 0 16 30016
  ptv 0 24 30024
  ptv 0 10 30010
  ptv 0 17 30017
  ptv 1 7 30107
  ptv 1 8 30108
  ptv 1 9 30109
  ptv 1 15 30115
  ptv 1 16 30116
  ptv 1 24 30124
  ptv 1 10 30110
  ptv 1 17 30117
  ptv 101 7 40107
  ptv 101 8 40108
  ptv 101 9 40109
  ptv 101 15 40115
  ptv 101 16 40116
  ptv 101 24 40124
  ptv 101 10 40110
  ptv 101 17 40117
  dep 7 138 1
  dep 6 138 1
  dep 12 138 1
  dep 7 139 1
  dep 6 139 1
  dep 13 139 1
  dep 7 106 1
  dep 6 106 1

# 181: multiplier output stage (the ports of Kaldo type 253)
atomtype 181 in 12 13 14 15 7 8 6 out 3 102 489 490 491 566 487 488 bur 0 192 50 21 189 kind mac_out
  arc ib 12 0 u 0 = 82401 72401
  arc ib 13 0 u 0 = 82402 72402
  arc ib 7 0 u 0 = 82403 72403
  arc ib 6 0 u 0 = 82404 72404
  arc bb 0 21 u 0 = 82405 72405
  arc bo 0 3 u 0 = 82406 72406
  arc ib 7 21 u 0 = 82407 72407
  arc ib 6 21 u 0 = 82408 72408
  arc bo 21 3 u 0 = 82409 72409
  arc io 12 3 u 0 = 82410 72410
  arc io 13 3 u 0 = 82411 72411
  arc ib 12 21 u 0 = 82412 72412
  arc ib 13 21 u 0 = 82413 72413
  arc bo 0 102 u 0 = 82414 72414
  arc io 12 102 u 0 = 82415 72415
  arc io 13 102 u 0 = 82416 72416
  arc ib 8 0 u 0 = 82417 72417
  arc ib 8 21 u 0 = 82418 72418
  arc ib 8 189 u 0 = 82419 72419
  arc bo 21 487 u 0 = 82420 72420
  ptv 0 7 30007
  ptv 0 8 30008
  ptv 0 9 30009
  ptv 0 15 30015
  ptv 0 16 30016
  ptv 0 24 30024
  ptv 0 10 30010
  ptv 0 17 30017
  ptv 21 7 32107
  ptv 21 8 32108
  ptv 21 9 32109
  ptv 21 15 32115
  ptv 21 16 32116
  ptv 21 24 32124
  ptv 21 10 32110
  ptv 21 17 32117
  ptv 189 7 48907
  ptv 189 8 48908
  ptv 189 9 48909
  ptv 189 15 48915
  ptv 189 16 48916
  ptv 189 24 48924
  ptv 189 10 48910
  ptv 189 17 48917
  dep 7 489 1
  dep 6 489 1
  dep 12 489 1
  dep 13 489 1
  dep 7 3 1
  dep 6 3 1
  dep 12 3 1
  dep 13 3 1
  dep 12 102 1
  dep 13 102 1

# 182: two-register block (the ports of Kaldo type 260)
atomtype 182 in 385 386 387 551 out 520 357 bur 160 144
  arc ib 385 160 u 0 = 81101 71101
  arc ib 386 160 u 0 = 81102 71102
  arc ib 387 160 u 0 = 81103 71103
  arc ib 551 160 u 0 = 81104 71104
  arc bo 160 520 u 0 = 81105 71105
  arc ib 385 144 u 0 = 81106 71106
  arc ib 386 144 u 0 = 81107 71107
  arc ib 387 144 u 0 = 81108 71108
  arc ib 551 144 u 0 = 81109 71109
  arc bo 144 357 u 0 = 81110 71110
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

# 183: source block (the ports of Kaldo type 261)
atomtype 183 out 3 9

# 184: PLL (the ports of Kaldo type 262)
atomtype 184 in 7 180 182 540 181 71 537 536 538 out 22 4139 4140 250 257 483 484 485 109 13 111 486 814 565 563 564 bur 194 101 156 155 166 kind pll
  arc ib 7 194 u 0 = 81801 71801
  arc io 7 4140 u 0 = 81802 71802
  arc bo 101 250 u 0 = 81803 71803
  arc io 180 257 u 0 = 81804 71804
  arc io 71 257 u 0 = 81805 71805
  arc ib 180 101 u 0 = 81806 71806
  arc ib 182 101 u 0 = 81807 71807
  arc ib 540 101 u 0 = 81808 71808
  arc ib 181 101 u 0 = 81809 71809
  arc bb 101 101 u 0 = 81810 71810
  arc ib 180 156 u 0 = 81811 71811
  arc ib 537 156 u 0 = 81812 71812
  arc ib 180 155 u 0 = 81813 71813
  arc ib 536 155 u 0 = 81814 71814
  arc ib 180 166 u 0 = 81815 71815
  arc ib 538 166 u 0 = 81816 71816
  arc io 180 483 u 0 = 81817 71817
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

# 185: RAM block (the ports of Kaldo type 258)
atomtype 185 in 89 88 81 107 92 101 100 108 104 93 171 172 33 34 39 40 41 42 37 38 out 41 42 513 566 117 118 120 123 127 128 bur 86 87 88 90 91 93 95 157 102 103
  arc ib 41 102 u 0 = 92001 82001
  arc ib 33 102 u 0 = 92002 82002
  arc bo 102 127 u 0 = 92003 82003
  arc ib 42 103 u 0 = 92004 82004
  arc ib 34 103 u 0 = 92005 82005
  arc bo 103 128 u 0 = 92006 82006
  arc bb 87 90 u 0 = 92015 82015
  arc bb 92 95 u 0 = 92016 82016
  dep 41 127 1
  dep 33 127 1
  dep 42 128 1
  dep 34 128 1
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
  arc ib 89 86 u 0 = 82101 72101
  arc ib 88 86 u 0 = 82102 72102
  arc ib 81 87 u 0 = 82103 72103
  arc ib 107 88 u 0 = 82104 72104
  arc ib 92 88 u 0 = 82105 72105
  arc ib 101 91 u 0 = 82106 72106
  arc ib 100 91 u 0 = 82107 72107
  arc ib 108 93 u 0 = 82108 72108
  arc ib 104 93 u 0 = 82109 72109
  arc ib 33 86 u 0 = 82111 72111
  arc ib 33 87 u 0 = 82112 72112
  arc ib 33 88 u 0 = 82113 72113
  arc ib 39 86 u 0 = 82114 72114
  arc ib 39 87 u 0 = 82115 72115
  arc ib 39 88 u 0 = 82116 72116
  arc ib 41 86 u 0 = 82117 72117
  arc ib 41 87 u 0 = 82118 72118
  arc ib 41 88 u 0 = 82119 72119
  arc ib 37 86 u 0 = 82120 72120
  arc ib 37 87 u 0 = 82121 72121
  arc ib 37 88 u 0 = 82122 72122
  arc ib 34 91 u 0 = 82123 72123
  arc ib 34 93 u 0 = 82124 72124
  arc ib 33 90 u 0 = 82131 72131
  arc ib 39 90 u 0 = 82132 72132
  arc ib 37 90 u 0 = 82133 72133
  arc bo 90 41 u 0 = 82134 72134
  arc ib 34 95 u 0 = 82135 72135
  arc bo 95 42 u 0 = 82136 72136
  arc ib 34 157 u 0 = 82137 72137
  arc bo 157 513 u 0 = 82138 72138
  arc bb 86 90 u 0 = 82141 72141
  arc bb 88 90 u 0 = 82142 72142
  arc bo 86 41 u 0 = 82143 72143
  arc bo 88 41 u 0 = 82144 72144
  arc bo 91 42 u 0 = 82145 72145
  arc bo 93 42 u 0 = 82146 72146
  arc bb 91 95 u 0 = 82147 72147
  arc bb 93 95 u 0 = 82148 72148
  arc bo 91 513 u 0 = 82149 72149
  arc bo 93 513 u 0 = 82150 72150
  arc bb 91 157 u 0 = 82151 72151
  arc bb 93 157 u 0 = 82152 72152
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

# 186: LUT RAM (the ports of Kaldo type 259)
atomtype 186 in 19 7 35 535 36 8 50 out 3 943 515 514 879 bur 145 148 146 160
  arc bo 145 3 u 0 = 92011 82011
  arc bo 148 3 u 0 = 92012 82012
  arc bo 146 3 u 0 = 92013 82013
  arc ib 19 145 u 0 = 92014 82014
  dep 19 943 1
  arc ib 7 145 u 0 = 82201 72201
  arc ib 35 148 u 0 = 82202 72202
  arc ib 7 148 u 0 = 82203 72203
  arc ib 535 146 u 0 = 82204 72204
  arc ib 7 146 u 0 = 82205 72205
  arc ib 8 160 u 0 = 82206 72206
  arc ib 7 160 u 0 = 82207 72207
  arc io 36 3 idx 0 u 0 = 82208 72208
  arc io 36 3 idx 1 u 0 = 82209 72209
  ptv 145 7 44507
  ptv 145 8 44508
  ptv 145 9 44509
  ptv 145 15 44515
  ptv 145 16 44516
  ptv 145 24 44524
  ptv 145 10 44510
  ptv 145 17 44517
  ptv 148 7 44807
  ptv 148 8 44808
  ptv 148 9 44809
  ptv 148 15 44815
  ptv 148 16 44816
  ptv 148 24 44824
  ptv 148 10 44810
  ptv 148 17 44817
  ptv 146 7 44607
  ptv 146 8 44608
  ptv 146 9 44609
  ptv 146 15 44615
  ptv 146 16 44616
  ptv 146 24 44624
  ptv 146 10 44610
  ptv 146 17 44617
  ptv 160 7 46007
  ptv 160 8 46008
  ptv 160 9 46009
  ptv 160 15 46015
  ptv 160 16 46016
  ptv 160 24 46024
  ptv 160 10 46010
  ptv 160 17 46017
  dep 7 943 1
  dep 35 515 1
  dep 7 515 1
  dep 535 514 1
  dep 7 514 1
  dep 8 879 1
  dep 7 879 1
  dep 36 3 1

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
# clock outputs 22 and 848 from the reference clocks
atomtype 172 in 489 455 201 19 223 458 473 out 22 848 386 387 43 481 956 bur 112 138 139 144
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
