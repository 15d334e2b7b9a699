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
