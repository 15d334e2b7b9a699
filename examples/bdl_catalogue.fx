# Device data of the BDL family (device family 56), for the shipped designs, the tests' fixtures
# and the benchmark: one atom type per block the family's visitor builds. Delays in picoseconds,
# maximum then minimum; every row of atom type T reads T*1000 + 500 + n (maximum) and
# T*1000 + n (minimum) for its n-th row, and the few rows with four different transitions add
# 40000 (rise to fall), 20000 (fall to rise) and 60000 (fall to fall), so that each number in a
# result names the row it came from. ptv <buried> <id> are the registers' timing values (7 Tco,
# 8 Tsu, 9 Th, 15/16 minimum clock high/low, 24 minimum period, 10 and 17 the clear and preset
# paths), T*1000 + 900 + m. dep lines say which outputs depend on which inputs where no
# input-to-output row says it (a register on an observable output depends on its inputs).
# The BDL devices have the new device database: their registers get micro delays.
new_vke 1
# The logic cell (10): a LUT of inputs 12-15, 4, 2, 105, 106, 167 to its combinational output 9
# and its register 28 (registered output 10), with the register's own inputs 8, 31, 30, 29,
# 168, the asynchronous data and load 0 and 1, clock 7 and clear 6.
atomtype 10 in 12 13 14 15 4 2 105 106 167 8 31 30 29 168 0 1 7 6 out 9 10 bur 28 kind lcell
  arc io 12 9 max 10501 50501 30501 70501 min 10001 50001 30001 70001
  arc io 13 9 = 10502 10002
  arc io 14 9 = 10503 10003
  arc io 15 9 = 10504 10004
  arc io 4 9 = 10505 10005
  arc io 2 9 = 10506 10006
  arc io 105 9 = 10507 10007
  arc io 106 9 = 10508 10008
  arc io 167 9 = 10509 10009
  arc ib 12 28 max 10510 50510 30510 70510 min 10010 50010 30010 70010
  arc ib 13 28 = 10511 10011
  arc ib 14 28 = 10512 10012
  arc ib 15 28 = 10513 10013
  arc ib 4 28 = 10514 10014
  arc ib 2 28 = 10515 10015
  arc ib 105 28 = 10516 10016
  arc ib 106 28 = 10517 10017
  arc ib 167 28 = 10518 10018
  arc ib 8 28 = 10519 10019
  arc ib 31 28 = 10520 10020
  arc ib 30 28 = 10521 10021
  arc ib 29 28 = 10522 10022
  arc ib 168 28 = 10523 10023
  arc ib 0 28 = 10524 10024
  arc ib 1 28 = 10525 10025
  arc ib 7 28 = 10526 10026
  arc ib 6 28 = 10527 10027
  arc bo 28 9 = 10528 10028
  arc bo 28 10 = 10529 10029
  arc bb 28 28 = 10530 10030
  ptv 28 7 10901
  ptv 28 8 10902
  ptv 28 9 10903
  ptv 28 15 10904
  ptv 28 16 10905
  ptv 28 24 10906
  ptv 28 10 10907
  ptv 28 17 10908
  dep 12 10 1
  dep 13 10 1
  dep 14 10 1
  dep 15 10 1
  dep 4 10 1
  dep 2 10 1
  dep 105 10 1
  dep 106 10 1
  dep 167 10 1
  dep 8 10 1
  dep 31 10 1
  dep 30 10 1
  dep 29 10 1
  dep 168 10 1
  dep 8 9 1
  dep 31 9 1
  dep 30 9 1
  dep 29 9 1
  dep 168 9 1
# The IO pin (11): pad 7, data outputs 9 and 10 (40 the DDIO output, 256 the DQS output), its
# registers on observable outputs 43 (17 input, 21 output, 23 second output, 24 output
# enable): buried 18 input, 22 output, 25 output enable, 26 extended output enable, 20 and 19
# the DDIO input registers, 23 the DDIO output register.
atomtype 11 in 19 21 23 64 66 67 68 69 70 71 72 out 7 9 10 40 43 255 256 bur 18 19 20 22 23 25 26 kind pin
  arc io 19 7 = 11501 11001
  arc io 21 7 = 11502 11002
  arc io 23 9 = 11503 11003
  arc io 23 10 = 11504 11004
  arc io 23 256 = 11505 11005
  arc ib 23 18 = 11506 11006
  arc ib 23 19 = 11507 11007
  arc ib 19 22 = 11508 11008
  arc ib 66 22 = 11509 11009
  arc ib 67 22 = 11510 11010
  arc ib 71 22 = 11511 11011
  arc ib 72 22 = 11512 11012
  arc ib 21 25 = 11513 11013
  arc ib 66 25 = 11514 11014
  arc ib 67 25 = 11515 11015
  arc ib 71 25 = 11516 11016
  arc ib 72 25 = 11517 11017
  arc ib 66 26 = 11518 11018
  arc ib 67 26 = 11519 11019
  arc ib 71 26 = 11520 11020
  arc ib 72 26 = 11521 11021
  arc ib 69 18 = 11522 11022
  arc ib 70 18 = 11523 11023
  arc ib 71 18 = 11524 11024
  arc ib 72 18 = 11525 11025
  arc ib 69 20 = 11526 11026
  arc ib 70 20 = 11527 11027
  arc ib 71 20 = 11528 11028
  arc ib 72 20 = 11529 11029
  arc ib 69 19 = 11530 11030
  arc ib 70 19 = 11531 11031
  arc ib 71 19 = 11532 11032
  arc ib 72 19 = 11533 11033
  arc ib 64 23 = 11534 11034
  arc ib 66 23 = 11535 11035
  arc ib 67 23 = 11536 11036
  arc ib 71 23 = 11537 11037
  arc ib 72 23 = 11538 11038
  arc bo 22 7 = 11539 11039
  arc bo 25 7 = 11540 11040
  arc bo 26 7 = 11541 11041
  arc bo 23 7 = 11542 11042
  arc bo 18 9 = 11543 11043
  arc bo 18 10 = 11544 11044
  arc bo 20 40 = 11545 11045
  ptv 18 7 11901
  ptv 18 8 11902
  ptv 18 9 11903
  ptv 18 15 11904
  ptv 18 16 11905
  ptv 18 24 11906
  ptv 18 10 11907
  ptv 18 17 11908
  ptv 19 7 11909
  ptv 19 8 11910
  ptv 19 9 11911
  ptv 19 15 11912
  ptv 19 16 11913
  ptv 19 24 11914
  ptv 19 10 11915
  ptv 19 17 11916
  ptv 20 7 11917
  ptv 20 8 11918
  ptv 20 9 11919
  ptv 20 15 11920
  ptv 20 16 11921
  ptv 20 24 11922
  ptv 20 10 11923
  ptv 20 17 11924
  ptv 22 7 11925
  ptv 22 8 11926
  ptv 22 9 11927
  ptv 22 15 11928
  ptv 22 16 11929
  ptv 22 24 11930
  ptv 22 10 11931
  ptv 22 17 11932
  ptv 23 7 11933
  ptv 23 8 11934
  ptv 23 9 11935
  ptv 23 15 11936
  ptv 23 16 11937
  ptv 23 24 11938
  ptv 23 10 11939
  ptv 23 17 11940
  ptv 25 7 11941
  ptv 25 8 11942
  ptv 25 9 11943
  ptv 25 15 11944
  ptv 25 16 11945
  ptv 25 24 11946
  ptv 25 10 11947
  ptv 25 17 11948
  ptv 26 7 11949
  ptv 26 8 11950
  ptv 26 9 11951
  ptv 26 15 11952
  ptv 26 16 11953
  ptv 26 24 11954
  ptv 26 10 11955
  ptv 26 17 11956
  dep 19 43 1
  dep 21 43 1
  dep 64 43 1
  dep 67 43 1
  dep 68 43 1
  dep 70 43 1
  dep 72 43 1
  dep 70 40 1
  dep 72 40 1
# The Brimot IO pin (12): the IO pin without DDIO and extended output-enable registers.
atomtype 12 in 19 21 23 66 67 68 69 70 71 72 out 7 9 10 43 bur 18 22 25 kind pin
  arc io 19 7 = 12501 12001
  arc io 21 7 = 12502 12002
  arc io 23 9 = 12503 12003
  arc io 23 10 = 12504 12004
  arc ib 23 18 = 12505 12005
  arc ib 19 22 = 12506 12006
  arc ib 66 22 = 12507 12007
  arc ib 67 22 = 12508 12008
  arc ib 71 22 = 12509 12009
  arc ib 72 22 = 12510 12010
  arc ib 21 25 = 12511 12011
  arc ib 66 25 = 12512 12012
  arc ib 67 25 = 12513 12013
  arc ib 71 25 = 12514 12014
  arc ib 72 25 = 12515 12015
  arc ib 69 18 = 12516 12016
  arc ib 70 18 = 12517 12017
  arc ib 71 18 = 12518 12018
  arc ib 72 18 = 12519 12019
  arc bo 22 7 = 12520 12020
  arc bo 25 7 = 12521 12021
  arc bo 18 9 = 12522 12022
  arc bo 18 10 = 12523 12023
  ptv 18 7 12901
  ptv 18 8 12902
  ptv 18 9 12903
  ptv 18 15 12904
  ptv 18 16 12905
  ptv 18 24 12906
  ptv 18 10 12907
  ptv 18 17 12908
  ptv 22 7 12909
  ptv 22 8 12910
  ptv 22 9 12911
  ptv 22 15 12912
  ptv 22 16 12913
  ptv 22 24 12914
  ptv 22 10 12915
  ptv 22 17 12916
  ptv 25 7 12917
  ptv 25 8 12918
  ptv 25 9 12919
  ptv 25 15 12920
  ptv 25 16 12921
  ptv 25 24 12922
  ptv 25 10 12923
  ptv 25 17 12924
  dep 19 43 1
  dep 21 43 1
  dep 67 43 1
  dep 68 43 1
  dep 70 43 1
  dep 72 43 1
# The DSP multiplier (13): data buses 12 and 13 with their registers 0 and 1 (observable 138,
# 139), signs 169 and 170 with registers 2 and 3 (148, 149), the product 3 with its register
# 21 and the scan outputs 106 and 107; clock 7, clock enable 8, clear 6.
atomtype 13 in 12 13 169 170 7 8 6 out 3 106 107 138 139 148 149 bur 0 1 2 3 21 kind mac_mult
  arc io 12 106 = 13501 13001
  arc io 13 107 = 13502 13002
  arc io 12 3 = 13503 13003
  arc io 13 3 = 13504 13004
  arc io 169 3 = 13505 13005
  arc io 170 3 = 13506 13006
  arc ib 12 0 = 13507 13007
  arc ib 13 1 = 13508 13008
  arc ib 169 2 = 13509 13009
  arc ib 170 3 = 13510 13010
  arc ib 12 21 = 13511 13011
  arc ib 13 21 = 13512 13012
  arc ib 169 21 = 13513 13013
  arc ib 170 21 = 13514 13014
  arc bo 0 106 = 13515 13015
  arc bo 1 107 = 13516 13016
  arc bo 0 3 = 13517 13017
  arc bo 1 3 = 13518 13018
  arc bo 2 3 = 13519 13019
  arc bo 3 3 = 13520 13020
  arc bo 21 3 = 13521 13021
  arc bb 0 21 = 13522 13022
  arc bb 1 21 = 13523 13023
  arc bb 2 21 = 13524 13024
  arc bb 3 21 = 13525 13025
  arc ib 7 0 = 13526 13026
  arc ib 7 1 = 13527 13027
  arc ib 7 2 = 13528 13028
  arc ib 7 3 = 13529 13029
  arc ib 7 21 = 13530 13030
  arc ib 8 0 = 13531 13031
  arc ib 8 1 = 13532 13032
  arc ib 8 2 = 13533 13033
  arc ib 8 3 = 13534 13034
  arc ib 8 21 = 13535 13035
  arc ib 6 0 = 13536 13036
  arc ib 6 1 = 13537 13037
  arc ib 6 2 = 13538 13038
  arc ib 6 3 = 13539 13039
  arc ib 6 21 = 13540 13040
  ptv 0 7 13901
  ptv 0 8 13902
  ptv 0 9 13903
  ptv 0 15 13904
  ptv 0 16 13905
  ptv 0 24 13906
  ptv 0 10 13907
  ptv 0 17 13908
  ptv 1 7 13909
  ptv 1 8 13910
  ptv 1 9 13911
  ptv 1 15 13912
  ptv 1 16 13913
  ptv 1 24 13914
  ptv 1 10 13915
  ptv 1 17 13916
  ptv 2 7 13917
  ptv 2 8 13918
  ptv 2 9 13919
  ptv 2 15 13920
  ptv 2 16 13921
  ptv 2 24 13922
  ptv 2 10 13923
  ptv 2 17 13924
  ptv 3 7 13925
  ptv 3 8 13926
  ptv 3 9 13927
  ptv 3 15 13928
  ptv 3 16 13929
  ptv 3 24 13930
  ptv 3 10 13931
  ptv 3 17 13932
  ptv 21 7 13933
  ptv 21 8 13934
  ptv 21 9 13935
  ptv 21 15 13936
  ptv 21 16 13937
  ptv 21 24 13938
  ptv 21 10 13939
  ptv 21 17 13940
  dep 12 138 1
  dep 13 139 1
  dep 169 148 1
  dep 170 149 1
  dep 8 3 1
  dep 8 138 1
  dep 8 139 1
  dep 8 148 1
  dep 8 149 1
# The DSP output stage (14): data buses 12 to 15 into its output 3 (register 21) and, in the
# accumulator mode, the overflow 102 (register 49); the stages of 169, 170, 281, 282 and 277
# with their input and pipeline registers 45/46, 47/48, 50/51, 52/53, 55/56 (observable
# 148/172, 149/173, 154/163, 155/164, 153/162).
atomtype 14 in 12 13 14 15 169 170 281 282 277 7 8 6 out 3 102 148 149 153 154 155 162 163 164 172 173 bur 21 49 45 46 47 48 50 51 52 53 55 56 kind mac_out
  arc io 12 3 = 14501 14001
  arc io 13 3 = 14502 14002
  arc io 14 3 = 14503 14003
  arc io 15 3 = 14504 14004
  arc io 169 3 = 14505 14005
  arc io 170 3 = 14506 14006
  arc io 281 3 = 14507 14007
  arc io 282 3 = 14508 14008
  arc io 277 3 = 14509 14009
  arc io 12 102 = 14510 14010
  arc io 169 102 = 14511 14011
  arc io 170 102 = 14512 14012
  arc io 281 102 = 14513 14013
  arc io 277 102 = 14514 14014
  arc ib 12 21 = 14515 14015
  arc ib 13 21 = 14516 14016
  arc ib 14 21 = 14517 14017
  arc ib 15 21 = 14518 14018
  arc ib 12 49 = 14519 14019
  arc ib 169 45 = 14520 14020
  arc ib 170 47 = 14521 14021
  arc ib 281 50 = 14522 14022
  arc ib 282 52 = 14523 14023
  arc ib 277 55 = 14524 14024
  arc ib 169 46 = 14525 14025
  arc ib 170 48 = 14526 14026
  arc ib 281 51 = 14527 14027
  arc ib 282 53 = 14528 14028
  arc ib 277 56 = 14529 14029
  arc ib 169 21 = 14530 14030
  arc ib 170 21 = 14531 14031
  arc ib 281 21 = 14532 14032
  arc ib 282 21 = 14533 14033
  arc ib 277 21 = 14534 14034
  arc ib 169 49 = 14535 14035
  arc ib 170 49 = 14536 14036
  arc ib 281 49 = 14537 14037
  arc ib 277 49 = 14538 14038
  arc bb 45 46 = 14539 14039
  arc bb 47 48 = 14540 14040
  arc bb 50 51 = 14541 14041
  arc bb 52 53 = 14542 14042
  arc bb 55 56 = 14543 14043
  arc bb 45 21 = 14544 14044
  arc bb 47 21 = 14545 14045
  arc bb 50 21 = 14546 14046
  arc bb 52 21 = 14547 14047
  arc bb 55 21 = 14548 14048
  arc bb 46 21 = 14549 14049
  arc bb 48 21 = 14550 14050
  arc bb 51 21 = 14551 14051
  arc bb 53 21 = 14552 14052
  arc bb 56 21 = 14553 14053
  arc bb 45 49 = 14554 14054
  arc bb 47 49 = 14555 14055
  arc bb 50 49 = 14556 14056
  arc bb 55 49 = 14557 14057
  arc bb 46 49 = 14558 14058
  arc bb 48 49 = 14559 14059
  arc bb 51 49 = 14560 14060
  arc bb 56 49 = 14561 14061
  arc bo 45 3 = 14562 14062
  arc bo 47 3 = 14563 14063
  arc bo 50 3 = 14564 14064
  arc bo 52 3 = 14565 14065
  arc bo 55 3 = 14566 14066
  arc bo 46 3 = 14567 14067
  arc bo 48 3 = 14568 14068
  arc bo 51 3 = 14569 14069
  arc bo 53 3 = 14570 14070
  arc bo 56 3 = 14571 14071
  arc bo 45 102 = 14572 14072
  arc bo 47 102 = 14573 14073
  arc bo 50 102 = 14574 14074
  arc bo 55 102 = 14575 14075
  arc bo 46 102 = 14576 14076
  arc bo 48 102 = 14577 14077
  arc bo 51 102 = 14578 14078
  arc bo 56 102 = 14579 14079
  arc bo 21 3 = 14580 14080
  arc bo 49 102 = 14581 14081
  arc bb 21 21 = 14582 14082
  arc bb 21 49 = 14583 14083
  arc ib 7 21 = 14584 14084
  arc ib 7 49 = 14585 14085
  arc ib 7 45 = 14586 14086
  arc ib 7 46 = 14587 14087
  arc ib 7 47 = 14588 14088
  arc ib 7 48 = 14589 14089
  arc ib 7 50 = 14590 14090
  arc ib 7 51 = 14591 14091
  arc ib 7 52 = 14592 14092
  arc ib 7 53 = 14593 14093
  arc ib 7 55 = 14594 14094
  arc ib 7 56 = 14595 14095
  arc ib 8 21 = 14596 14096
  arc ib 8 49 = 14597 14097
  arc ib 8 45 = 14598 14098
  arc ib 8 46 = 14599 14099
  arc ib 8 47 = 14600 14100
  arc ib 8 48 = 14601 14101
  arc ib 8 50 = 14602 14102
  arc ib 8 51 = 14603 14103
  arc ib 8 52 = 14604 14104
  arc ib 8 53 = 14605 14105
  arc ib 8 55 = 14606 14106
  arc ib 8 56 = 14607 14107
  arc ib 6 21 = 14608 14108
  arc ib 6 49 = 14609 14109
  arc ib 6 45 = 14610 14110
  arc ib 6 46 = 14611 14111
  arc ib 6 47 = 14612 14112
  arc ib 6 48 = 14613 14113
  arc ib 6 50 = 14614 14114
  arc ib 6 51 = 14615 14115
  arc ib 6 52 = 14616 14116
  arc ib 6 53 = 14617 14117
  arc ib 6 55 = 14618 14118
  arc ib 6 56 = 14619 14119
  ptv 21 7 14901
  ptv 21 8 14902
  ptv 21 9 14903
  ptv 21 15 14904
  ptv 21 16 14905
  ptv 21 24 14906
  ptv 21 10 14907
  ptv 21 17 14908
  ptv 49 7 14909
  ptv 49 8 14910
  ptv 49 9 14911
  ptv 49 15 14912
  ptv 49 16 14913
  ptv 49 24 14914
  ptv 49 10 14915
  ptv 49 17 14916
  ptv 45 7 14917
  ptv 45 8 14918
  ptv 45 9 14919
  ptv 45 15 14920
  ptv 45 16 14921
  ptv 45 24 14922
  ptv 45 10 14923
  ptv 45 17 14924
  ptv 46 7 14925
  ptv 46 8 14926
  ptv 46 9 14927
  ptv 46 15 14928
  ptv 46 16 14929
  ptv 46 24 14930
  ptv 46 10 14931
  ptv 46 17 14932
  ptv 47 7 14933
  ptv 47 8 14934
  ptv 47 9 14935
  ptv 47 15 14936
  ptv 47 16 14937
  ptv 47 24 14938
  ptv 47 10 14939
  ptv 47 17 14940
  ptv 48 7 14941
  ptv 48 8 14942
  ptv 48 9 14943
  ptv 48 15 14944
  ptv 48 16 14945
  ptv 48 24 14946
  ptv 48 10 14947
  ptv 48 17 14948
  ptv 50 7 14949
  ptv 50 8 14950
  ptv 50 9 14951
  ptv 50 15 14952
  ptv 50 16 14953
  ptv 50 24 14954
  ptv 50 10 14955
  ptv 50 17 14956
  ptv 51 7 14957
  ptv 51 8 14958
  ptv 51 9 14959
  ptv 51 15 14960
  ptv 51 16 14961
  ptv 51 24 14962
  ptv 51 10 14963
  ptv 51 17 14964
  ptv 52 7 14965
  ptv 52 8 14966
  ptv 52 9 14967
  ptv 52 15 14968
  ptv 52 16 14969
  ptv 52 24 14970
  ptv 52 10 14971
  ptv 52 17 14972
  ptv 53 7 14973
  ptv 53 8 14974
  ptv 53 9 14975
  ptv 53 15 14976
  ptv 53 16 14977
  ptv 53 24 14978
  ptv 53 10 14979
  ptv 53 17 14980
  ptv 55 7 14981
  ptv 55 8 14982
  ptv 55 9 14983
  ptv 55 15 14984
  ptv 55 16 14985
  ptv 55 24 14986
  ptv 55 10 14987
  ptv 55 17 14988
  ptv 56 7 14989
  ptv 56 8 14990
  ptv 56 9 14991
  ptv 56 15 14992
  ptv 56 16 14993
  ptv 56 24 14994
  ptv 56 10 14995
  ptv 56 17 14996
  dep 169 148 1
  dep 170 149 1
  dep 281 154 1
  dep 282 155 1
  dep 277 153 1
  dep 169 172 1
  dep 170 173 1
  dep 281 163 1
  dep 282 164 1
  dep 277 162 1
  dep 8 3 1
  dep 8 102 1
  dep 8 148 1
  dep 8 149 1
  dep 8 153 1
  dep 8 154 1
  dep 8 155 1
  dep 8 162 1
  dep 8 163 1
  dep 8 164 1
  dep 8 172 1
  dep 8 173 1
# The RAM block (15): data in 81/93, write enables 88/100, read enable 101, addresses 107/108,
# byte enables 171/172 of ports A and B, clocks 33/34, clears 37/38, clock enables 39/40;
# data outputs 41/42 (registers 90/95), the registers' observables 117 to 128, memory
# registers 102/103.
atomtype 15 in 81 93 88 100 101 107 108 171 172 33 34 37 38 39 40 out 41 42 117 119 120 121 122 123 124 125 126 127 128 bur 86 87 88 89 90 91 92 93 94 95 102 103
  arc ib 81 87 = 15501 15001
  arc ib 93 92 = 15502 15002
  arc ib 88 86 = 15503 15003
  arc ib 100 91 = 15504 15004
  arc ib 101 91 = 15505 15005
  arc ib 107 88 = 15506 15006
  arc ib 108 93 = 15507 15007
  arc ib 171 89 = 15508 15008
  arc ib 172 94 = 15509 15009
  arc ib 33 86 = 15510 15010
  arc ib 33 87 = 15511 15011
  arc ib 33 88 = 15512 15012
  arc ib 33 89 = 15513 15013
  arc ib 33 90 = 15514 15014
  arc ib 33 91 = 15515 15015
  arc ib 33 92 = 15516 15016
  arc ib 33 93 = 15517 15017
  arc ib 33 94 = 15518 15018
  arc ib 33 95 = 15519 15019
  arc ib 33 102 = 15520 15020
  arc ib 33 103 = 15521 15021
  arc ib 34 86 = 15522 15022
  arc ib 34 87 = 15523 15023
  arc ib 34 88 = 15524 15024
  arc ib 34 89 = 15525 15025
  arc ib 34 90 = 15526 15026
  arc ib 34 91 = 15527 15027
  arc ib 34 92 = 15528 15028
  arc ib 34 93 = 15529 15029
  arc ib 34 94 = 15530 15030
  arc ib 34 95 = 15531 15031
  arc ib 34 102 = 15532 15032
  arc ib 34 103 = 15533 15033
  arc ib 37 86 = 15534 15034
  arc ib 37 87 = 15535 15035
  arc ib 37 88 = 15536 15036
  arc ib 37 89 = 15537 15037
  arc ib 37 90 = 15538 15038
  arc ib 37 91 = 15539 15039
  arc ib 37 92 = 15540 15040
  arc ib 37 93 = 15541 15041
  arc ib 37 94 = 15542 15042
  arc ib 37 95 = 15543 15043
  arc ib 37 102 = 15544 15044
  arc ib 37 103 = 15545 15045
  arc ib 38 86 = 15546 15046
  arc ib 38 87 = 15547 15047
  arc ib 38 88 = 15548 15048
  arc ib 38 89 = 15549 15049
  arc ib 38 90 = 15550 15050
  arc ib 38 91 = 15551 15051
  arc ib 38 92 = 15552 15052
  arc ib 38 93 = 15553 15053
  arc ib 38 94 = 15554 15054
  arc ib 38 95 = 15555 15055
  arc ib 38 102 = 15556 15056
  arc ib 38 103 = 15557 15057
  arc ib 39 86 = 15558 15058
  arc ib 39 87 = 15559 15059
  arc ib 39 88 = 15560 15060
  arc ib 39 89 = 15561 15061
  arc ib 39 90 = 15562 15062
  arc ib 39 91 = 15563 15063
  arc ib 39 92 = 15564 15064
  arc ib 39 93 = 15565 15065
  arc ib 39 94 = 15566 15066
  arc ib 39 95 = 15567 15067
  arc ib 39 102 = 15568 15068
  arc ib 39 103 = 15569 15069
  arc ib 40 86 = 15570 15070
  arc ib 40 87 = 15571 15071
  arc ib 40 88 = 15572 15072
  arc ib 40 89 = 15573 15073
  arc ib 40 90 = 15574 15074
  arc ib 40 91 = 15575 15075
  arc ib 40 92 = 15576 15076
  arc ib 40 93 = 15577 15077
  arc ib 40 94 = 15578 15078
  arc ib 40 95 = 15579 15079
  arc ib 40 102 = 15580 15080
  arc ib 40 103 = 15581 15081
  arc bb 87 90 = 15582 15082
  arc bb 87 102 = 15583 15083
  arc bb 88 90 = 15584 15084
  arc bb 91 95 = 15585 15085
  arc bb 92 95 = 15586 15086
  arc bb 92 103 = 15587 15087
  arc bb 93 95 = 15588 15088
  arc bo 88 41 = 15589 15089
  arc bo 87 41 = 15590 15090
  arc bo 91 42 = 15591 15091
  arc bo 93 42 = 15592 15092
  arc bo 92 42 = 15593 15093
  arc bo 90 41 = 15594 15094
  arc bo 95 42 = 15595 15095
  ptv 86 7 15901
  ptv 86 8 15902
  ptv 86 9 15903
  ptv 86 15 15904
  ptv 86 16 15905
  ptv 86 24 15906
  ptv 86 10 15907
  ptv 86 17 15908
  ptv 87 7 15909
  ptv 87 8 15910
  ptv 87 9 15911
  ptv 87 15 15912
  ptv 87 16 15913
  ptv 87 24 15914
  ptv 87 10 15915
  ptv 87 17 15916
  ptv 88 7 15917
  ptv 88 8 15918
  ptv 88 9 15919
  ptv 88 15 15920
  ptv 88 16 15921
  ptv 88 24 15922
  ptv 88 10 15923
  ptv 88 17 15924
  ptv 89 7 15925
  ptv 89 8 15926
  ptv 89 9 15927
  ptv 89 15 15928
  ptv 89 16 15929
  ptv 89 24 15930
  ptv 89 10 15931
  ptv 89 17 15932
  ptv 90 7 15933
  ptv 90 8 15934
  ptv 90 9 15935
  ptv 90 15 15936
  ptv 90 16 15937
  ptv 90 24 15938
  ptv 90 10 15939
  ptv 90 17 15940
  ptv 91 7 15941
  ptv 91 8 15942
  ptv 91 9 15943
  ptv 91 15 15944
  ptv 91 16 15945
  ptv 91 24 15946
  ptv 91 10 15947
  ptv 91 17 15948
  ptv 92 7 15949
  ptv 92 8 15950
  ptv 92 9 15951
  ptv 92 15 15952
  ptv 92 16 15953
  ptv 92 24 15954
  ptv 92 10 15955
  ptv 92 17 15956
  ptv 93 7 15957
  ptv 93 8 15958
  ptv 93 9 15959
  ptv 93 15 15960
  ptv 93 16 15961
  ptv 93 24 15962
  ptv 93 10 15963
  ptv 93 17 15964
  ptv 94 7 15965
  ptv 94 8 15966
  ptv 94 9 15967
  ptv 94 15 15968
  ptv 94 16 15969
  ptv 94 24 15970
  ptv 94 10 15971
  ptv 94 17 15972
  ptv 95 7 15973
  ptv 95 8 15974
  ptv 95 9 15975
  ptv 95 15 15976
  ptv 95 16 15977
  ptv 95 24 15978
  ptv 95 10 15979
  ptv 95 17 15980
  ptv 102 7 15981
  ptv 102 8 15982
  ptv 102 9 15983
  ptv 102 15 15984
  ptv 102 16 15985
  ptv 102 24 15986
  ptv 102 10 15987
  ptv 102 17 15988
  ptv 103 7 15989
  ptv 103 8 15990
  ptv 103 9 15991
  ptv 103 15 15992
  ptv 103 16 15993
  ptv 103 24 15994
  ptv 103 10 15995
  ptv 103 17 15996
  dep 101 120 1
  dep 88 117 1
  dep 100 119 1
  dep 39 41 1
  dep 39 42 1
  dep 39 117 1
  dep 39 119 1
  dep 39 120 1
  dep 39 121 1
  dep 39 122 1
  dep 39 123 1
  dep 39 124 1
  dep 39 125 1
  dep 39 126 1
  dep 39 127 1
  dep 39 128 1
  dep 40 41 1
  dep 40 42 1
  dep 40 117 1
  dep 40 119 1
  dep 40 120 1
  dep 40 121 1
  dep 40 122 1
  dep 40 123 1
  dep 40 124 1
  dep 40 125 1
  dep 40 126 1
  dep 40 127 1
  dep 40 128 1
# The PLL (16): input clocks 7[0] and 7[1], clock outputs 22 and 37, enable outputs 112 and
# 113, a locked-type output 110, the scan chain's register 101 (clock 180, clear 181, data
# 182, output 250).
atomtype 16 in 7 180 181 182 out 22 37 110 112 113 250 bur 101 kind pll
  arc io 7 22 idx 0 max 16501 56501 36501 76501 min 16001 56001 36001 76001
  arc io 7 22 idx 1 max 16502 56502 36502 76502 min 16002 56002 36002 76002
  arc io 7 37 = 16503 16003
  arc io 7 112 = 16504 16004
  arc io 7 113 = 16505 16005
  arc io 7 110 = 16506 16006
  arc ib 180 101 = 16507 16007
  arc ib 181 101 = 16508 16008
  arc ib 182 101 = 16509 16009
  arc bb 101 101 = 16510 16010
  arc bo 101 250 = 16511 16011
  ptv 101 7 16901
  ptv 101 8 16902
  ptv 101 9 16903
  ptv 101 15 16904
  ptv 101 16 16905
  ptv 101 24 16906
  ptv 101 10 16907
  ptv 101 17 16908
  dep 182 250 1
# The LVDS receiver (17): clock 33, serial data 19, enables 185/186, the shift register 96
# and the parallel registers 21 clocked through the enable path 104; with phase alignment
# the core clock 201 and the registers 118 and 120 (observable 43[118], 43[120]).
atomtype 17 in 33 19 185 186 201 206 71 72 out 3 13 43 bur 21 96 104 118 120
  arc ib 33 96 = 17501 17001
  arc ib 19 96 = 17502 17002
  arc ib 33 104 = 17503 17003
  arc bb 104 21 = 17504 17004
  arc ib 201 21 = 17505 17005
  arc ib 206 118 = 17506 17006
  arc ib 201 118 = 17507 17007
  arc ib 72 120 = 17508 17008
  arc ib 71 120 = 17509 17009
  arc ib 201 120 = 17510 17010
  arc bo 21 3 = 17511 17011
  ptv 21 7 17901
  ptv 21 8 17902
  ptv 21 9 17903
  ptv 21 15 17904
  ptv 21 16 17905
  ptv 21 24 17906
  ptv 21 10 17907
  ptv 21 17 17908
  ptv 96 7 17909
  ptv 96 8 17910
  ptv 96 9 17911
  ptv 96 15 17912
  ptv 96 16 17913
  ptv 96 24 17914
  ptv 96 10 17915
  ptv 96 17 17916
  ptv 104 7 17917
  ptv 104 8 17918
  ptv 104 9 17919
  ptv 104 15 17920
  ptv 104 16 17921
  ptv 104 24 17922
  ptv 104 10 17923
  ptv 104 17 17924
  ptv 118 7 17925
  ptv 118 8 17926
  ptv 118 9 17927
  ptv 118 15 17928
  ptv 118 16 17929
  ptv 118 24 17930
  ptv 118 10 17931
  ptv 118 17 17932
  ptv 120 7 17933
  ptv 120 8 17934
  ptv 120 9 17935
  ptv 120 15 17936
  ptv 120 16 17937
  ptv 120 24 17938
  ptv 120 10 17939
  ptv 120 17 17940
  tv 191 17777
  dep 206 43 1
  dep 72 43 1
  dep 71 43 1
# The LVDS transmitter (18): clock 33, data 19, enables 185/186, its input registers 17
# clocked through the enable path 98 and its output register 21; timing value 575 is the
# channel-to-channel skew.
atomtype 18 in 33 19 185 186 out 3 bur 17 21 98
  arc ib 33 21 = 18501 18001
  arc bo 21 3 = 18502 18002
  arc ib 33 98 = 18503 18003
  arc bb 98 17 = 18504 18004
  arc ib 19 17 = 18505 18005
  arc io 33 3 = 18506 18006
  ptv 17 7 18901
  ptv 17 8 18902
  ptv 17 9 18903
  ptv 17 15 18904
  ptv 17 16 18905
  ptv 17 24 18906
  ptv 17 10 18907
  ptv 17 17 18908
  ptv 21 7 18909
  ptv 21 8 18910
  ptv 21 9 18911
  ptv 21 15 18912
  ptv 21 16 18913
  ptv 21 24 18914
  ptv 21 10 18915
  ptv 21 17 18916
  ptv 98 7 18917
  ptv 98 8 18918
  ptv 98 9 18919
  ptv 98 15 18920
  ptv 98 16 18921
  ptv 98 24 18922
  ptv 98 10 18923
  ptv 98 17 18924
  tv 575 18888
# The transceiver receiver (19): recovered clock 113 from the CRU clock 198 (observable
# 243), the clock output 22, the FIFO registers 112 and 122 to 125 clocked by the core clock
# 201, the rate-match clock 199, the generic FIFO's read and write enables 44/32 with
# registers 126/127 (observable 238/237).
atomtype 19 in 198 201 199 32 44 out 3 207 22 186 198 199 13 243 237 238 bur 112 113 122 123 124 125 126 127
  arc ib 201 112 = 19501 19001
  arc ib 201 122 = 19502 19002
  arc ib 201 123 = 19503 19003
  arc ib 201 124 = 19504 19004
  arc ib 201 125 = 19505 19005
  arc ib 198 113 = 19506 19006
  arc ib 44 126 = 19507 19007
  arc ib 32 127 = 19508 19008
  arc ib 201 126 = 19509 19009
  arc bo 112 3 = 19510 19010
  arc bo 112 186 = 19511 19011
  arc bo 122 198 = 19512 19012
  arc bo 123 199 = 19513 19013
  arc bo 113 22 = 19514 19014
  arc io 199 22 = 19515 19015
  arc bb 113 127 = 19516 19016
  ptv 112 7 19901
  ptv 112 8 19902
  ptv 112 9 19903
  ptv 112 15 19904
  ptv 112 16 19905
  ptv 112 24 19906
  ptv 112 10 19907
  ptv 112 17 19908
  ptv 122 7 19909
  ptv 122 8 19910
  ptv 122 9 19911
  ptv 122 15 19912
  ptv 122 16 19913
  ptv 122 24 19914
  ptv 122 10 19915
  ptv 122 17 19916
  ptv 123 7 19917
  ptv 123 8 19918
  ptv 123 9 19919
  ptv 123 15 19920
  ptv 123 16 19921
  ptv 123 24 19922
  ptv 123 10 19923
  ptv 123 17 19924
  ptv 124 7 19925
  ptv 124 8 19926
  ptv 124 9 19927
  ptv 124 15 19928
  ptv 124 16 19929
  ptv 124 24 19930
  ptv 124 10 19931
  ptv 124 17 19932
  ptv 125 7 19933
  ptv 125 8 19934
  ptv 125 9 19935
  ptv 125 15 19936
  ptv 125 16 19937
  ptv 125 24 19938
  ptv 125 10 19939
  ptv 125 17 19940
  ptv 126 7 19941
  ptv 126 8 19942
  ptv 126 9 19943
  ptv 126 15 19944
  ptv 126 16 19945
  ptv 126 24 19946
  ptv 126 10 19947
  ptv 126 17 19948
  ptv 127 7 19949
  ptv 127 8 19950
  ptv 127 9 19951
  ptv 127 15 19952
  ptv 127 16 19953
  ptv 127 24 19954
  ptv 127 10 19955
  ptv 127 17 19956
  dep 44 238 1
  dep 32 237 1
# The phase-compensation FIFO (20): inputs 19, 223, 224 with registers 112 on the
# observables 236, 234, 235, clocked by the core clock 201.
atomtype 20 in 19 223 224 201 out 13 234 235 236 bur 112
  arc ib 19 112 = 20501 20001
  arc ib 223 112 = 20502 20002
  arc ib 224 112 = 20503 20003
  arc ib 201 112 = 20504 20004
  ptv 112 7 20901
  ptv 112 8 20902
  ptv 112 9 20903
  ptv 112 15 20904
  ptv 112 16 20905
  ptv 112 24 20906
  ptv 112 10 20907
  ptv 112 17 20908
  dep 19 236 1
  dep 223 234 1
  dep 224 235 1
  dep 19 234 1
# Source-only atoms (21, 23, 25), the JTAG/ELA atom (22), the untimed atom (26).
atomtype 21 out 3 13
atomtype 22 out 129 130 131 132 133 134 135 136 137
atomtype 23 out 3 13
atomtype 25 out 3 13
atomtype 26 in 19 out 3
# The register block (24): registers 28 on its outputs 10, clock 7, inputs 257 to 259.
atomtype 24 in 7 257 258 259 out 9 10 bur 28
  arc ib 7 28 = 24501 24001
  arc ib 257 28 = 24502 24002
  arc ib 258 28 = 24503 24003
  arc ib 259 28 = 24504 24004
  arc bo 28 10 = 24505 24005
  arc bb 28 28 = 24506 24006
  ptv 28 7 24901
  ptv 28 8 24902
  ptv 28 9 24903
  ptv 28 15 24904
  ptv 28 16 24905
  ptv 28 24 24906
  ptv 28 10 24907
  ptv 28 17 24908
  dep 257 10 1
  dep 258 10 1
  dep 259 10 1
