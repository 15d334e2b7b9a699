# Device data of the Virn family (device-family values 14, 44 and 57) for the shipped designs: one
# atom-type row per primitive the Virn visitor builds. Delays in picoseconds, maximum then minimum:
# an arc's maximum is 10000 plus its number and its minimum the number, so every value names its
# arc. ptv <buried> <id> are a register's timing values, 30000 + 100 * buried type + id (7 Tco,
# 8 Tsu, 9 Th, 15/16 minimum clock high/low, 24 minimum period, 10 and 17 the clear and preset
# paths). A dep line says which register outputs an input reaches.

# 2: LUT cell: data inputs 12-15 and 2 to its combinational output; 16-18 and 271 are never read
atomtype 2 in 12 13 14 15 2 16 17 18 271 out 9 kind lcell
  arc io 12 9 u 0 = 10101 101
  arc io 13 9 u 1 = 10102 102
  arc io 14 9 u 0 = 10103 103
  arc io 15 9 u 0 = 10104 104
  arc io 2 9 u 0 = 10105 105
  arc io 16 9 u 0 = 10106 106
  arc io 17 9 u 0 = 10107 107
  arc io 18 9 u 0 = 10108 108
  arc io 271 9 u 0 = 10109 109

# 3: flip-flop: register 28 behind DB_REG_OUT (10)
atomtype 3 in 7 6 19 30 29 31 8 1 out 10 bur 28 kind reg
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

# 292: JTAG tap (the Kaldo handler): user TCK 192 clocks registers 196, 197, 198
atomtype 292 in 191 192 193 196 out 129 130 131 132 133 134 135 136 137 bur 196 197 198
  arc io 196 129 u 0 = 10401 401
  arc io 191 130 u 0 = 10402 402
  arc io 192 131 u 0 = 10403 403
  arc io 193 132 u 0 = 10404 404
  arc io 192 134 u 0 = 10405 405
  arc io 192 135 u 0 = 10406 406
  arc ib 192 196 u 0 = 10407 407
  arc ib 192 197 u 0 = 10408 408
  arc ib 192 198 u 0 = 10409 409
  arc bo 196 133 u 0 = 10410 410
  arc bo 197 136 u 0 = 10411 411
  arc bo 198 137 u 0 = 10412 412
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

# 148: the second JTAG tap type
atomtype 148 in 191 192 193 196 out 129 130 131 132 133 134 135 136 137 bur 196 197 198
  arc io 196 129 u 0 = 10401 401
  arc io 191 130 u 0 = 10402 402
  arc io 192 131 u 0 = 10403 403
  arc io 193 132 u 0 = 10404 404
  arc io 192 134 u 0 = 10405 405
  arc io 192 135 u 0 = 10406 406
  arc ib 192 196 u 0 = 10407 407
  arc ib 192 197 u 0 = 10408 408
  arc ib 192 198 u 0 = 10409 409
  arc bo 196 133 u 0 = 10410 410
  arc bo 197 136 u 0 = 10411 411
  arc bo 198 137 u 0 = 10412 412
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

# 137: JTAG tap with the core TDO register 229 behind output 923, clocked by input 923
atomtype 137 in 191 192 193 196 923 925 922 924 out 129 923 130 131 132 133 134 135 136 137 bur 229 196 197 198
  arc io 196 129 u 0 = 10401 401
  arc io 191 130 u 0 = 10402 402
  arc io 192 131 u 0 = 10403 403
  arc io 193 132 u 0 = 10404 404
  arc io 192 134 u 0 = 10405 405
  arc io 192 135 u 0 = 10406 406
  arc ib 192 196 u 0 = 10407 407
  arc ib 192 197 u 0 = 10408 408
  arc ib 192 198 u 0 = 10409 409
  arc bo 196 133 u 0 = 10410 410
  arc bo 197 136 u 0 = 10411 411
  arc bo 198 137 u 0 = 10412 412
  arc ib 923 229 u 0 = 10413 413
  arc ib 925 229 u 0 = 10414 414
  arc ib 922 229 u 0 = 10415 415
  arc ib 924 229 u 0 = 10416 416
  arc bo 229 923 u 0 = 10417 417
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

# 293: configuration CRC: register 201 behind DB_REG_OUT (10), output 241 untimed
atomtype 293 in 7 262 257 out 241 10 bur 201
  arc ib 7 201 u 0 = 10501 501
  arc ib 262 201 u 0 = 10502 502
  arc ib 257 201 u 0 = 10503 503
  arc bo 201 10 u 0 = 10504 504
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

# 141: the second configuration CRC type
atomtype 141 in 7 262 257 out 241 10 bur 201
  arc ib 7 201 u 0 = 10501 501
  arc ib 262 201 u 0 = 10502 502
  arc ib 257 201 u 0 = 10503 503
  arc bo 201 10 u 0 = 10504 504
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

# 237: configuration CRC with a second untimed output 942
atomtype 237 in 7 262 257 out 241 942 10 bur 201
  arc ib 7 201 u 0 = 10501 501
  arc ib 262 201 u 0 = 10502 502
  arc ib 257 201 u 0 = 10503 503
  arc bo 201 10 u 0 = 10504 504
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

# 294: remote update: register 201 behind DB_REG_OUT (10), output 240 untimed
atomtype 294 in 7 259 257 258 out 10 240 bur 201
  arc ib 7 201 u 0 = 10601 601
  arc ib 259 201 u 0 = 10602 602
  arc ib 257 201 u 0 = 10603 603
  arc ib 258 201 u 0 = 10604 604
  arc bo 201 10 u 0 = 10605 605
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

# 151: remote update: register 201 behind DB_REG_OUT (10), output 240 untimed
atomtype 151 in 7 259 257 258 out 10 240 bur 201
  arc ib 7 201 u 0 = 10601 601
  arc ib 259 201 u 0 = 10602 602
  arc ib 257 201 u 0 = 10603 603
  arc ib 258 201 u 0 = 10604 604
  arc bo 201 10 u 0 = 10605 605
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

# 296: configuration block: user mode (548) and nCEO (547), timing start points
atomtype 296 out 548 547

# 140: configuration block: user mode (548) and nCEO (547), timing start points
atomtype 140 out 548 547

# 127: configuration block timed at nCEO (547) only
atomtype 127 out 547

# 295: clock output block: clkout ['384'], the observable input register 204 (567) on input 364
atomtype 295 in 364 out 384 567 bur 204
  arc ib 364 204 u 0 = 10701 701
  ptv 204 7 50407
  ptv 204 8 50408
  ptv 204 9 50409
  ptv 204 15 50415
  ptv 204 16 50416
  ptv 204 24 50424
  ptv 204 10 50410
  ptv 204 17 50417
  dep 364 567 1

# 149: clock output block: clkout ['384'], the observable input register 204 (567) on input 364
atomtype 149 in 364 out 384 567 bur 204
  arc ib 364 204 u 0 = 10701 701
  ptv 204 7 50407
  ptv 204 8 50408
  ptv 204 9 50409
  ptv 204 15 50415
  ptv 204 16 50416
  ptv 204 24 50424
  ptv 204 10 50410
  ptv 204 17 50417
  dep 364 567 1

# 239: clock output block: clkout ['384', '944'], the observable input register 204 (567) on input 364
atomtype 239 in 364 out 384 944 567 bur 204
  arc ib 364 204 u 0 = 10702 702
  ptv 204 7 50407
  ptv 204 8 50408
  ptv 204 9 50409
  ptv 204 15 50415
  ptv 204 16 50416
  ptv 204 24 50424
  ptv 204 10 50410
  ptv 204 17 50417
  dep 364 567 1

# 288: source block: every connected output is a timing start point
atomtype 288 out 3 22

# 238: source block: every connected output is a timing start point
atomtype 238 out 3 22

# 240: source block: every connected output is a timing start point
atomtype 240 out 3 22

# 241: source block: every connected output is a timing start point
atomtype 241 out 3 22

# 284: input buffer: pad input 10 to DB_BUFFER_OUT (114)
atomtype 284 in 10 out 114 kind ibuf
  arc io 10 114 u 0 = 10801 801

# 460: input buffer: pad input 10 to DB_BUFFER_OUT (114)
atomtype 460 in 10 out 114 kind ibuf
  arc io 10 114 u 0 = 10802 802

# 285: output buffer: inputs 21 and 9 to DB_BUFFER_OUT (114) and DB_BUFFER_OUTN (115), driving a pad
atomtype 285 in 21 9 out 114 115 kind obuf
  arc io 21 114 u 0 = 10901 901
  arc io 9 114 u 0 = 10902 902
  arc io 21 115 u 1 = 10903 903
  arc io 9 115 u 1 = 10904 904

# 286: pseudo-differential output buffer: input 10 to 114 and 115 with 0 ps (the row is not read)
atomtype 286 in 10 out 114 115
  arc io 10 114 u 0 = 11001 1001
  arc io 10 115 u 1 = 11002 1002

# 287: IO pad: DB_PAD_OUT (116) is the device pin; input 117 from an output buffer
atomtype 287 in 117 out 116 kind pin

# 290: DDIO output: registers 159 (511) and 158 (512); clocks 581, 580, 579 (new usage) or 7 (old)
atomtype 290 in 7 581 580 579 71 548 549 72 8 out 3 511 512 bur 159 158
  arc io 581 3 u 0 = 11101 1101
  arc io 7 3 u 0 = 11102 1102
  arc ib 580 159 u 0 = 11103 1103
  arc ib 7 159 u 0 = 11104 1104
  arc ib 71 159 u 0 = 11105 1105
  arc ib 579 158 u 0 = 11106 1106
  arc ib 7 158 u 0 = 11107 1107
  arc ib 71 158 u 0 = 11108 1108
  arc ib 548 159 u 0 = 11109 1109
  arc ib 72 159 u 0 = 11110 1110
  arc ib 8 159 u 0 = 11111 1111
  arc ib 549 158 u 0 = 11112 1112
  arc ib 72 158 u 0 = 11113 1113
  arc ib 8 158 u 0 = 11114 1114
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

# 291: DDIO output enable: registers 159 (511) and 158 (512) into DB_DATA_OUT (3)
atomtype 291 in 7 71 21 72 8 out 3 511 512 bur 159 158
  arc bo 159 3 u 0 = 11201 1201
  arc bo 158 3 u 0 = 11202 1202
  arc ib 7 159 u 0 = 11203 1203
  arc ib 71 159 u 0 = 11204 1204
  arc ib 7 158 u 0 = 11205 1205
  arc ib 71 158 u 0 = 11206 1206
  arc ib 21 159 u 0 = 11207 1207
  arc ib 21 158 u 0 = 11208 1208
  arc ib 72 159 u 0 = 11209 1209
  arc ib 8 159 u 0 = 11210 1210
  arc ib 72 158 u 0 = 11211 1211
  arc ib 8 158 u 0 = 11212 1212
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

# 280: clock control: input clocks 69 (indexes 0-3) and clock selects 272 to DB_CLOCK_OUT (22);
# clock enable 8 straight (mode 0) or through the falling-edge registers 28 behind 43.0 and 43.1
atomtype 280 in 69 8 272 out 22 43 bur 28
  arc io 69 22 u 0 = 11301 1301
  arc io 272 22 u 0 = 11302 1302
  arc io 8 22 u 0 = 11303 1303
  arc ib 8 28 u 0 = 11304 1304
  arc ib 69 28 u 0 = 11305 1305
  arc ib 272 28 u 0 = 11306 1306
  arc bo 28 22 u 0 = 11307 1307
  arc bb 28 28 u 0 = 11308 1308
  ptv 28 7 32807
  ptv 28 8 32808
  ptv 28 9 32809
  ptv 28 15 32815
  ptv 28 16 32816
  ptv 28 24 32824
  ptv 28 10 32810
  ptv 28 17 32817
  dep 8 43 1
  dep 69 43 1
  dep 272 43 1

# 282: DSP output stage: DB_DATA_A (12) to DB_DATA_OUT (3), through output register 21 when registered
atomtype 282 in 7 8 6 12 out 3 bur 21 kind mac_out
  arc io 12 3 u 0 = 11401 1401
  arc ib 12 21 u 0 = 11402 1402
  arc ib 7 21 u 0 = 11403 1403
  arc ib 8 21 u 0 = 11404 1404
  arc ib 6 21 u 0 = 11405 1405
  arc bo 21 3 u 0 = 11406 1406
  ptv 21 7 32107
  ptv 21 8 32108
  ptv 21 9 32109
  ptv 21 15 32115
  ptv 21 16 32116
  ptv 21 24 32124
  ptv 21 10 32110
  ptv 21 17 32117
  dep 7 3 1
  dep 8 3 1
  dep 6 3 1

# 142: transceiver calibration block: output 231 an asynchronous output, inputs 502 and 736
# asynchronous inputs standing on outputs 4144 and 4145
atomtype 142 in 502 736 out 231 4144 4145 3 bur 143 142 144
  dep 502 4144 1
  dep 736 4145 1

# 143: transceiver clock management unit: registers 21 (392) and 24 (399) and the input register
# 17 (856, from 450) clocked by 459; asynchronous inputs on outputs 477, 474, 475, 479, 476, 674,
# 480; outputs 226, 227, 229, 443 fed by 249, 250, 251, 458; transmit clocks 398 and 385 of 233
atomtype 143 in 249 250 251 450 451 456 458 529 233 459 out 392 399 477 474 475 856 479 476 674 480 226 227 229 443 398 385 bur 21 24 17 144 228 97
  arc bo 21 392 u 0 = 11501 1501
  arc ib 459 21 u 0 = 11502 1502
  arc bo 24 399 u 0 = 11503 1503
  arc ib 459 24 u 0 = 11504 1504
  arc ib 459 17 u 0 = 11505 1505
  arc ib 450 17 u 0 = 11506 1506
  ptv 28 7 32807
  ptv 28 8 32808
  ptv 28 9 32809
  ptv 28 15 32815
  ptv 28 16 32816
  ptv 28 24 32824
  ptv 28 10 32810
  ptv 28 17 32817
  dep 459 392 1
  dep 459 399 1
  dep 459 856 1
  dep 450 856 1
  dep 249 477 1
  dep 250 474 1
  dep 251 475 1
  dep 451 479 1
  dep 456 476 1
  dep 458 674 1
  dep 529 480 1
  dep 249 226 1
  dep 250 227 1
  dep 251 229 1
  dep 458 443 1

# 145: transceiver RX PMA: its receive clock (22) from the clock at input 678
atomtype 145 in 678 out 22 3

# 147: transceiver TX PMA: its clock (22) from refclk0in (3012)
atomtype 147 in 3012 out 22
  dep 3012 22 1

# 146: transceiver TX PCS (its input-port map)
atomtype 146 in 19 470 880 668 201 out 43 4142
