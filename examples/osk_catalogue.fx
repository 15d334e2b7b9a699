# Device data of the OSK family (device family 6) for the shipped design and the tests: every
# atom type its visitor routes, with the arcs and register timing values the handlers look up.
# Delays in picoseconds, maximum then minimum; every value is distinct and names its row: an atom
# type's arcs count up from its base (maximum = base + 500 + n, minimum = base + n), its register
# timing values from base + 900 (ptv <register> <id>: 7 Tco, 8 Tsu, 9 Th, 15/16 minimum clock
# high/low, 10 and 17 the clear and preset paths). The IO's clock-to-pad delay (66 -> 7) is set
# apart, larger than a register's Tco and clock delay together, as a DDIO output needs.
new_vke 1

# 0: logic cell: a combinational output (9) from its data inputs
atomtype 0 in 12 13 14 15 16 17 18 2 271 out 9 kind lcell
  arc io 12 9 = 1501 1001
  arc io 13 9 = 1502 1002
  arc io 14 9 = 1503 1003
  arc io 15 9 = 1504 1004
  arc io 16 9 = 1505 1005
  arc io 17 9 = 1506 1006
  arc io 18 9 = 1507 1007
  arc io 2 9 = 1508 1008
  arc io 271 9 = 1509 1009

# 1: register: output 10 of register 28
atomtype 1 in 0 1 6 7 8 19 29 30 31 out 10 bur 28 kind reg
  arc ib 7 28 = 2501 2001
  arc ib 6 28 = 2502 2002
  arc ib 19 28 = 2503 2003
  arc ib 30 28 = 2504 2004
  arc ib 29 28 = 2505 2005
  arc ib 31 28 = 2506 2006
  arc ib 8 28 = 2507 2007
  arc ib 0 28 = 2508 2008
  arc ib 1 28 = 2509 2009
  arc bo 28 10 = 2510 2010
  arc io 7 10 = 2511 2011
  arc io 6 10 = 2512 2012
  arc io 19 10 = 2513 2013
  arc io 30 10 = 2514 2014
  arc io 29 10 = 2515 2015
  arc io 31 10 = 2516 2016
  arc io 8 10 = 2517 2017
  arc io 0 10 = 2518 2018
  arc io 1 10 = 2519 2019
  ptv 28 7 2900
  ptv 28 8 2901
  ptv 28 9 2902
  ptv 28 15 2903
  ptv 28 16 2904
  ptv 28 10 2905
  ptv 28 17 2906

# 304: IO: pad 7, combinational 9, input, DDIO, output, output-enable registers
atomtype 304 in 19 21 23 64 65 66 67 68 69 70 71 72 269 out 7 9 10 40 43 253 254 255 260 261 262 263 264 bur 18 19 20 22 23 25 26 kind pin
  arc io 23 9 = 3501 3001
  arc io 23 260 = 3502 3002
  arc io 269 261 = 3503 3003
  arc io 66 7 = 7960 7460
  arc io 21 7 = 3505 3005
  arc io 19 7 = 3506 3006
  arc ib 23 18 = 3507 3007
  arc ib 23 19 = 3508 3008
  arc bb 19 20 = 3509 3009
  arc bo 18 10 = 3510 3010
  arc bo 18 260 = 3511 3011
  arc bo 20 40 = 3512 3012
  arc bo 25 7 = 3513 3013
  arc bo 26 7 = 3514 3014
  arc bo 22 7 = 3515 3015
  arc ib 69 18 = 3516 3016
  arc ib 70 18 = 3517 3017
  arc ib 71 18 = 3518 3018
  arc ib 72 18 = 3519 3019
  arc ib 69 20 = 3520 3020
  arc ib 70 20 = 3521 3021
  arc ib 71 20 = 3522 3022
  arc ib 65 19 = 3523 3023
  arc ib 69 19 = 3524 3024
  arc ib 70 19 = 3525 3025
  arc ib 71 19 = 3526 3026
  arc ib 72 19 = 3527 3027
  arc ib 21 25 = 3528 3028
  arc ib 66 25 = 3529 3029
  arc ib 68 25 = 3530 3030
  arc ib 71 25 = 3531 3031
  arc ib 72 25 = 3532 3032
  arc ib 66 26 = 3533 3033
  arc ib 68 26 = 3534 3034
  arc ib 71 26 = 3535 3035
  arc ib 72 26 = 3536 3036
  arc ib 19 22 = 3537 3037
  arc ib 66 22 = 3538 3038
  arc ib 67 22 = 3539 3039
  arc ib 71 22 = 3540 3040
  arc ib 72 22 = 3541 3041
  arc ib 64 23 = 3542 3042
  arc ib 66 23 = 3543 3043
  arc ib 67 23 = 3544 3044
  arc ib 71 23 = 3545 3045
  arc ib 72 23 = 3546 3046
  arc io 69 10 = 3547 3047
  arc io 70 10 = 3548 3048
  arc io 71 10 = 3549 3049
  arc io 72 10 = 3550 3050
  arc io 69 40 = 3551 3051
  arc io 70 40 = 3552 3052
  arc io 71 40 = 3553 3053
  arc io 65 264 = 3554 3054
  arc io 69 264 = 3555 3055
  arc io 70 264 = 3556 3056
  arc io 71 264 = 3557 3057
  arc io 72 264 = 3558 3058
  arc io 21 254 = 3559 3059
  arc io 66 254 = 3560 3060
  arc io 68 254 = 3561 3061
  arc io 71 254 = 3562 3062
  arc io 72 254 = 3563 3063
  arc io 66 263 = 3564 3064
  arc io 68 263 = 3565 3065
  arc io 71 263 = 3566 3066
  arc io 72 263 = 3567 3067
  arc io 19 253 = 3568 3068
  arc io 66 253 = 3569 3069
  arc io 67 253 = 3570 3070
  arc io 71 253 = 3571 3071
  arc io 72 253 = 3572 3072
  ptv 18 7 3900
  ptv 18 8 3901
  ptv 18 9 3902
  ptv 18 15 3903
  ptv 18 16 3904
  ptv 18 10 3905
  ptv 18 17 3906
  ptv 19 7 3907
  ptv 19 8 3908
  ptv 19 9 3909
  ptv 19 15 3910
  ptv 19 16 3911
  ptv 19 10 3912
  ptv 19 17 3913
  ptv 20 7 3914
  ptv 20 8 3915
  ptv 20 9 3916
  ptv 20 15 3917
  ptv 20 16 3918
  ptv 20 10 3919
  ptv 20 17 3920
  ptv 22 7 3921
  ptv 22 8 3922
  ptv 22 9 3923
  ptv 22 15 3924
  ptv 22 16 3925
  ptv 22 10 3926
  ptv 22 17 3927
  ptv 23 7 3928
  ptv 23 8 3929
  ptv 23 9 3930
  ptv 23 15 3931
  ptv 23 16 3932
  ptv 23 10 3933
  ptv 23 17 3934
  ptv 25 7 3935
  ptv 25 8 3936
  ptv 25 9 3937
  ptv 25 15 3938
  ptv 25 16 3939
  ptv 25 10 3940
  ptv 25 17 3941
  ptv 26 7 3942
  ptv 26 8 3943
  ptv 26 9 3944
  ptv 26 15 3945
  ptv 26 16 3946
  ptv 26 10 3947
  ptv 26 17 3948
  tv 22 3980
  tv 23 3981

# 298: PLL: clock outputs 22 and 350, enable outputs 110, 112, 113, scan register 101
atomtype 298 in 7 180 182 183 184 out 13 22 109 110 111 112 113 250 257 258 259 350 bur 101 kind pll
  arc io 7 22 idx 0 = 4501 4001
  arc io 7 22 idx 1 = 4502 4002
  arc io 7 350 idx 0 = 4503 4003
  arc io 7 110 = 4504 4004
  arc io 7 112 = 4505 4005
  arc io 7 113 = 4506 4006
  arc bo 101 250 = 4507 4007
  arc ib 180 101 = 4508 4008
  arc ib 182 101 = 4509 4009
  arc ib 183 101 = 4510 4010
  arc ib 184 101 = 4511 4011
  arc bb 101 101 = 4512 4012
  ptv 101 7 4900
  ptv 101 8 4901
  ptv 101 9 4902
  ptv 101 15 4903
  ptv 101 16 4904
  ptv 101 10 4905
  ptv 101 17 4906

# 306: clock control: clock 22 from input clocks 69 and selects 272, enable register 28
atomtype 306 in 8 69 272 out 22 43 bur 28
  arc io 69 22 = 5501 5001
  arc io 272 22 = 5502 5002
  arc bo 28 22 = 5503 5003
  arc ib 8 28 = 5504 5004
  arc ib 69 28 = 5505 5005
  arc ib 272 28 = 5506 5006
  arc io 8 43 = 5507 5007
  arc io 69 43 = 5508 5008
  arc io 272 43 = 5509 5009
  ptv 28 7 5900
  ptv 28 8 5901
  ptv 28 9 5902
  ptv 28 15 5903
  ptv 28 16 5904
  ptv 28 10 5905
  ptv 28 17 5906

# 303: DLL: clock output 346, delay-control output 251, internal register 28
atomtype 303 in 1 7 369 370 371 out 43 251 344 345 346 bur 28 131 132 133
  arc ib 7 28 = 6501 6001
  arc ib 1 28 = 6502 6002
  arc ib 371 28 = 6503 6003
  arc ib 370 28 = 6504 6004
  arc io 7 346 = 6505 6005
  arc bo 131 251 = 6506 6006
  arc bo 132 251 = 6507 6007
  arc ib 7 131 = 6508 6008
  arc ib 7 132 = 6509 6009
  arc io 369 251 = 6510 6010
  arc io 7 43 = 6511 6011
  arc io 1 43 = 6512 6012
  arc io 371 43 = 6513 6013
  arc io 370 43 = 6514 6014
  arc io 7 251 = 6515 6015
  ptv 28 7 6900
  ptv 28 8 6901
  ptv 28 9 6902
  ptv 28 15 6903
  ptv 28 16 6904
  ptv 28 10 6905
  ptv 28 17 6906
  ptv 131 7 6907
  ptv 131 8 6908
  ptv 131 9 6909
  ptv 131 15 6910
  ptv 131 16 6911
  ptv 131 10 6912
  ptv 131 17 6913
  ptv 132 7 6914
  ptv 132 8 6915
  ptv 132 9 6916
  ptv 132 15 6917
  ptv 132 16 6918
  ptv 132 10 6919
  ptv 132 17 6920
  ptv 133 7 6921
  ptv 133 8 6922
  ptv 133 9 6923
  ptv 133 15 6924
  ptv 133 16 6925
  ptv 133 10 6926
  ptv 133 17 6927

# 299: DSP multiplier: product 3 (result register 21), scan outputs 106 and 107
atomtype 299 in 6 7 8 12 13 169 170 273 274 275 276 277 283 286 289 out 3 106 107 bur 21 kind mac_mult
  arc ib 12 21 = 7501 7001
  arc ib 13 21 = 7502 7002
  arc ib 169 21 = 7503 7003
  arc ib 170 21 = 7504 7004
  arc ib 289 21 = 7505 7005
  arc ib 283 21 = 7506 7006
  arc ib 286 21 = 7507 7007
  arc ib 277 21 = 7508 7008
  arc ib 275 21 = 7509 7009
  arc ib 276 21 = 7510 7010
  arc ib 273 21 = 7511 7011
  arc ib 274 21 = 7512 7012
  arc ib 7 21 = 7513 7013
  arc ib 8 21 = 7514 7014
  arc ib 6 21 = 7515 7015
  arc bo 21 3 = 7516 7016
  arc io 12 106 = 7517 7017
  arc io 13 107 = 7518 7018
  arc io 273 106 = 7519 7019
  arc io 274 107 = 7520 7020
  arc io 275 106 = 7521 7021
  arc io 276 107 = 7522 7022
  arc io 12 3 = 7523 7023
  arc io 13 3 = 7524 7024
  arc io 169 3 = 7525 7025
  arc io 170 3 = 7526 7026
  arc io 289 3 = 7527 7027
  arc io 283 3 = 7528 7028
  arc io 286 3 = 7529 7029
  arc io 277 3 = 7530 7030
  arc io 275 3 = 7531 7031
  arc io 276 3 = 7532 7032
  arc io 7 3 = 7533 7033
  arc io 8 3 = 7534 7034
  arc io 6 3 = 7535 7035
  arc io 273 3 = 7536 7036
  arc io 274 3 = 7537 7037
  ptv 21 7 7900
  ptv 21 8 7901
  ptv 21 9 7902
  ptv 21 15 7903
  ptv 21 16 7904
  ptv 21 10 7905
  ptv 21 17 7906

# 300: DSP output stage: result 3 (register 21), overflow 102 (register 49)
atomtype 300 in 6 7 8 12 13 14 15 169 170 277 279 281 282 out 3 102 bur 21 49 kind mac_out
  arc ib 12 21 = 8501 8001
  arc ib 13 21 = 8502 8002
  arc ib 14 21 = 8503 8003
  arc ib 15 21 = 8504 8004
  arc ib 169 21 = 8505 8005
  arc ib 170 21 = 8506 8006
  arc ib 281 21 = 8507 8007
  arc ib 282 21 = 8508 8008
  arc ib 277 21 = 8509 8009
  arc ib 279 21 = 8510 8010
  arc ib 7 21 = 8511 8011
  arc ib 8 21 = 8512 8012
  arc ib 6 21 = 8513 8013
  arc ib 12 49 = 8514 8014
  arc ib 13 49 = 8515 8015
  arc ib 14 49 = 8516 8016
  arc ib 15 49 = 8517 8017
  arc ib 7 49 = 8518 8018
  arc ib 8 49 = 8519 8019
  arc ib 6 49 = 8520 8020
  arc bo 21 3 = 8521 8021
  arc bo 49 102 = 8522 8022
  arc bb 21 21 = 8523 8023
  arc bb 21 49 = 8524 8024
  arc io 12 3 = 8525 8025
  arc io 13 3 = 8526 8026
  arc io 14 3 = 8527 8027
  arc io 15 3 = 8528 8028
  arc io 169 3 = 8529 8029
  arc io 170 3 = 8530 8030
  arc io 281 3 = 8531 8031
  arc io 282 3 = 8532 8032
  arc io 277 3 = 8533 8033
  arc io 279 3 = 8534 8034
  arc io 7 3 = 8535 8035
  arc io 8 3 = 8536 8036
  arc io 6 3 = 8537 8037
  arc io 12 102 = 8538 8038
  arc io 13 102 = 8539 8039
  arc io 14 102 = 8540 8040
  arc io 15 102 = 8541 8041
  arc io 169 102 = 8542 8042
  arc io 170 102 = 8543 8043
  arc io 281 102 = 8544 8044
  arc io 282 102 = 8545 8045
  arc io 277 102 = 8546 8046
  arc io 279 102 = 8547 8047
  arc io 7 102 = 8548 8048
  arc io 8 102 = 8549 8049
  arc io 6 102 = 8550 8050
  ptv 21 7 8900
  ptv 21 8 8901
  ptv 21 9 8902
  ptv 21 15 8903
  ptv 21 16 8904
  ptv 21 10 8905
  ptv 21 17 8906
  ptv 49 7 8907
  ptv 49 8 8908
  ptv 49 9 8909
  ptv 49 15 8910
  ptv 49 16 8911
  ptv 49 10 8912
  ptv 49 17 8913

# 305: EC RAM: data outputs 41 (port A) and 42 (port B), input and memory registers
atomtype 305 in 33 34 37 39 81 88 92 93 100 101 104 107 108 171 172 out 41 42 117 119 120 121 122 123 124 125 126 127 128 bur 86 87 88 89 90 91 92 93 94 95 102 103
  arc bo 90 41 = 9501 9001
  arc bo 95 42 = 9502 9002
  arc ib 33 90 = 9503 9003
  arc ib 34 95 = 9504 9004
  arc ib 39 90 = 9505 9005
  arc ib 37 90 = 9506 9006
  arc ib 88 86 = 9507 9007
  arc ib 81 87 = 9508 9008
  arc ib 107 88 = 9509 9009
  arc ib 92 88 = 9510 9010
  arc ib 93 92 = 9511 9011
  arc ib 108 93 = 9512 9012
  arc ib 104 93 = 9513 9013
  arc ib 101 91 = 9514 9014
  arc ib 171 89 = 9515 9015
  arc ib 172 94 = 9516 9016
  arc ib 100 91 = 9517 9017
  arc ib 33 86 = 9518 9018
  arc ib 39 86 = 9519 9019
  arc ib 33 87 = 9520 9020
  arc ib 39 87 = 9521 9021
  arc ib 33 88 = 9522 9022
  arc ib 39 88 = 9523 9023
  arc ib 33 89 = 9524 9024
  arc ib 39 89 = 9525 9025
  arc ib 33 91 = 9526 9026
  arc ib 39 91 = 9527 9027
  arc ib 33 92 = 9528 9028
  arc ib 39 92 = 9529 9029
  arc ib 33 93 = 9530 9030
  arc ib 39 93 = 9531 9031
  arc ib 33 94 = 9532 9032
  arc ib 39 94 = 9533 9033
  arc bb 86 90 = 9534 9034
  arc bo 86 41 = 9535 9035
  arc bb 87 90 = 9536 9036
  arc bo 87 41 = 9537 9037
  arc bb 88 90 = 9538 9038
  arc bo 88 41 = 9539 9039
  arc bb 89 90 = 9540 9040
  arc bo 89 41 = 9541 9041
  arc bb 91 95 = 9542 9042
  arc bo 91 42 = 9543 9043
  arc bb 92 95 = 9544 9044
  arc bo 92 42 = 9545 9045
  arc bb 93 95 = 9546 9046
  arc bo 93 42 = 9547 9047
  arc bb 94 95 = 9548 9048
  arc bo 94 42 = 9549 9049
  arc bb 87 102 = 9550 9050
  arc bb 92 103 = 9551 9051
  arc ib 33 102 = 9552 9052
  arc ib 33 103 = 9553 9053
  arc ib 34 103 = 9554 9054
  arc io 33 41 = 9555 9055
  arc io 39 41 = 9556 9056
  arc io 37 41 = 9557 9057
  arc io 34 42 = 9558 9058
  arc io 88 117 = 9559 9059
  arc io 33 117 = 9560 9060
  arc io 39 117 = 9561 9061
  arc io 100 119 = 9562 9062
  arc io 33 119 = 9563 9063
  arc io 101 120 = 9564 9064
  arc io 33 120 = 9565 9065
  arc io 81 121 = 9566 9066
  arc io 33 121 = 9567 9067
  arc io 39 121 = 9568 9068
  arc io 93 122 = 9569 9069
  arc io 33 122 = 9570 9070
  arc io 107 123 = 9571 9071
  arc io 92 123 = 9572 9072
  arc io 33 123 = 9573 9073
  arc io 108 124 = 9574 9074
  arc io 104 124 = 9575 9075
  arc io 33 124 = 9576 9076
  arc io 171 125 = 9577 9077
  arc io 33 125 = 9578 9078
  arc io 172 126 = 9579 9079
  arc io 33 126 = 9580 9080
  ptv 86 7 9900
  ptv 86 8 9901
  ptv 86 9 9902
  ptv 86 15 9903
  ptv 86 16 9904
  ptv 86 10 9905
  ptv 86 17 9906
  ptv 87 7 9907
  ptv 87 8 9908
  ptv 87 9 9909
  ptv 87 15 9910
  ptv 87 16 9911
  ptv 87 10 9912
  ptv 87 17 9913
  ptv 88 7 9914
  ptv 88 8 9915
  ptv 88 9 9916
  ptv 88 15 9917
  ptv 88 16 9918
  ptv 88 10 9919
  ptv 88 17 9920
  ptv 89 7 9921
  ptv 89 8 9922
  ptv 89 9 9923
  ptv 89 15 9924
  ptv 89 16 9925
  ptv 89 10 9926
  ptv 89 17 9927
  ptv 90 7 9928
  ptv 90 8 9929
  ptv 90 9 9930
  ptv 90 15 9931
  ptv 90 16 9932
  ptv 90 10 9933
  ptv 90 17 9934
  ptv 91 7 9935
  ptv 91 8 9936
  ptv 91 9 9937
  ptv 91 15 9938
  ptv 91 16 9939
  ptv 91 10 9940
  ptv 91 17 9941
  ptv 92 7 9942
  ptv 92 8 9943
  ptv 92 9 9944
  ptv 92 15 9945
  ptv 92 16 9946
  ptv 92 10 9947
  ptv 92 17 9948
  ptv 93 7 9949
  ptv 93 8 9950
  ptv 93 9 9951
  ptv 93 15 9952
  ptv 93 16 9953
  ptv 93 10 9954
  ptv 93 17 9955
  ptv 94 7 9956
  ptv 94 8 9957
  ptv 94 9 9958
  ptv 94 15 9959
  ptv 94 16 9960
  ptv 94 10 9961
  ptv 94 17 9962
  ptv 95 7 9963
  ptv 95 8 9964
  ptv 95 9 9965
  ptv 95 15 9966
  ptv 95 16 9967
  ptv 95 10 9968
  ptv 95 17 9969
  ptv 102 7 9970
  ptv 102 8 9971
  ptv 102 9 9972
  ptv 102 15 9973
  ptv 102 16 9974
  ptv 102 10 9975
  ptv 102 17 9976
  ptv 103 7 9977
  ptv 103 8 9978
  ptv 103 9 9979
  ptv 103 15 9980
  ptv 103 16 9981
  ptv 103 10 9982
  ptv 103 17 9983

# 301: LVDS receiver: parallel data 3 (register 21), bit-slip output 14, shift 96, input 17
atomtype 301 in 19 33 188 189 207 out 3 13 14 43 244 246 bur 17 21 96 112 118
  arc ib 33 21 = 10501 10001
  arc bo 21 3 = 10502 10002
  arc ib 33 96 = 10503 10003
  arc ib 33 118 = 10504 10004
  arc ib 188 118 = 10505 10005
  arc ib 207 118 = 10506 10006
  arc bo 118 14 = 10507 10007
  arc ib 19 17 = 10508 10008
  arc ib 189 112 = 10509 10009
  arc ib 33 17 = 10510 10010
  arc io 33 3 = 10511 10011
  arc io 33 43 = 10512 10012
  arc io 188 43 = 10513 10013
  arc io 207 43 = 10514 10014
  arc io 19 43 = 10515 10015
  arc io 189 43 = 10516 10016
  ptv 17 7 10900
  ptv 17 8 10901
  ptv 17 9 10902
  ptv 17 15 10903
  ptv 17 16 10904
  ptv 17 10 10905
  ptv 17 17 10906
  ptv 21 7 10907
  ptv 21 8 10908
  ptv 21 9 10909
  ptv 21 15 10910
  ptv 21 16 10911
  ptv 21 10 10912
  ptv 21 17 10913
  ptv 96 7 10914
  ptv 96 8 10915
  ptv 96 9 10916
  ptv 96 15 10917
  ptv 96 16 10918
  ptv 96 10 10919
  ptv 96 17 10920
  ptv 118 7 10921
  ptv 118 8 10922
  ptv 118 9 10923
  ptv 118 15 10924
  ptv 118 16 10925
  ptv 118 10 10926
  ptv 118 17 10927
  tv 191 10990

# 302: LVDS transmitter: serial data 3, input register 17 clocked through the load point 97
atomtype 302 in 19 33 out 3 43 247 bur 17 21 96 97
  arc ib 33 96 = 11501 11001
  arc bo 96 3 = 11502 11002
  arc ib 33 21 = 11503 11003
  arc bo 21 3 = 11504 11004
  arc ib 33 97 = 11505 11005
  arc bb 97 17 = 11506 11006
  arc ib 19 17 = 11507 11007
  arc io 33 3 = 11508 11008
  arc io 33 43 = 11509 11009
  arc io 19 43 = 11510 11010
  ptv 17 7 11900
  ptv 17 8 11901
  ptv 17 9 11902
  ptv 17 15 11903
  ptv 17 16 11904
  ptv 17 10 11905
  ptv 17 17 11906
  ptv 21 7 11907
  ptv 21 8 11908
  ptv 21 9 11909
  ptv 21 15 11910
  ptv 21 16 11911
  ptv 21 10 11912
  ptv 21 17 11913
  ptv 96 7 11914
  ptv 96 8 11915
  ptv 96 9 11916
  ptv 96 15 11917
  ptv 96 16 11918
  ptv 96 10 11919
  ptv 96 17 11920
  ptv 97 7 11921
  ptv 97 8 11922
  ptv 97 9 11923
  ptv 97 15 11924
  ptv 97 16 11925
  ptv 97 10 11926
  ptv 97 17 11927
  tv 575 11990

# 307: JTAG/ELA block; 308, 310, 311: source-only atoms; 309: remote-update block
atomtype 307 in 7 out 129 130 131 132 133 134 135 136 137
atomtype 308 out 3
atomtype 309 in 7 out 10 240
atomtype 310 out 3
atomtype 311 out 3
