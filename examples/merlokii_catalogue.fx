# Device data of the MerlokII family (device family 15) for the shipped design and the tests:
# every atom type its visitor routes, with the arcs and register timing values the handlers look
# up. Delays in picoseconds, maximum then minimum; every value is distinct and names its row: an
# atom type's arcs count up from its base (maximum = base + 500 + n, minimum = base + n), its
# register timing values from base + 900 (ptv <register> <id>: 7 Tco, 8 Tsu, 9 Th, 15/16 minimum
# clock high/low, 10 and 17 the clear and preset paths).
new_vke 1
# 313: logic cell: a combinational output (9) from its data inputs
atomtype 313 in 12 13 14 15 2 out 9 kind lcell
  arc io 12 9 = 40501 40001
  arc io 13 9 = 40502 40002
  arc io 14 9 = 40503 40003
  arc io 15 9 = 40504 40004
  arc io 2 9 = 40505 40005

# 314: register: output 10 of register 28 (input 1, the asynchronous load, is never timed)
atomtype 314 in 0 1 6 7 8 19 29 30 31 out 10 bur 28 kind reg
  arc ib 7 28 = 41501 41001
  arc ib 6 28 = 41502 41002
  arc ib 19 28 = 41503 41003
  arc ib 30 28 = 41504 41004
  arc ib 29 28 = 41505 41005
  arc ib 31 28 = 41506 41006
  arc ib 8 28 = 41507 41007
  arc ib 0 28 = 41508 41008
  arc ib 1 28 = 41509 41009
  arc bo 28 10 = 41510 41010
  arc io 7 10 = 41511 41011
  arc io 6 10 = 41512 41012
  arc io 19 10 = 41513 41013
  arc io 30 10 = 41514 41014
  arc io 29 10 = 41515 41015
  arc io 31 10 = 41516 41016
  arc io 8 10 = 41517 41017
  arc io 0 10 = 41518 41018
  arc io 1 10 = 41519 41019
  ptv 28 7 41900
  ptv 28 8 41901
  ptv 28 9 41902
  ptv 28 15 41903
  ptv 28 16 41904
  ptv 28 10 41905
  ptv 28 17 41906

# 315: IO: pad 7, combinational 9, the sneak pad output 352, input, output and output-enable registers
atomtype 315 in 19 21 23 66 67 68 69 70 71 72 378 out 7 9 10 253 254 262 352 bur 18 22 25 kind pin
  # registers seen at their observable terms: which inputs reach them
  dep 21 254 1
  dep 66 254 1
  dep 68 254 1
  dep 71 254 1
  dep 72 254 1
  dep 19 253 1
  dep 66 253 1
  dep 67 253 1
  dep 71 253 1
  dep 72 253 1
  dep 69 10 1
  dep 70 10 1
  dep 71 10 1
  dep 72 10 1
  arc io 23 9 = 42501 42001
  arc io 23 352 = 42502 42002
  arc io 378 9 = 42503 42003
  arc ib 23 18 = 42504 42004
  arc ib 378 18 = 42505 42005
  arc bo 18 10 = 42506 42006
  arc ib 69 18 = 42507 42007
  arc ib 70 18 = 42508 42008
  arc ib 71 18 = 42509 42009
  arc ib 72 18 = 42510 42010
  arc io 21 7 = 42511 42011
  arc io 19 7 = 42512 42012
  arc bo 25 7 = 42513 42013
  arc ib 21 25 = 42514 42014
  arc ib 66 25 = 42515 42015
  arc ib 68 25 = 42516 42016
  arc ib 71 25 = 42517 42017
  arc ib 72 25 = 42518 42018
  arc bo 22 7 = 42519 42019
  arc ib 19 22 = 42520 42020
  arc ib 66 22 = 42521 42021
  arc ib 67 22 = 42522 42022
  arc ib 71 22 = 42523 42023
  arc ib 72 22 = 42524 42024
  arc io 23 10 = 42525 42025
  arc io 378 10 = 42526 42026
  ptv 18 7 42900
  ptv 18 8 42901
  ptv 18 9 42902
  ptv 18 15 42903
  ptv 18 16 42904
  ptv 18 10 42905
  ptv 18 17 42906
  ptv 22 7 42910
  ptv 22 8 42911
  ptv 22 9 42912
  ptv 22 15 42913
  ptv 22 16 42914
  ptv 22 10 42915
  ptv 22 17 42916
  ptv 25 7 42920
  ptv 25 8 42921
  ptv 25 9 42922
  ptv 25 15 42923
  ptv 25 16 42924
  ptv 25 10 42925
  ptv 25 17 42926

# 316: clock control: the clock output from four input clocks and two clock selects, an enable
atomtype 316 in 8 69 272 out 22 43 bur 28
  arc io 69 22 = 43501 43001
  arc io 272 22 = 43502 43002
  arc bo 28 22 = 43503 43003
  arc ib 8 28 = 43504 43004
  arc ib 69 28 = 43505 43005
  arc ib 272 28 = 43506 43006
  arc io 8 22 = 43507 43007
  arc io 8 43 = 43508 43008
  arc io 69 43 = 43509 43009
  arc io 272 43 = 43510 43010
  ptv 28 7 43900
  ptv 28 8 43901
  ptv 28 9 43902
  ptv 28 15 43903
  ptv 28 16 43904
  ptv 28 10 43905
  ptv 28 17 43906

# 317: DSP multiplier: product bits (3) from the A and B bits and the one-bit inputs 169 and 170
atomtype 317 in 12 13 169 170 out 3 138 139 148 149 bur 0 1 2 3 21 kind mac_mult
  arc io 12 3 = 44501 44001
  arc io 13 3 = 44502 44002
  arc io 169 3 = 44503 44003
  arc io 170 3 = 44504 44004
  arc ib 169 21 = 44505 44005
  arc ib 170 21 = 44506 44006

# 318: DSP output stage: bit k of input A, through the optional output register 21
atomtype 318 in 6 7 8 12 out 3 bur 21 kind mac_out
  arc ib 7 21 = 45501 45001
  arc ib 8 21 = 45502 45002
  arc ib 6 21 = 45503 45003
  arc bo 21 3 = 45504 45004
  arc ib 12 21 = 45505 45005
  arc io 12 3 = 45506 45006
  arc io 7 3 = 45507 45007
  arc io 8 3 = 45508 45008
  arc io 6 3 = 45509 45009
  ptv 21 7 45900
  ptv 21 8 45901
  ptv 21 9 45902
  ptv 21 15 45903
  ptv 21 16 45904
  ptv 21 10 45905
  ptv 21 17 45906

# 319: RAM block (the shared EC RAM handler): data outputs 41 (port A) and 42 (port B)
atomtype 319 in 33 34 37 39 81 88 92 93 100 101 104 107 108 171 172 out 41 42 117 119 120 121 122 123 124 125 126 127 128 bur 86 87 88 89 90 91 92 93 94 95 102 103
  arc bo 90 41 = 46501 46001
  arc bo 95 42 = 46502 46002
  arc ib 33 90 = 46503 46003
  arc ib 34 95 = 46504 46004
  arc ib 39 90 = 46505 46005
  arc ib 37 90 = 46506 46006
  arc ib 88 86 = 46507 46007
  arc ib 81 87 = 46508 46008
  arc ib 107 88 = 46509 46009
  arc ib 92 88 = 46510 46010
  arc ib 93 92 = 46511 46011
  arc ib 108 93 = 46512 46012
  arc ib 104 93 = 46513 46013
  arc ib 101 91 = 46514 46014
  arc ib 171 89 = 46515 46015
  arc ib 172 94 = 46516 46016
  arc ib 100 91 = 46517 46017
  arc ib 33 86 = 46518 46018
  arc ib 39 86 = 46519 46019
  arc ib 33 87 = 46520 46020
  arc ib 39 87 = 46521 46021
  arc ib 33 88 = 46522 46022
  arc ib 39 88 = 46523 46023
  arc ib 33 89 = 46524 46024
  arc ib 39 89 = 46525 46025
  arc ib 33 91 = 46526 46026
  arc ib 39 91 = 46527 46027
  arc ib 33 92 = 46528 46028
  arc ib 39 92 = 46529 46029
  arc ib 33 93 = 46530 46030
  arc ib 39 93 = 46531 46031
  arc ib 33 94 = 46532 46032
  arc ib 39 94 = 46533 46033
  arc bb 86 90 = 46534 46034
  arc bo 86 41 = 46535 46035
  arc bb 87 90 = 46536 46036
  arc bo 87 41 = 46537 46037
  arc bb 88 90 = 46538 46038
  arc bo 88 41 = 46539 46039
  arc bb 89 90 = 46540 46040
  arc bo 89 41 = 46541 46041
  arc bb 91 95 = 46542 46042
  arc bo 91 42 = 46543 46043
  arc bb 92 95 = 46544 46044
  arc bo 92 42 = 46545 46045
  arc bb 93 95 = 46546 46046
  arc bo 93 42 = 46547 46047
  arc bb 94 95 = 46548 46048
  arc bo 94 42 = 46549 46049
  arc bb 87 102 = 46550 46050
  arc bb 92 103 = 46551 46051
  arc ib 33 102 = 46552 46052
  arc ib 33 103 = 46553 46053
  arc ib 34 103 = 46554 46054
  arc io 33 41 = 46555 46055
  arc io 39 41 = 46556 46056
  arc io 37 41 = 46557 46057
  arc io 34 42 = 46558 46058
  arc io 88 117 = 46559 46059
  arc io 33 117 = 46560 46060
  arc io 39 117 = 46561 46061
  arc io 100 119 = 46562 46062
  arc io 33 119 = 46563 46063
  arc io 101 120 = 46564 46064
  arc io 33 120 = 46565 46065
  arc io 81 121 = 46566 46066
  arc io 33 121 = 46567 46067
  arc io 39 121 = 46568 46068
  arc io 93 122 = 46569 46069
  arc io 33 122 = 46570 46070
  arc io 107 123 = 46571 46071
  arc io 92 123 = 46572 46072
  arc io 33 123 = 46573 46073
  arc io 108 124 = 46574 46074
  arc io 104 124 = 46575 46075
  arc io 33 124 = 46576 46076
  arc io 171 125 = 46577 46077
  arc io 33 125 = 46578 46078
  arc io 172 126 = 46579 46079
  arc io 33 126 = 46580 46080
  ptv 86 7 46900
  ptv 86 8 46901
  ptv 86 9 46902
  ptv 86 15 46903
  ptv 86 16 46904
  ptv 86 10 46905
  ptv 86 17 46906
  ptv 87 7 46907
  ptv 87 8 46908
  ptv 87 9 46909
  ptv 87 15 46910
  ptv 87 16 46911
  ptv 87 10 46912
  ptv 87 17 46913
  ptv 88 7 46914
  ptv 88 8 46915
  ptv 88 9 46916
  ptv 88 15 46917
  ptv 88 16 46918
  ptv 88 10 46919
  ptv 88 17 46920
  ptv 89 7 46921
  ptv 89 8 46922
  ptv 89 9 46923
  ptv 89 15 46924
  ptv 89 16 46925
  ptv 89 10 46926
  ptv 89 17 46927
  ptv 90 7 46928
  ptv 90 8 46929
  ptv 90 9 46930
  ptv 90 15 46931
  ptv 90 16 46932
  ptv 90 10 46933
  ptv 90 17 46934
  ptv 91 7 46935
  ptv 91 8 46936
  ptv 91 9 46937
  ptv 91 15 46938
  ptv 91 16 46939
  ptv 91 10 46940
  ptv 91 17 46941
  ptv 92 7 46942
  ptv 92 8 46943
  ptv 92 9 46944
  ptv 92 15 46945
  ptv 92 16 46946
  ptv 92 10 46947
  ptv 92 17 46948
  ptv 93 7 46949
  ptv 93 8 46950
  ptv 93 9 46951
  ptv 93 15 46952
  ptv 93 16 46953
  ptv 93 10 46954
  ptv 93 17 46955
  ptv 94 7 46956
  ptv 94 8 46957
  ptv 94 9 46958
  ptv 94 15 46959
  ptv 94 16 46960
  ptv 94 10 46961
  ptv 94 17 46962
  ptv 95 7 46963
  ptv 95 8 46964
  ptv 95 9 46965
  ptv 95 15 46966
  ptv 95 16 46967
  ptv 95 10 46968
  ptv 95 17 46969
  ptv 102 7 46970
  ptv 102 8 46971
  ptv 102 9 46972
  ptv 102 15 46973
  ptv 102 16 46974
  ptv 102 10 46975
  ptv 102 17 46976
  ptv 103 7 46977
  ptv 103 8 46978
  ptv 103 9 46979
  ptv 103 15 46980
  ptv 103 16 46981
  ptv 103 10 46982
  ptv 103 17 46983

# 320: PLL: clock outputs 22 from input clocks 7, a lock output 13, 348 fed by 372
atomtype 320 in 7 372 out 13 22 258 259 348 kind pll
  arc io 7 22 = 47501 47001
  arc io 372 348 = 47502 47002

# 321: JTAG/ELA block
atomtype 321 in 7 out 129 130 131 132 133 134 135 136 137

# 322, 323: source-only atoms
atomtype 322 out 3
atomtype 323 out 3

# 324: clock output: its input clock passed on with a fixed delay of its own
atomtype 324 in 7 out 22
  arc io 7 22 = 48501 48001

# 325: two-input combinational atom
atomtype 325 in 381 382 out 9
  arc io 381 9 = 49501 49001
  arc io 382 9 = 49502 49002
