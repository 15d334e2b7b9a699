# Device data of the Prevan family (device family 30) for the shipped design and the tests. The
# Prevan handlers take their delays from the Prevan timing models (the design's `mdv` lines); the
# device rows here give the arcs' unateness and which outputs depend on which inputs, and their
# values (9xxx, maximum = base + 500 + n, minimum = base + n) must never show in a build of the
# logic cells and registers. The DLL's rows and register timing values feed the shared DLL
# handler, which reads the device data.
new_vke 1

# 326: LUT cell and 327: combinational cell: a combinational output (9) from data inputs
atomtype 326 in 12 13 14 15 out 9 kind lcell
  arc io 12 9 u 0 = 9501 9001
  arc io 13 9 u 1 = 9502 9002
  arc io 14 9 u 2 = 9503 9003
  arc io 15 9 u 0 = 9504 9004
atomtype 327 in 12 13 14 out 9
  arc io 12 9 u 0 = 9511 9011
  arc io 13 9 u 1 = 9512 9012
  arc io 14 9 u 3 = 9513 9013

# 328: register: output 10 from clock 7, clear 6, asynchronous load 1, asynchronous data 0 (read
# through input 30) and data inputs 5, 8 and 19
atomtype 328 in 0 1 5 6 7 8 19 30 242 out 10 bur 28 kind reg
  arc io 7 10 u 0 = 9521 9021
  arc io 6 10 u 1 = 9522 9022
  arc io 1 10 u 0 = 9523 9023
  arc io 5 10 u 1 = 9524 9024
  arc io 8 10 u 0 = 9525 9025
  arc io 19 10 u 0 = 9526 9026
  arc io 30 10 u 1 = 9527 9027
  arc io 0 10 u 0 = 9528 9028
  arc io 242 10 u 0 = 9529 9029

# Physical atoms: the logic cells and register (329, 330, 331) are timed through their logical
# atoms (326, 327, 328); the IO (334), fast PLL (339), enhanced PLL (340), clock interface (346),
# RAM blocks (351, 352) and the other physical atoms (332, 337) have nodes of their own
atomtype 329 in 12 13 14 15 out 9
atomtype 330 in 12 13 14 out 9
atomtype 331 in 0 1 5 6 7 8 19 30 242 out 10
atomtype 332 in 12 13 out 9 10
atomtype 334 in 19 out 3 16 17 kind pin
atomtype 337 in 12 13 out 9 10
atomtype 339 in 69 201 424 426 out 371 373
atomtype 340 in 424 429 430 out 371 372 373
atomtype 346 in 424 425 out 3 364
atomtype 351 in 33 34 39 88 89 out 41 42 43
atomtype 352 in 33 34 365 100 101 out 41 42 43

# 341: DLL: clock output 346, delay-control output 251, internal register 28
atomtype 341 in 1 7 369 370 371 out 43 251 344 345 346 bur 28 131 132 133
  arc ib 7 28 = 9601 9101
  arc ib 1 28 = 9602 9102
  arc ib 371 28 = 9603 9103
  arc ib 370 28 = 9604 9104
  arc io 7 346 = 9605 9105
  arc bo 131 251 = 9606 9106
  arc bo 132 251 = 9607 9107
  arc ib 7 131 = 9608 9108
  arc ib 7 132 = 9609 9109
  arc io 369 251 = 9610 9110
  arc io 7 43 = 9611 9111
  arc io 1 43 = 9612 9112
  arc io 371 43 = 9613 9113
  arc io 370 43 = 9614 9114
  arc io 7 251 = 9615 9115
  ptv 28 7 9900
  ptv 28 8 9901
  ptv 28 9 9902
  ptv 28 15 9903
  ptv 28 16 9904
  ptv 28 10 9905
  ptv 28 17 9906
  ptv 131 7 9907
  ptv 131 8 9908
  ptv 131 9 9909
  ptv 131 15 9910
  ptv 131 16 9911
  ptv 131 10 9912
  ptv 131 17 9913
  ptv 132 7 9914
  ptv 132 8 9915
  ptv 132 9 9916
  ptv 132 15 9917
  ptv 132 16 9918
  ptv 132 10 9919
  ptv 132 17 9920
  ptv 133 7 9921
  ptv 133 8 9922
  ptv 133 9 9923
  ptv 133 15 9924
  ptv 133 16 9925
  ptv 133 10 9926
  ptv 133 17 9927

# 359: a timing start point; 361: the JTAG/ELA block
atomtype 359 out 3
atomtype 361 in 7 out 129 130 131 132 133 134 135 136 137

# Types the visitor routes to the Prevan parts that are not built yet: IO 333, DSP 335 and 336,
# RAM 350, LVDS 353 and 356
atomtype 333 in 19 21 23 out 7 9
atomtype 335 in 6 7 8 12 13 out 3 bur 28
atomtype 336 in 6 7 8 3 out 12 bur 28
atomtype 350 in 33 out 41
atomtype 353 in 7 out 3
atomtype 356 in 7 out 3

# 338: PLL: clock outputs 22 and 350 (their clock edges' delays come from the design's timing
# model, `tm delay <atom> 7 <port> 0 <61|60|0>`), enable outputs 110, 112, 113 from input clock 7,
# the scan register 101 behind scan data 182 to 184 on scan clock 180
atomtype 338 in 7 180 182 183 184 out 13 22 109 110 111 112 113 250 257 258 259 350 bur 101 kind pll
  arc io 7 110 = 9704 9204
  arc io 7 112 = 9705 9205
  arc io 7 113 = 9706 9206
  arc bo 101 250 = 9707 9207
  arc ib 180 101 = 9708 9208
  arc ib 182 101 = 9709 9209
  arc ib 183 101 = 9710 9210
  arc ib 184 101 = 9711 9211
  arc bb 101 101 = 9712 9212
  ptv 101 7 9790
  ptv 101 8 9791
  ptv 101 9 9792

# 343: clock control (344 its physical form): clock 22 from input clocks 69 and selects 272,
# enable register 28 on the inverted clock
atomtype 343 in 8 69 272 out 22 43 bur 28
  arc io 69 22 = 9801 9301
  arc io 272 22 = 9802 9302
  arc bo 28 22 = 9803 9303
  arc ib 8 28 = 9804 9304
  arc ib 69 28 = 9805 9305
  arc ib 272 28 = 9806 9306
  ptv 28 7 9890
  ptv 28 8 9891
  ptv 28 9 9892
atomtype 344 in 8 69 272 out 22
