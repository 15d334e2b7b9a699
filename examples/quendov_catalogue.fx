# Device data of the QuendoV family (device-family value 8) for the shipped designs. QuendoV
# designs contain the TorvexV atom types, whose rows the TorvexV catalogue gives; the rows here
# are the QuendoV atom types. The same value rule: an arc's maximum is 10000 plus its number and
# its minimum the number, so every value names its arc.
include torvexv_catalogue.fx

# ---- PLL sub-atoms, older (506, 556-562) and newer (613, 615-621) codes
# 506 / 613: fractional PLL: reference clock 3259 to its outputs 4347, 4392, 4513
atomtype 506 in 3259 out 4347 4392 4513 4348
  arc io 3259 4347 = 15001 5001
  arc io 3259 4392 = 15002 5002
  arc io 3259 4513 = 15003 5003
atomtype 613 in 3259 out 4347 4392 4513 4348
  arc io 3259 4347 = 15011 5011
  arc io 3259 4392 = 15012 5012
  arc io 3259 4513 = 15013 5013
# 557 / 616: DPA output
atomtype 557 in 6970 out 7898 7899
  arc io 6970 7898 = 15021 5021
atomtype 616 in 6970 out 7898 7899
  arc io 6970 7898 = 15031 5031
# 559 / 618: LVDS output: both outputs take the arc toward 4356, or toward 4376 for a PLL in a
# corner of the die
atomtype 559 in 3309 out 4356 4376 4377
  arc io 3309 4356 = 15041 5041
  arc io 3309 4376 = 15042 5042
atomtype 618 in 3309 out 4356 4376 4377
  arc io 3309 4356 = 15051 5051
  arc io 3309 4376 = 15052 5052

# ---- Logic, clock network, IO and memory-interface blocks: the ports, arcs and timing values of
# the TorvexV type each is built as
# 376: LUT cell (as 190)
atomtype 376 in 12 13 14 15 16 17 18 2 271 out 9 kind lcell
  arc io 12 9 u 0 = 10101 101
  arc io 13 9 u 1 = 10102 102
  arc io 14 9 u 0 = 10103 103
  arc io 15 9 u 0 = 10104 104
  arc io 16 9 u 0 = 10105 105
  arc io 17 9 u 0 = 10106 106
  arc io 18 9 u 0 = 10107 107
  arc io 2 9 u 0 = 10108 108
  arc io 271 9 u 0 = 10109 109
# 377: register (as 191)
atomtype 377 in 7 6 19 30 29 31 8 1 out 10 bur 28 kind reg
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
# 378: LUT RAM (as 193)
atomtype 378 in 81 107 108 171 33 34 39 40 41 6 out 42 121 123 125 943 879 bur 95 87 88 89 145 160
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
# 397: JTAG (as 202)
atomtype 397 in 191 192 193 196 out 129 923 130 131 132 133 134 135 136 137 bur 196 197 198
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
# 393: source block (as 198)
atomtype 393 out 3 9
# 380: clock control (as 195)
atomtype 380 in 69 8 out 22 378 43 bur 150 151
  arc io 8 22 u 0 = 14791 4791
  arc io 69 22 u 0 = 14792 4792
  arc ib 69 150 u 0 = 14793 4793
  arc ib 69 151 u 0 = 14794 4794
# 381: clock output (as 196)
atomtype 381 in 69 272 out 22
  arc io 69 22 u 0 = 14801 4801
  arc io 272 22 u 0 = 14802 4802
# 371: IO input buffer (as 188)
atomtype 371 in 10 out 114 kind ibuf
  arc io 10 114 = 14781 4781
# 372: IO output buffer (as 189)
atomtype 372 in 21 9 out 114 115 kind obuf
  arc io 21 114 u 0 = 12101 2101
  arc io 9 114 u 0 = 12102 2102
  arc io 21 115 u 1 = 12103 2103
  arc io 9 115 u 1 = 12104 2104
# 370: IO pad (as 187)
atomtype 370 in 117 out 116 kind pin
# 373: DDIO input (as 226)
atomtype 373 in 7 550 71 19 72 8 out 509 510 511 bur 158 159 28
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
# 375: DDIO output (as 228)
atomtype 375 in 7 580 579 581 71 548 549 72 8 out 3 511 512 bur 159 158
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
# 374: DDIO output enable (as 227)
atomtype 374 in 7 71 72 8 21 out 3 511 512 bur 159 158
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
# 386: DLL (as 205)
atomtype 386 in 7 out 13 251 344 346 521 522 bur 163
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
# 390: DQS delay chain (as 208)
atomtype 390 in 556 269 270 74 out 260 524 bur 28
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
# 389: DQS enable (as 209)
atomtype 389 in 7 560 out 525 526 524 bur 164 165 28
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
# 383: DQS configuration (as 207)
atomtype 383 in 7 19 8 565 out 542 3 bur 21 28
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
# 384: IO configuration (as 212)
atomtype 384 in 7 19 8 565 out 529 3 bur 21 28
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
# 387: clock delay chain (as 214)
atomtype 387 in 3079 out 384
  arc io 3079 384 u 0 = 10601 601
# 382: delay chain (as 204)
atomtype 382 in 19 out 3
  arc io 19 3 u 0 = 10501 501
# 401: jittered clock output (as 218)
atomtype 401 in 69 out 22
  dep 69 22 1
# 403: clock-output pair (as 220)
atomtype 403 in 364 out 384 944 567 bur 204
  arc ib 364 204 u 0 = 10701 701
  ptv 204 7 50407
  ptv 204 8 50408
  ptv 204 9 50409
  ptv 204 15 50415
  ptv 204 16 50416
  ptv 204 24 50424
# 585: PLL register block (as 780)
atomtype 585 in 385 386 387 551 out 520 357 bur 160 144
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
# 586: PLL source block (as 781)
atomtype 586 in 385 out 520 357
# 622: PLL register block, newer code (as 780)
atomtype 622 in 385 386 387 551 out 520 357 bur 160 144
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
# 623: PLL source block, newer code (as 781)
atomtype 623 in 385 out 520 357

# ---- PLL sub-atoms built by the shared sub-atom builders
# 556: DLL output (as 773)
atomtype 556 in 3253 3298 out 4510
  arc io 3253 4510 = 14711 4711
  arc io 3298 4510 = 14712 4712
# 615: DLL output, newer code (as 773)
atomtype 615 in 3253 3298 out 4510
  arc io 3253 4510 = 14711 4711
  arc io 3298 4510 = 14712 4712
# 558: external-clock output (as 775)
atomtype 558 in 6971 6972 3240 3253 out 4436
  arc io 6971 4436 = 14731 4731
  arc io 6972 4436 = 14732 4732
  arc io 3240 4436 = 14733 4733
  arc io 3253 4436 = 14734 4734
# 617: external-clock output, newer code (as 775)
atomtype 617 in 6971 6972 3240 3253 out 4436
  arc io 6971 4436 = 14731 4731
  arc io 6972 4436 = 14732 4732
  arc io 3240 4436 = 14733 4733
  arc io 3253 4436 = 14734 4734
# 560: output counter (as 777)
atomtype 560 in 6979 6980 832 6983 6984 out 4424 4837
  arc io 6979 4424 = 14751 4751
  arc io 6980 4424 = 14752 4752
  arc io 832 4424 = 14753 4753
  arc io 6983 4424 = 14754 4754
  arc io 6984 4424 = 14755 4755
  arc io 832 4837 = 14756 4756
  arc io 6983 4837 = 14757 4757
  arc io 6984 4837 = 14758 4758
# 619: output counter, newer code (as 777)
atomtype 619 in 6979 6980 832 6983 6984 out 4424 4837
  arc io 6979 4424 = 14751 4751
  arc io 6980 4424 = 14752 4752
  arc io 832 4424 = 14753 4753
  arc io 6983 4424 = 14754 4754
  arc io 6984 4424 = 14755 4755
  arc io 832 4837 = 14756 4756
  arc io 6983 4837 = 14757 4757
  arc io 6984 4837 = 14758 4758
# 561: reconfiguration block (as 778)
atomtype 561 in 3049 3050 out 4600 4601
# 620: reconfiguration block, newer code (as 778)
atomtype 620 in 3049 3050 out 4600 4601
# 562: reference-clock select (as 779)
atomtype 562 in 7001 7000 5918 6999 3253 3298 6706 3328 7002 out 4510
  arc io 7001 4510 = 14761 4761
  arc io 3253 4510 = 14762 4762
  arc io 3298 4510 = 14763 4763
  arc io 6706 4510 = 14764 4764
# 621: reference-clock select, newer code (as 779)
atomtype 621 in 7001 7000 5918 6999 3253 3298 6706 3328 7002 out 4510
  arc io 7001 4510 = 14761 4761
  arc io 3253 4510 = 14762 4762
  arc io 3298 4510 = 14763 4763
  arc io 6706 4510 = 14764 4764

# ---- DSP and memory-interface blocks: 379, 388 and 391. ptv <buried> <id> are a register's timing
# values, 30000 + 100 * buried type + id; a dep line says which register outputs an input reaches.
# 379: DSP block: data inputs with input registers (observable outputs 140-4591, buried 240-251),
# the systolic registers 4546, 4548 and 4541 behind 253, 254 and 255, output registers behind 21,
# clock-enable registers behind 160. Arcs from 7001 in the order of the lines; the result
# register's delay to output 363 index 1 has a row of its own.
atomtype 379 in 406 407 3041 408 409 3362 3043 3046 3196 3045 3195 3194 242 541 7 6 8 out 363 364 223 800 566 140 141 4539 142 143 4591 4543 4542 4540 4545 4544 4549 4546 4548 4541 bur 21 28 160 240 241 242 243 244 245 246 247 248 249 250 251 253 254 255
  arc ib 406 240 u 0 = 17001 7001
  arc ib 407 241 u 0 = 17002 7002
  arc ib 3041 242 u 0 = 17003 7003
  arc ib 408 243 u 0 = 17004 7004
  arc ib 409 244 u 0 = 17005 7005
  arc ib 3362 245 u 0 = 17006 7006
  arc ib 3043 246 u 0 = 17007 7007
  arc ib 3046 247 u 0 = 17008 7008
  arc ib 3196 248 u 0 = 17009 7009
  arc ib 3045 249 u 0 = 17010 7010
  arc ib 3195 250 u 0 = 17011 7011
  arc ib 3194 251 u 0 = 17012 7012
  arc ib 242 241 u 0 = 17013 7013
  arc ib 541 255 u 0 = 17014 7014
  arc ib 7 21 u 0 = 17015 7015
  arc ib 6 21 u 0 = 17016 7016
  arc ib 7 160 u 0 = 17017 7017
  arc ib 6 160 u 0 = 17018 7018
  arc ib 7 240 u 0 = 17019 7019
  arc ib 6 240 u 0 = 17020 7020
  arc ib 7 241 u 0 = 17021 7021
  arc ib 6 241 u 0 = 17022 7022
  arc ib 7 242 u 0 = 17023 7023
  arc ib 6 242 u 0 = 17024 7024
  arc ib 7 243 u 0 = 17025 7025
  arc ib 6 243 u 0 = 17026 7026
  arc ib 7 244 u 0 = 17027 7027
  arc ib 6 244 u 0 = 17028 7028
  arc ib 7 245 u 0 = 17029 7029
  arc ib 6 245 u 0 = 17030 7030
  arc ib 7 246 u 0 = 17031 7031
  arc ib 6 246 u 0 = 17032 7032
  arc ib 7 247 u 0 = 17033 7033
  arc ib 6 247 u 0 = 17034 7034
  arc ib 7 248 u 0 = 17035 7035
  arc ib 6 248 u 0 = 17036 7036
  arc ib 7 249 u 0 = 17037 7037
  arc ib 6 249 u 0 = 17038 7038
  arc ib 7 250 u 0 = 17039 7039
  arc ib 6 250 u 0 = 17040 7040
  arc ib 7 251 u 0 = 17041 7041
  arc ib 6 251 u 0 = 17042 7042
  arc ib 7 253 u 0 = 17043 7043
  arc ib 6 253 u 0 = 17044 7044
  arc ib 7 254 u 0 = 17045 7045
  arc ib 6 254 u 0 = 17046 7046
  arc ib 7 255 u 0 = 17047 7047
  arc ib 6 255 u 0 = 17048 7048
  arc ib 8 160 u 0 = 17049 7049
  arc ib 406 21 u 0 = 17050 7050
  arc io 406 363 u 0 = 17051 7051
  arc io 406 364 u 0 = 17052 7052
  arc io 406 223 u 0 = 17053 7053
  arc io 406 800 u 0 = 17054 7054
  arc io 406 566 u 0 = 17055 7055
  arc ib 407 21 u 0 = 17056 7056
  arc io 407 363 u 0 = 17057 7057
  arc io 407 364 u 0 = 17058 7058
  arc io 407 223 u 0 = 17059 7059
  arc io 407 800 u 0 = 17060 7060
  arc io 407 566 u 0 = 17061 7061
  arc ib 3041 21 u 0 = 17062 7062
  arc io 3041 363 u 0 = 17063 7063
  arc io 3041 364 u 0 = 17064 7064
  arc io 3041 223 u 0 = 17065 7065
  arc io 3041 800 u 0 = 17066 7066
  arc io 3041 566 u 0 = 17067 7067
  arc ib 408 21 u 0 = 17068 7068
  arc io 408 363 u 0 = 17069 7069
  arc io 408 364 u 0 = 17070 7070
  arc io 408 223 u 0 = 17071 7071
  arc io 408 800 u 0 = 17072 7072
  arc io 408 566 u 0 = 17073 7073
  arc ib 409 21 u 0 = 17074 7074
  arc io 409 363 u 0 = 17075 7075
  arc io 409 364 u 0 = 17076 7076
  arc io 409 223 u 0 = 17077 7077
  arc io 409 800 u 0 = 17078 7078
  arc io 409 566 u 0 = 17079 7079
  arc ib 3362 21 u 0 = 17080 7080
  arc io 3362 363 u 0 = 17081 7081
  arc io 3362 364 u 0 = 17082 7082
  arc io 3362 223 u 0 = 17083 7083
  arc io 3362 800 u 0 = 17084 7084
  arc io 3362 566 u 0 = 17085 7085
  arc ib 3043 21 u 0 = 17086 7086
  arc io 3043 363 u 0 = 17087 7087
  arc io 3043 364 u 0 = 17088 7088
  arc io 3043 223 u 0 = 17089 7089
  arc io 3043 800 u 0 = 17090 7090
  arc io 3043 566 u 0 = 17091 7091
  arc ib 3046 21 u 0 = 17092 7092
  arc io 3046 363 u 0 = 17093 7093
  arc io 3046 364 u 0 = 17094 7094
  arc io 3046 223 u 0 = 17095 7095
  arc io 3046 800 u 0 = 17096 7096
  arc io 3046 566 u 0 = 17097 7097
  arc ib 3196 21 u 0 = 17098 7098
  arc io 3196 363 u 0 = 17099 7099
  arc io 3196 364 u 0 = 17100 7100
  arc io 3196 223 u 0 = 17101 7101
  arc io 3196 800 u 0 = 17102 7102
  arc io 3196 566 u 0 = 17103 7103
  arc ib 3045 21 u 0 = 17104 7104
  arc io 3045 363 u 0 = 17105 7105
  arc io 3045 364 u 0 = 17106 7106
  arc io 3045 223 u 0 = 17107 7107
  arc io 3045 800 u 0 = 17108 7108
  arc io 3045 566 u 0 = 17109 7109
  arc ib 3195 21 u 0 = 17110 7110
  arc io 3195 363 u 0 = 17111 7111
  arc io 3195 364 u 0 = 17112 7112
  arc io 3195 223 u 0 = 17113 7113
  arc io 3195 800 u 0 = 17114 7114
  arc io 3195 566 u 0 = 17115 7115
  arc ib 3194 21 u 0 = 17116 7116
  arc io 3194 363 u 0 = 17117 7117
  arc io 3194 364 u 0 = 17118 7118
  arc io 3194 223 u 0 = 17119 7119
  arc io 3194 800 u 0 = 17120 7120
  arc io 3194 566 u 0 = 17121 7121
  arc ib 242 21 u 0 = 17122 7122
  arc io 242 363 u 0 = 17123 7123
  arc io 242 364 u 0 = 17124 7124
  arc io 242 223 u 0 = 17125 7125
  arc io 242 800 u 0 = 17126 7126
  arc io 242 566 u 0 = 17127 7127
  arc ib 541 21 u 0 = 17128 7128
  arc io 541 363 u 0 = 17129 7129
  arc io 541 364 u 0 = 17130 7130
  arc io 541 223 u 0 = 17131 7131
  arc io 541 800 u 0 = 17132 7132
  arc io 541 566 u 0 = 17133 7133
  arc bb 240 21 u 0 = 17134 7134
  arc bo 240 363 u 0 = 17135 7135
  arc bo 240 364 u 0 = 17136 7136
  arc bo 240 223 u 0 = 17137 7137
  arc bo 240 800 u 0 = 17138 7138
  arc bo 240 566 u 0 = 17139 7139
  arc bb 241 21 u 0 = 17140 7140
  arc bo 241 363 u 0 = 17141 7141
  arc bo 241 364 u 0 = 17142 7142
  arc bo 241 223 u 0 = 17143 7143
  arc bo 241 800 u 0 = 17144 7144
  arc bo 241 566 u 0 = 17145 7145
  arc bb 242 21 u 0 = 17146 7146
  arc bo 242 363 u 0 = 17147 7147
  arc bo 242 364 u 0 = 17148 7148
  arc bo 242 223 u 0 = 17149 7149
  arc bo 242 800 u 0 = 17150 7150
  arc bo 242 566 u 0 = 17151 7151
  arc bb 243 21 u 0 = 17152 7152
  arc bo 243 363 u 0 = 17153 7153
  arc bo 243 364 u 0 = 17154 7154
  arc bo 243 223 u 0 = 17155 7155
  arc bo 243 800 u 0 = 17156 7156
  arc bo 243 566 u 0 = 17157 7157
  arc bb 244 21 u 0 = 17158 7158
  arc bo 244 363 u 0 = 17159 7159
  arc bo 244 364 u 0 = 17160 7160
  arc bo 244 223 u 0 = 17161 7161
  arc bo 244 800 u 0 = 17162 7162
  arc bo 244 566 u 0 = 17163 7163
  arc bb 245 21 u 0 = 17164 7164
  arc bo 245 363 u 0 = 17165 7165
  arc bo 245 364 u 0 = 17166 7166
  arc bo 245 223 u 0 = 17167 7167
  arc bo 245 800 u 0 = 17168 7168
  arc bo 245 566 u 0 = 17169 7169
  arc bb 246 21 u 0 = 17170 7170
  arc bo 246 363 u 0 = 17171 7171
  arc bo 246 364 u 0 = 17172 7172
  arc bo 246 223 u 0 = 17173 7173
  arc bo 246 800 u 0 = 17174 7174
  arc bo 246 566 u 0 = 17175 7175
  arc bb 247 21 u 0 = 17176 7176
  arc bo 247 363 u 0 = 17177 7177
  arc bo 247 364 u 0 = 17178 7178
  arc bo 247 223 u 0 = 17179 7179
  arc bo 247 800 u 0 = 17180 7180
  arc bo 247 566 u 0 = 17181 7181
  arc bb 248 21 u 0 = 17182 7182
  arc bo 248 363 u 0 = 17183 7183
  arc bo 248 364 u 0 = 17184 7184
  arc bo 248 223 u 0 = 17185 7185
  arc bo 248 800 u 0 = 17186 7186
  arc bo 248 566 u 0 = 17187 7187
  arc bb 249 21 u 0 = 17188 7188
  arc bo 249 363 u 0 = 17189 7189
  arc bo 249 364 u 0 = 17190 7190
  arc bo 249 223 u 0 = 17191 7191
  arc bo 249 800 u 0 = 17192 7192
  arc bo 249 566 u 0 = 17193 7193
  arc bb 250 21 u 0 = 17194 7194
  arc bo 250 363 u 0 = 17195 7195
  arc bo 250 364 u 0 = 17196 7196
  arc bo 250 223 u 0 = 17197 7197
  arc bo 250 800 u 0 = 17198 7198
  arc bo 250 566 u 0 = 17199 7199
  arc bb 251 21 u 0 = 17200 7200
  arc bo 251 363 u 0 = 17201 7201
  arc bo 251 364 u 0 = 17202 7202
  arc bo 251 223 u 0 = 17203 7203
  arc bo 251 800 u 0 = 17204 7204
  arc bo 251 566 u 0 = 17205 7205
  arc bb 253 21 u 0 = 17206 7206
  arc bo 253 363 u 0 = 17207 7207
  arc bo 253 364 u 0 = 17208 7208
  arc bo 253 223 u 0 = 17209 7209
  arc bo 253 800 u 0 = 17210 7210
  arc bo 253 566 u 0 = 17211 7211
  arc bb 254 21 u 0 = 17212 7212
  arc bo 254 363 u 0 = 17213 7213
  arc bo 254 364 u 0 = 17214 7214
  arc bo 254 223 u 0 = 17215 7215
  arc bo 254 800 u 0 = 17216 7216
  arc bo 254 566 u 0 = 17217 7217
  arc bb 255 21 u 0 = 17218 7218
  arc bo 255 363 u 0 = 17219 7219
  arc bo 255 364 u 0 = 17220 7220
  arc bo 255 223 u 0 = 17221 7221
  arc bo 255 800 u 0 = 17222 7222
  arc bo 255 566 u 0 = 17223 7223
  arc bb 240 253 u 0 = 17224 7224
  arc bb 246 253 u 0 = 17225 7225
  arc bb 241 254 u 0 = 17226 7226
  arc bb 242 254 u 0 = 17227 7227
  arc ib 406 253 u 0 = 17228 7228
  arc ib 3043 253 u 0 = 17229 7229
  arc ib 407 254 u 0 = 17230 7230
  arc ib 3041 254 u 0 = 17231 7231
  arc ib 242 254 u 0 = 17232 7232
  arc bo 21 363 u 0 = 17233 7233
  arc bo 21 364 u 0 = 17234 7234
  arc bo 21 223 u 0 = 17235 7235
  arc bo 21 800 u 0 = 17236 7236
  arc bo 21 566 u 0 = 17237 7237
  arc bo 21 363 idx 1 u 0 = 17238 7238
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
  dep 406 800 1
  dep 406 566 1
  dep 406 140 1
  dep 406 141 1
  dep 406 4539 1
  dep 406 142 1
  dep 406 143 1
  dep 406 4591 1
  dep 406 4543 1
  dep 406 4542 1
  dep 406 4540 1
  dep 406 4545 1
  dep 406 4544 1
  dep 406 4549 1
  dep 406 4546 1
  dep 406 4548 1
  dep 406 4541 1
  dep 407 363 1
  dep 407 364 1
  dep 407 223 1
  dep 407 800 1
  dep 407 566 1
  dep 407 140 1
  dep 407 141 1
  dep 407 4539 1
  dep 407 142 1
  dep 407 143 1
  dep 407 4591 1
  dep 407 4543 1
  dep 407 4542 1
  dep 407 4540 1
  dep 407 4545 1
  dep 407 4544 1
  dep 407 4549 1
  dep 407 4546 1
  dep 407 4548 1
  dep 407 4541 1
  dep 3041 363 1
  dep 3041 364 1
  dep 3041 223 1
  dep 3041 800 1
  dep 3041 566 1
  dep 3041 140 1
  dep 3041 141 1
  dep 3041 4539 1
  dep 3041 142 1
  dep 3041 143 1
  dep 3041 4591 1
  dep 3041 4543 1
  dep 3041 4542 1
  dep 3041 4540 1
  dep 3041 4545 1
  dep 3041 4544 1
  dep 3041 4549 1
  dep 3041 4546 1
  dep 3041 4548 1
  dep 3041 4541 1
  dep 408 363 1
  dep 408 364 1
  dep 408 223 1
  dep 408 800 1
  dep 408 566 1
  dep 408 140 1
  dep 408 141 1
  dep 408 4539 1
  dep 408 142 1
  dep 408 143 1
  dep 408 4591 1
  dep 408 4543 1
  dep 408 4542 1
  dep 408 4540 1
  dep 408 4545 1
  dep 408 4544 1
  dep 408 4549 1
  dep 408 4546 1
  dep 408 4548 1
  dep 408 4541 1
  dep 409 363 1
  dep 409 364 1
  dep 409 223 1
  dep 409 800 1
  dep 409 566 1
  dep 409 140 1
  dep 409 141 1
  dep 409 4539 1
  dep 409 142 1
  dep 409 143 1
  dep 409 4591 1
  dep 409 4543 1
  dep 409 4542 1
  dep 409 4540 1
  dep 409 4545 1
  dep 409 4544 1
  dep 409 4549 1
  dep 409 4546 1
  dep 409 4548 1
  dep 409 4541 1
  dep 3362 363 1
  dep 3362 364 1
  dep 3362 223 1
  dep 3362 800 1
  dep 3362 566 1
  dep 3362 140 1
  dep 3362 141 1
  dep 3362 4539 1
  dep 3362 142 1
  dep 3362 143 1
  dep 3362 4591 1
  dep 3362 4543 1
  dep 3362 4542 1
  dep 3362 4540 1
  dep 3362 4545 1
  dep 3362 4544 1
  dep 3362 4549 1
  dep 3362 4546 1
  dep 3362 4548 1
  dep 3362 4541 1
  dep 3043 363 1
  dep 3043 364 1
  dep 3043 223 1
  dep 3043 800 1
  dep 3043 566 1
  dep 3043 140 1
  dep 3043 141 1
  dep 3043 4539 1
  dep 3043 142 1
  dep 3043 143 1
  dep 3043 4591 1
  dep 3043 4543 1
  dep 3043 4542 1
  dep 3043 4540 1
  dep 3043 4545 1
  dep 3043 4544 1
  dep 3043 4549 1
  dep 3043 4546 1
  dep 3043 4548 1
  dep 3043 4541 1
  dep 3046 363 1
  dep 3046 364 1
  dep 3046 223 1
  dep 3046 800 1
  dep 3046 566 1
  dep 3046 140 1
  dep 3046 141 1
  dep 3046 4539 1
  dep 3046 142 1
  dep 3046 143 1
  dep 3046 4591 1
  dep 3046 4543 1
  dep 3046 4542 1
  dep 3046 4540 1
  dep 3046 4545 1
  dep 3046 4544 1
  dep 3046 4549 1
  dep 3046 4546 1
  dep 3046 4548 1
  dep 3046 4541 1
  dep 3196 363 1
  dep 3196 364 1
  dep 3196 223 1
  dep 3196 800 1
  dep 3196 566 1
  dep 3196 140 1
  dep 3196 141 1
  dep 3196 4539 1
  dep 3196 142 1
  dep 3196 143 1
  dep 3196 4591 1
  dep 3196 4543 1
  dep 3196 4542 1
  dep 3196 4540 1
  dep 3196 4545 1
  dep 3196 4544 1
  dep 3196 4549 1
  dep 3196 4546 1
  dep 3196 4548 1
  dep 3196 4541 1
  dep 3045 363 1
  dep 3045 364 1
  dep 3045 223 1
  dep 3045 800 1
  dep 3045 566 1
  dep 3045 140 1
  dep 3045 141 1
  dep 3045 4539 1
  dep 3045 142 1
  dep 3045 143 1
  dep 3045 4591 1
  dep 3045 4543 1
  dep 3045 4542 1
  dep 3045 4540 1
  dep 3045 4545 1
  dep 3045 4544 1
  dep 3045 4549 1
  dep 3045 4546 1
  dep 3045 4548 1
  dep 3045 4541 1
  dep 3195 363 1
  dep 3195 364 1
  dep 3195 223 1
  dep 3195 800 1
  dep 3195 566 1
  dep 3195 140 1
  dep 3195 141 1
  dep 3195 4539 1
  dep 3195 142 1
  dep 3195 143 1
  dep 3195 4591 1
  dep 3195 4543 1
  dep 3195 4542 1
  dep 3195 4540 1
  dep 3195 4545 1
  dep 3195 4544 1
  dep 3195 4549 1
  dep 3195 4546 1
  dep 3195 4548 1
  dep 3195 4541 1
  dep 3194 363 1
  dep 3194 364 1
  dep 3194 223 1
  dep 3194 800 1
  dep 3194 566 1
  dep 3194 140 1
  dep 3194 141 1
  dep 3194 4539 1
  dep 3194 142 1
  dep 3194 143 1
  dep 3194 4591 1
  dep 3194 4543 1
  dep 3194 4542 1
  dep 3194 4540 1
  dep 3194 4545 1
  dep 3194 4544 1
  dep 3194 4549 1
  dep 3194 4546 1
  dep 3194 4548 1
  dep 3194 4541 1
  dep 242 363 1
  dep 242 364 1
  dep 242 223 1
  dep 242 800 1
  dep 242 566 1
  dep 242 140 1
  dep 242 141 1
  dep 242 4539 1
  dep 242 142 1
  dep 242 143 1
  dep 242 4591 1
  dep 242 4543 1
  dep 242 4542 1
  dep 242 4540 1
  dep 242 4545 1
  dep 242 4544 1
  dep 242 4549 1
  dep 242 4546 1
  dep 242 4548 1
  dep 242 4541 1
  dep 541 363 1
  dep 541 364 1
  dep 541 223 1
  dep 541 800 1
  dep 541 566 1
  dep 541 140 1
  dep 541 141 1
  dep 541 4539 1
  dep 541 142 1
  dep 541 143 1
  dep 541 4591 1
  dep 541 4543 1
  dep 541 4542 1
  dep 541 4540 1
  dep 541 4545 1
  dep 541 4544 1
  dep 541 4549 1
  dep 541 4546 1
  dep 541 4548 1
  dep 541 4541 1
  dep 7 363 1
  dep 7 364 1
  dep 7 223 1
  dep 7 800 1
  dep 7 566 1
  dep 7 140 1
  dep 7 141 1
  dep 7 4539 1
  dep 7 142 1
  dep 7 143 1
  dep 7 4591 1
  dep 7 4543 1
  dep 7 4542 1
  dep 7 4540 1
  dep 7 4545 1
  dep 7 4544 1
  dep 7 4549 1
  dep 7 4546 1
  dep 7 4548 1
  dep 7 4541 1
  dep 6 363 1
  dep 6 364 1
  dep 6 223 1
  dep 6 800 1
  dep 6 566 1
  dep 6 140 1
  dep 6 141 1
  dep 6 4539 1
  dep 6 142 1
  dep 6 143 1
  dep 6 4591 1
  dep 6 4543 1
  dep 6 4542 1
  dep 6 4540 1
  dep 6 4545 1
  dep 6 4544 1
  dep 6 4549 1
  dep 6 4546 1
  dep 6 4548 1
  dep 6 4541 1
  dep 8 363 1
  dep 8 364 1
  dep 8 223 1
  dep 8 800 1
  dep 8 566 1
  dep 8 140 1
  dep 8 141 1
  dep 8 4539 1
  dep 8 142 1
  dep 8 143 1
  dep 8 4591 1
  dep 8 4543 1
  dep 8 4542 1
  dep 8 4540 1
  dep 8 4545 1
  dep 8 4544 1
  dep 8 4549 1
  dep 8 4546 1
  dep 8 4548 1
  dep 8 4541 1

# 388: DLL phase block: the delayed signal 3079 (or the DQS input 556) to output 384; the delay is
# computed from the phase setting and the DLL's period
atomtype 388 in 3079 556 out 384
  dep 3079 384 1
  dep 556 384 1

# 391: read-FIFO read-clock select: clock inputs 3079 (indexed) to output 384
atomtype 391 in 3079 out 384
  dep 3079 384 1

# ---- serializer blocks: the SERDES DPA receiver and the IR FIFO / user SERDES block (ptv ids: 7
# Tco, 8 Tsu, 9 Th, 15/16 minimum clock high/low, 24 minimum period, 10 and 17 the clear and
# preset paths)
# 385: SERDES DPA receiver: clock outputs 4597 (from 3372), 4598 (3378), 4602 (3366), 4603 and
# 4605 (from the serial input 3367, or the DPA clock 3376); capture register 161 or 162 (4600.6)
# from 3375; output 4604 from 3366, or behind register 22 clocked by 3366; plain outputs
atomtype 385 in 3367 3376 3372 3378 3366 3375 225 out 4597 4598 4599 4600 4601 4602 4603 4604 4605 244 245 246 247 4349 bur 161 162 22
  arc io 3372 4597 u 0 = 15301 5301
  arc io 3378 4598 u 0 = 15302 5302
  arc io 3366 4602 u 0 = 15303 5303
  arc io 3367 4603 u 0 = 15304 5304
  arc io 3376 4603 u 0 = 15305 5305
  arc ib 3375 161 u 0 = 15306 5306
  arc ib 3375 162 u 0 = 15307 5307
  arc ib 3367 161 u 0 = 15308 5308
  arc ib 3367 162 u 0 = 15309 5309
  arc ib 3376 161 u 0 = 15310 5310
  arc ib 3376 162 u 0 = 15311 5311
  arc io 3366 4604 u 0 = 15312 5312
  arc ib 3366 22 u 0 = 15313 5313
  arc bo 22 4604 u 0 = 15314 5314
  arc io 3367 4605 u 0 = 15315 5315
  arc io 3376 4605 u 0 = 15316 5316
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
  ptv 22 7 32207
  ptv 22 8 32208
  ptv 22 9 32209
  ptv 22 15 32215
  ptv 22 16 32216
  ptv 22 24 32224
  ptv 22 10 32210
  ptv 22 17 32217
  dep 3375 4600 1
  dep 3367 4600 1
  dep 3376 4600 1

# 553: IR FIFO / user SERDES: receiver output 7844 behind register 23, transmitter output 7845
# behind register 173, both clocked by 6889; the transmitter's input register 17 (7841.0) from
# the parallel data 6888, clocked through the load register 98 (ptv 98 7 its Tco; the
# positive-unate arc 98 -> 17 on the non-inverting transitions only); bit-slip register 118
# (6558.118) clocked by 6889, cleared by 5907, behind output 4601; plain outputs
atomtype 553 in 6889 6888 5907 6884 out 7834 7835 7836 4195 4601 6558 7844 7845 7841 bur 23 173 17 98 118
  arc ib 6889 23 u 0 = 15401 5401
  arc bo 23 7844 u 0 = 15402 5402
  arc ib 6889 173 u 0 = 15403 5403
  arc bo 173 7845 u 0 = 15404 5404
  arc ib 6889 98 u 0 = 15405 5405
  arc bb 98 17 u 0 max 15406 0 0 15406 min 5406 0 0 5406
  arc ib 6888 17 u 0 = 15407 5407
  arc ib 6889 118 u 0 = 15408 5408
  arc ib 5907 118 u 0 = 15409 5409
  arc bo 118 4601 u 0 = 15410 5410
  ptv 23 7 32307
  ptv 23 8 32308
  ptv 23 9 32309
  ptv 23 15 32315
  ptv 23 16 32316
  ptv 23 24 32324
  ptv 23 10 32310
  ptv 23 17 32317
  ptv 173 7 47307
  ptv 173 8 47308
  ptv 173 9 47309
  ptv 173 15 47315
  ptv 173 16 47316
  ptv 173 24 47324
  ptv 173 10 47310
  ptv 173 17 47317
  ptv 17 7 31707
  ptv 17 8 31708
  ptv 17 9 31709
  ptv 17 15 31715
  ptv 17 16 31716
  ptv 17 24 31724
  ptv 17 10 31710
  ptv 17 17 31717
  ptv 98 7 39807
  ptv 98 8 39808
  ptv 98 9 39809
  ptv 98 15 39815
  ptv 98 16 39816
  ptv 98 24 39824
  ptv 98 10 39810
  ptv 98 17 39817
  ptv 118 7 41807
  ptv 118 8 41808
  ptv 118 9 41809
  ptv 118 15 41815
  ptv 118 16 41816
  ptv 118 24 41824
  ptv 118 10 41810
  ptv 118 17 41817
  dep 6889 7844 1
  dep 6889 7845 1
  dep 6889 7841 1
  dep 6888 7841 1
  dep 6889 6558 1
  dep 5907 6558 1

# ---- the DLL (394) and its delay block (392) behind a DLL phase block, both of the default model
atomtype 394 in 7 out 13
  dep 7 13 1
atomtype 392 in 269 out 13
  dep 269 13 1
