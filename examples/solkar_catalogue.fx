# Device data of the Solkar family (device-family value 42) for the shipped designs. The KDQ
# catalogue comes first (with the Kaldo one it includes): a Solkar netlist holds the KDQ types and
# is routed as a KDQ one. The Solkar group's types follow. A type that a Kaldo handler builds has
# the ports of its Kaldo twin and the same arcs with 50000 added to both values (maximum 60000
# plus the arc's number, minimum 50000 plus it); the JTAG, nCEO and clock-output types take the
# Virn rows the same way. ptv <buried> <id> are a register's timing values, 30000 + 100 * buried
# type + id, as in the other catalogues.
include kdq_catalogue.fx

# 133: flip-flop (the ports of Kaldo type 243): register 28 behind DB_REG_OUT (10)
atomtype 133 in 7 6 19 30 29 31 8 1 out 10 bur 28 kind reg
  arc ib 7 28 u 0 = 60201 50201
  arc ib 6 28 u 0 = 60202 50202
  arc ib 19 28 u 0 = 60203 50203
  arc ib 30 28 u 0 = 60204 50204
  arc ib 29 28 u 0 = 60205 50205
  arc ib 31 28 u 0 = 60206 50206
  arc ib 8 28 u 0 = 60207 50207
  arc ib 1 28 u 0 = 60208 50208
  arc bo 28 10 u 0 = 60209 50209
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

# 134: input buffer (Kaldo type 254): pad input 10 to DB_BUFFER_OUT (114)
atomtype 134 in 10 out 114 kind ibuf
  arc io 10 114 u 0 = 60801 50801

# 135: output buffer (Kaldo type 255): inputs 21 and 9 to 114 and 115, driving a pad
atomtype 135 in 21 9 out 114 115 kind obuf
  arc io 21 114 u 0 = 60901 50901
  arc io 9 114 u 0 = 60902 50902
  arc io 21 115 u 1 = 60903 50903
  arc io 9 115 u 1 = 60904 50904

# 136: IO pad (Kaldo type 257): DB_PAD_OUT (116) is the device pin
atomtype 136 in 117 out 116 kind pin

# 128: DDIO input (Kaldo type 266): HIGH 158 (510), LOW 159 (509) fed by the capture register 28 (511)
atomtype 128 in 7 550 71 19 72 8 out 509 510 511 bur 158 159 28
  arc ib 7 158 u 0 = 61301 51301
  arc ib 71 158 u 0 = 61302 51302
  arc ib 19 158 u 0 = 61303 51303
  arc ib 72 158 u 0 = 61304 51304
  arc ib 8 158 u 0 = 61305 51305
  arc bo 158 510 u 0 = 61306 51306
  arc ib 7 159 u 0 = 61307 51307
  arc ib 71 159 u 0 = 61308 51308
  arc ib 72 159 u 0 = 61309 51309
  arc ib 8 159 u 0 = 61310 51310
  arc bo 159 509 u 0 = 61311 51311
  arc ib 7 28 u 0 = 61312 51312
  arc ib 550 28 u 0 = 61313 51313
  arc ib 71 28 u 0 = 61314 51314
  arc ib 19 28 u 0 = 61315 51315
  arc ib 72 28 u 0 = 61316 51316
  arc ib 8 28 u 0 = 61317 51317
  arc bb 28 159 u 0 = 61318 51318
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

# 130: DDIO output (Kaldo type 265): registers 159 (511), 158 (512.0), 207 (512.1)
atomtype 130 in 7 580 579 581 71 548 549 72 8 out 3 511 512 bur 159 158 207
  arc io 581 3 u 0 = 61201 51201
  arc io 7 3 u 0 = 61202 51202
  arc ib 580 159 u 0 = 61203 51203
  arc ib 7 159 u 0 = 61204 51204
  arc ib 71 159 u 0 = 61205 51205
  arc ib 548 159 u 0 = 61206 51206
  arc ib 72 159 u 0 = 61207 51207
  arc ib 8 159 u 0 = 61208 51208
  arc ib 579 158 u 0 = 61209 51209
  arc ib 7 158 u 0 = 61210 51210
  arc ib 71 158 u 0 = 61211 51211
  arc ib 549 158 u 0 = 61212 51212
  arc ib 72 158 u 0 = 61213 51213
  arc ib 8 158 u 0 = 61214 51214
  arc ib 579 207 u 0 = 61215 51215
  arc ib 7 207 u 0 = 61216 51216
  arc ib 71 207 u 0 = 61217 51217
  arc ib 72 207 u 0 = 61218 51218
  arc ib 8 207 u 0 = 61219 51219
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

# 129: DDIO output enable (Kaldo type 267): registers 159 (511) and 158 (512) feed DB_DATA_OUT (3)
atomtype 129 in 7 71 72 8 21 out 3 511 512 bur 159 158
  arc bo 159 3 u 0 = 61401 51401
  arc bo 158 3 u 0 = 61402 51402
  arc ib 7 159 u 0 = 61403 51403
  arc ib 71 159 u 0 = 61404 51404
  arc ib 72 159 u 0 = 61405 51405
  arc ib 8 159 u 0 = 61406 51406
  arc ib 7 158 u 0 = 61407 51407
  arc ib 71 158 u 0 = 61408 51408
  arc ib 21 158 u 0 = 61409 51409
  arc ib 72 158 u 0 = 61410 51410
  arc ib 8 158 u 0 = 61411 51411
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

# 131: DQS delay chain (Kaldo type 270): output 260 from the DQS input, register 28 (524)
atomtype 131 in 556 269 270 74 out 260 524 bur 28
  arc io 556 260 u 0 = 62601 52601
  arc ib 269 28 u 0 = 62602 52602
  arc ib 74 28 u 0 = 62603 52603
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

# 132: DQS enable control (Kaldo type 272): output 525 behind registers 164 and 165 (526), register 28 (524)
atomtype 132 in 7 560 out 525 526 524 bur 164 165 28
  arc bo 164 525 u 0 = 62801 52801
  arc ib 7 164 u 0 = 62802 52802
  arc bo 165 525 u 0 = 62803 52803
  arc ib 7 165 u 0 = 62804 52804
  arc ib 560 28 u 0 = 62805 52805
  arc ib 7 28 u 0 = 62806 52806
  arc ib 560 164 u 0 = 62807 52807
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

# 139: source block (Kaldo type 261): its outputs are timing start points
atomtype 139 out 3 9

# 137: JTAG tap with the core TDO register 229 behind output 923, clocked by input 923
atomtype 137 in 191 192 193 196 923 925 922 924 out 129 923 130 131 132 133 134 135 136 137 bur 229 196 197 198
  arc io 196 129 u 0 = 60401 50401
  arc io 191 130 u 0 = 60402 50402
  arc io 192 131 u 0 = 60403 50403
  arc io 193 132 u 0 = 60404 50404
  arc io 192 134 u 0 = 60405 50405
  arc io 192 135 u 0 = 60406 50406
  arc ib 192 196 u 0 = 60407 50407
  arc ib 192 197 u 0 = 60408 50408
  arc ib 192 198 u 0 = 60409 50409
  arc bo 196 133 u 0 = 60410 50410
  arc bo 197 136 u 0 = 60411 50411
  arc bo 198 137 u 0 = 60412 50412
  arc ib 923 229 u 0 = 60413 50413
  arc ib 925 229 u 0 = 60414 50414
  arc ib 922 229 u 0 = 60415 50415
  arc ib 924 229 u 0 = 60416 50416
  arc bo 229 923 u 0 = 60417 50417
  ptv 229 7 52907
  ptv 229 8 52908
  ptv 229 9 52909
  ptv 229 15 52915
  ptv 229 16 52916
  ptv 229 24 52924
  ptv 229 10 52910
  ptv 229 17 52917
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
  dep 923 923 1
  dep 925 923 1
  dep 922 923 1
  dep 924 923 1

# 127: configuration block timed at nCEO (547) only
atomtype 127 out 547

# 295: clock output block: clock output 384, the observable input register 204 (567) on input 364
atomtype 295 in 364 out 384 567 bur 204
  arc ib 364 204 u 0 = 60701 50701
  ptv 204 7 50407
  ptv 204 8 50408
  ptv 204 9 50409
  ptv 204 15 50415
  ptv 204 16 50416
  ptv 204 24 50424
  ptv 204 10 50410
  ptv 204 17 50417
  dep 364 567 1

# 138: probe block: register 101 behind clock_out (882), clocked by the scan clock 180 and fed by
# 242, 904 and 902; register 230 behind data_out (880), clocked by 385 and fed by 386; select_out
# (883) untimed; done (881), control_probe (884) and comp_probe (545) from 385; scan_out (223)
# from 242
atomtype 138 in 180 242 904 902 385 386 out 882 880 883 881 884 545 223 bur 101 230
  arc ib 180 101 u 0 = 63201 53201
  arc ib 242 101 u 0 = 63202 53202
  arc ib 904 101 u 0 = 63203 53203
  arc ib 902 101 u 0 = 63204 53204
  arc ib 385 230 u 0 = 63205 53205
  arc ib 386 230 u 0 = 63206 53206
  arc io 385 881 u 0 = 63207 53207
  arc io 385 884 u 0 = 63208 53208
  arc io 385 545 u 0 = 63209 53209
  arc io 242 223 u 0 = 63210 53210
  ptv 101 7 40107
  ptv 101 8 40108
  ptv 101 9 40109
  ptv 101 15 40115
  ptv 101 16 40116
  ptv 101 24 40124
  ptv 101 10 40110
  ptv 101 17 40117
  ptv 230 7 53007
  ptv 230 8 53008
  ptv 230 9 53009
  ptv 230 15 53015
  ptv 230 16 53016
  ptv 230 24 53024
  ptv 230 10 53010
  ptv 230 17 53017
  dep 180 882 1
  dep 242 882 1
  dep 904 882 1
  dep 902 882 1
  dep 385 880 1
  dep 386 880 1
