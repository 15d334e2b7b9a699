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

# Types the visitor routes to the Prevan parts that are not built yet: LVDS 353 and 356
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

# 333: IO: pad 7, combinational 9, input, DDIO, output and output-enable registers; the pad
# node's rate from timing values 22 and 23
atomtype 333 in 19 21 23 64 65 66 67 68 69 70 71 72 269 out 7 9 10 40 43 253 254 255 260 261 262 263 264 bur 18 19 20 22 23 25 26 kind pin
  arc io 23 9 = 7501 7001
  arc io 23 260 = 7502 7002
  arc io 269 261 = 7503 7003
  arc io 66 7 = 7960 7460
  arc io 21 7 = 7505 7005
  arc io 19 7 = 7506 7006
  arc ib 23 18 = 7507 7007
  arc ib 23 19 = 7508 7008
  arc bb 19 20 = 7509 7009
  arc bo 18 10 = 7510 7010
  arc bo 18 260 = 7511 7011
  arc bo 20 40 = 7512 7012
  arc bo 25 7 = 7513 7013
  arc bo 26 7 = 7514 7014
  arc bo 22 7 = 7515 7015
  arc ib 69 18 = 7516 7016
  arc ib 70 18 = 7517 7017
  arc ib 71 18 = 7518 7018
  arc ib 72 18 = 7519 7019
  arc ib 69 20 = 7520 7020
  arc ib 70 20 = 7521 7021
  arc ib 71 20 = 7522 7022
  arc ib 65 19 = 7523 7023
  arc ib 69 19 = 7524 7024
  arc ib 70 19 = 7525 7025
  arc ib 71 19 = 7526 7026
  arc ib 72 19 = 7527 7027
  arc ib 21 25 = 7528 7028
  arc ib 66 25 = 7529 7029
  arc ib 68 25 = 7530 7030
  arc ib 71 25 = 7531 7031
  arc ib 72 25 = 7532 7032
  arc ib 66 26 = 7533 7033
  arc ib 68 26 = 7534 7034
  arc ib 71 26 = 7535 7035
  arc ib 72 26 = 7536 7036
  arc ib 19 22 = 7537 7037
  arc ib 66 22 = 7538 7038
  arc ib 67 22 = 7539 7039
  arc ib 71 22 = 7540 7040
  arc ib 72 22 = 7541 7041
  arc ib 64 23 = 7542 7042
  arc ib 66 23 = 7543 7043
  arc ib 67 23 = 7544 7044
  arc ib 71 23 = 7545 7045
  arc ib 72 23 = 7546 7046
  arc io 69 10 = 7547 7047
  arc io 70 10 = 7548 7048
  arc io 71 10 = 7549 7049
  arc io 72 10 = 7550 7050
  arc io 69 40 = 7551 7051
  arc io 70 40 = 7552 7052
  arc io 71 40 = 7553 7053
  arc io 65 264 = 7554 7054
  arc io 69 264 = 7555 7055
  arc io 70 264 = 7556 7056
  arc io 71 264 = 7557 7057
  arc io 72 264 = 7558 7058
  arc io 21 254 = 7559 7059
  arc io 66 254 = 7560 7060
  arc io 68 254 = 7561 7061
  arc io 71 254 = 7562 7062
  arc io 72 254 = 7563 7063
  arc io 66 263 = 7564 7064
  arc io 68 263 = 7565 7065
  arc io 71 263 = 7566 7066
  arc io 72 263 = 7567 7067
  arc io 19 253 = 7568 7068
  arc io 66 253 = 7569 7069
  arc io 67 253 = 7570 7070
  arc io 71 253 = 7571 7071
  arc io 72 253 = 7572 7072
  ptv 18 7 7900
  ptv 18 8 7901
  ptv 18 9 7902
  ptv 18 15 7903
  ptv 18 16 7904
  ptv 18 10 7905
  ptv 18 17 7906
  ptv 19 7 7907
  ptv 19 8 7908
  ptv 19 9 7909
  ptv 19 15 7910
  ptv 19 16 7911
  ptv 19 10 7912
  ptv 19 17 7913
  ptv 20 7 7914
  ptv 20 8 7915
  ptv 20 9 7916
  ptv 20 15 7917
  ptv 20 16 7918
  ptv 20 10 7919
  ptv 20 17 7920
  ptv 22 7 7921
  ptv 22 8 7922
  ptv 22 9 7923
  ptv 22 15 7924
  ptv 22 16 7925
  ptv 22 10 7926
  ptv 22 17 7927
  ptv 23 7 7928
  ptv 23 8 7929
  ptv 23 9 7930
  ptv 23 15 7931
  ptv 23 16 7932
  ptv 23 10 7933
  ptv 23 17 7934
  ptv 25 7 7935
  ptv 25 8 7936
  ptv 25 9 7937
  ptv 25 15 7938
  ptv 25 16 7939
  ptv 25 10 7940
  ptv 25 17 7941
  ptv 26 7 7942
  ptv 26 8 7943
  ptv 26 9 7944
  ptv 26 15 7945
  ptv 26 16 7946
  ptv 26 10 7947
  ptv 26 17 7948
  tv 22 7980
  tv 23 7981

# 335: DSP multiplier: product bits 3, scan outputs 106 and 107 from operands 12 and 13
atomtype 335 in 6 7 8 12 13 169 170 273 274 275 276 277 283 286 289 out 3 106 107 bur 21 kind mac_mult
  arc ib 12 21 = 6501 6001
  arc ib 13 21 = 6502 6002
  arc ib 169 21 = 6503 6003
  arc ib 170 21 = 6504 6004
  arc ib 289 21 = 6505 6005
  arc ib 283 21 = 6506 6006
  arc ib 286 21 = 6507 6007
  arc ib 277 21 = 6508 6008
  arc ib 275 21 = 6509 6009
  arc ib 276 21 = 6510 6010
  arc ib 273 21 = 6511 6011
  arc ib 274 21 = 6512 6012
  arc ib 7 21 = 6513 6013
  arc ib 8 21 = 6514 6014
  arc ib 6 21 = 6515 6015
  arc bo 21 3 = 6516 6016
  arc io 12 106 = 6517 6017
  arc io 13 107 = 6518 6018
  arc io 273 106 = 6519 6019
  arc io 274 107 = 6520 6020
  arc io 275 106 = 6521 6021
  arc io 276 107 = 6522 6022
  arc io 12 3 = 6523 6023
  arc io 13 3 = 6524 6024
  arc io 169 3 = 6525 6025
  arc io 170 3 = 6526 6026
  arc io 289 3 = 6527 6027
  arc io 283 3 = 6528 6028
  arc io 286 3 = 6529 6029
  arc io 277 3 = 6530 6030
  arc io 275 3 = 6531 6031
  arc io 276 3 = 6532 6032
  arc io 7 3 = 6533 6033
  arc io 8 3 = 6534 6034
  arc io 6 3 = 6535 6035
  arc io 273 3 = 6536 6036
  arc io 274 3 = 6537 6037
  ptv 21 7 6900
  ptv 21 8 6901
  ptv 21 9 6902
  ptv 21 15 6903
  ptv 21 16 6904
  ptv 21 10 6905
  ptv 21 17 6906

# 336: DSP output stage: result bits 3 and overflow 102 from data 12 to 15; timing value 698
# scales a feedback term's capacitance
atomtype 336 in 6 7 8 12 13 14 15 169 170 277 279 281 282 284 285 289 292 293 out 3 102 bur 21 49 kind mac_out
  arc io 284 3 = 5560 5060
  arc io 285 3 = 5561 5061
  arc io 289 3 = 5562 5062
  arc io 292 3 = 5563 5063
  arc io 293 3 = 5564 5064
  arc ib 12 21 = 5501 5001
  arc ib 13 21 = 5502 5002
  arc ib 14 21 = 5503 5003
  arc ib 15 21 = 5504 5004
  arc ib 169 21 = 5505 5005
  arc ib 170 21 = 5506 5006
  arc ib 281 21 = 5507 5007
  arc ib 282 21 = 5508 5008
  arc ib 277 21 = 5509 5009
  arc ib 279 21 = 5510 5010
  arc ib 7 21 = 5511 5011
  arc ib 8 21 = 5512 5012
  arc ib 6 21 = 5513 5013
  arc ib 12 49 = 5514 5014
  arc ib 13 49 = 5515 5015
  arc ib 14 49 = 5516 5016
  arc ib 15 49 = 5517 5017
  arc ib 7 49 = 5518 5018
  arc ib 8 49 = 5519 5019
  arc ib 6 49 = 5520 5020
  arc bo 21 3 = 5521 5021
  arc bo 49 102 = 5522 5022
  arc bb 21 21 = 5523 5023
  arc bb 21 49 = 5524 5024
  arc io 12 3 = 5525 5025
  arc io 13 3 = 5526 5026
  arc io 14 3 = 5527 5027
  arc io 15 3 = 5528 5028
  arc io 169 3 = 5529 5029
  arc io 170 3 = 5530 5030
  arc io 281 3 = 5531 5031
  arc io 282 3 = 5532 5032
  arc io 277 3 = 5533 5033
  arc io 279 3 = 5534 5034
  arc io 7 3 = 5535 5035
  arc io 8 3 = 5536 5036
  arc io 6 3 = 5537 5037
  arc io 12 102 = 5538 5038
  arc io 13 102 = 5539 5039
  arc io 14 102 = 5540 5040
  arc io 15 102 = 5541 5041
  arc io 169 102 = 5542 5042
  arc io 170 102 = 5543 5043
  arc io 281 102 = 5544 5044
  arc io 282 102 = 5545 5045
  arc io 277 102 = 5546 5046
  arc io 279 102 = 5547 5047
  arc io 7 102 = 5548 5048
  arc io 8 102 = 5549 5049
  arc io 6 102 = 5550 5050
  ptv 21 7 5900
  ptv 21 8 5901
  ptv 21 9 5902
  ptv 21 15 5903
  ptv 21 16 5904
  ptv 21 10 5905
  ptv 21 17 5906
  ptv 49 7 5907
  ptv 49 8 5908
  ptv 49 9 5909
  ptv 49 15 5910
  ptv 49 16 5911
  ptv 49 10 5912
  ptv 49 17 5913
  tv 698 300

# 350: RAM block (its device rows serve the EC RAM handler when the RAM liberty models are off)
atomtype 350 in 33 34 37 39 81 88 92 93 100 101 104 107 108 171 172 out 41 42 117 119 120 121 122 123 124 125 126 127 128 bur 86 87 88 89 90 91 92 93 94 95 102 103
  arc bo 90 41 = 4501 4001
  arc bo 95 42 = 4502 4002
  arc ib 33 90 = 4503 4003
  arc ib 34 95 = 4504 4004
  arc ib 39 90 = 4505 4005
  arc ib 37 90 = 4506 4006
  arc ib 88 86 = 4507 4007
  arc ib 81 87 = 4508 4008
  arc ib 107 88 = 4509 4009
  arc ib 92 88 = 4510 4010
  arc ib 93 92 = 4511 4011
  arc ib 108 93 = 4512 4012
  arc ib 104 93 = 4513 4013
  arc ib 101 91 = 4514 4014
  arc ib 171 89 = 4515 4015
  arc ib 172 94 = 4516 4016
  arc ib 100 91 = 4517 4017
  arc ib 33 86 = 4518 4018
  arc ib 39 86 = 4519 4019
  arc ib 33 87 = 4520 4020
  arc ib 39 87 = 4521 4021
  arc ib 33 88 = 4522 4022
  arc ib 39 88 = 4523 4023
  arc ib 33 89 = 4524 4024
  arc ib 39 89 = 4525 4025
  arc ib 33 91 = 4526 4026
  arc ib 39 91 = 4527 4027
  arc ib 33 92 = 4528 4028
  arc ib 39 92 = 4529 4029
  arc ib 33 93 = 4530 4030
  arc ib 39 93 = 4531 4031
  arc ib 33 94 = 4532 4032
  arc ib 39 94 = 4533 4033
  arc bb 86 90 = 4534 4034
  arc bo 86 41 = 4535 4035
  arc bb 87 90 = 4536 4036
  arc bo 87 41 = 4537 4037
  arc bb 88 90 = 4538 4038
  arc bo 88 41 = 4539 4039
  arc bb 89 90 = 4540 4040
  arc bo 89 41 = 4541 4041
  arc bb 91 95 = 4542 4042
  arc bo 91 42 = 4543 4043
  arc bb 92 95 = 4544 4044
  arc bo 92 42 = 4545 4045
  arc bb 93 95 = 4546 4046
  arc bo 93 42 = 4547 4047
  arc bb 94 95 = 4548 4048
  arc bo 94 42 = 4549 4049
  arc bb 87 102 = 4550 4050
  arc bb 92 103 = 4551 4051
  arc ib 33 102 = 4552 4052
  arc ib 33 103 = 4553 4053
  arc ib 34 103 = 4554 4054
  arc io 33 41 = 4555 4055
  arc io 39 41 = 4556 4056
  arc io 37 41 = 4557 4057
  arc io 34 42 = 4558 4058
  arc io 88 117 = 4559 4059
  arc io 33 117 = 4560 4060
  arc io 39 117 = 4561 4061
  arc io 100 119 = 4562 4062
  arc io 33 119 = 4563 4063
  arc io 101 120 = 4564 4064
  arc io 33 120 = 4565 4065
  arc io 81 121 = 4566 4066
  arc io 33 121 = 4567 4067
  arc io 39 121 = 4568 4068
  arc io 93 122 = 4569 4069
  arc io 33 122 = 4570 4070
  arc io 107 123 = 4571 4071
  arc io 92 123 = 4572 4072
  arc io 33 123 = 4573 4073
  arc io 108 124 = 4574 4074
  arc io 104 124 = 4575 4075
  arc io 33 124 = 4576 4076
  arc io 171 125 = 4577 4077
  arc io 33 125 = 4578 4078
  arc io 172 126 = 4579 4079
  arc io 33 126 = 4580 4080
  ptv 86 7 4900
  ptv 86 8 4901
  ptv 86 9 4902
  ptv 86 15 4903
  ptv 86 16 4904
  ptv 86 10 4905
  ptv 86 17 4906
  ptv 87 7 4907
  ptv 87 8 4908
  ptv 87 9 4909
  ptv 87 15 4910
  ptv 87 16 4911
  ptv 87 10 4912
  ptv 87 17 4913
  ptv 88 7 4914
  ptv 88 8 4915
  ptv 88 9 4916
  ptv 88 15 4917
  ptv 88 16 4918
  ptv 88 10 4919
  ptv 88 17 4920
  ptv 89 7 4921
  ptv 89 8 4922
  ptv 89 9 4923
  ptv 89 15 4924
  ptv 89 16 4925
  ptv 89 10 4926
  ptv 89 17 4927
  ptv 90 7 4928
  ptv 90 8 4929
  ptv 90 9 4930
  ptv 90 15 4931
  ptv 90 16 4932
  ptv 90 10 4933
  ptv 90 17 4934
  ptv 91 7 4935
  ptv 91 8 4936
  ptv 91 9 4937
  ptv 91 15 4938
  ptv 91 16 4939
  ptv 91 10 4940
  ptv 91 17 4941
  ptv 92 7 4942
  ptv 92 8 4943
  ptv 92 9 4944
  ptv 92 15 4945
  ptv 92 16 4946
  ptv 92 10 4947
  ptv 92 17 4948
  ptv 93 7 4949
  ptv 93 8 4950
  ptv 93 9 4951
  ptv 93 15 4952
  ptv 93 16 4953
  ptv 93 10 4954
  ptv 93 17 4955
  ptv 94 7 4956
  ptv 94 8 4957
  ptv 94 9 4958
  ptv 94 15 4959
  ptv 94 16 4960
  ptv 94 10 4961
  ptv 94 17 4962
  ptv 95 7 4963
  ptv 95 8 4964
  ptv 95 9 4965
  ptv 95 15 4966
  ptv 95 16 4967
  ptv 95 10 4968
  ptv 95 17 4969
  ptv 102 7 4970
  ptv 102 8 4971
  ptv 102 9 4972
  ptv 102 15 4973
  ptv 102 16 4974
  ptv 102 10 4975
  ptv 102 17 4976
  ptv 103 7 4977
  ptv 103 8 4978
  ptv 103 9 4979
  ptv 103 15 4980
  ptv 103 16 4981
  ptv 103 10 4982
  ptv 103 17 4983
