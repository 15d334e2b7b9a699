# Device data of the Galvorn atoms that BDL devices carry (atom types 8 and 9), in the numbering
# of bdl_catalogue.fx: the n-th row of atom type T reads T*1000 + 500 + n (maximum) and
# T*1000 + n (minimum), timing values T*1000 + 900 + m.
new_vke 1
# The Galvorn IO pin (8): pad 7 with data 19 and output enable 21, the input path 23 to 9.
atomtype 8 in 19 21 23 out 7 9 kind pin
  arc io 23 9 = 8501 8001
  arc io 19 7 = 8502 8002
  arc io 21 7 = 8503 8003
# The Galvorn user flash memory (9): register 129 (output 341; clock 357, data 356, 358),
# the oscillator 343, output 348 from 372, outputs 342 and 349, the address register 130
# (observable 351; clock 360, data 359, 361).
atomtype 9 in 356 357 358 359 360 361 372 out 341 342 343 348 349 351 bur 129 130
  arc ib 357 129 = 9501 9001
  arc ib 356 129 = 9502 9002
  arc ib 358 129 = 9503 9003
  arc bb 129 129 = 9504 9004
  arc bo 129 341 = 9505 9005
  arc io 372 348 = 9506 9006
  arc ib 360 130 = 9507 9007
  arc ib 359 130 = 9508 9008
  arc ib 361 130 = 9509 9009
  arc bb 130 130 = 9510 9010
  arc bo 130 351 = 9511 9011
  ptv 129 7 9901
  ptv 129 8 9902
  ptv 129 9 9903
  ptv 129 15 9904
  ptv 129 16 9905
  ptv 129 24 9906
  ptv 129 10 9907
  ptv 129 17 9908
  ptv 130 7 9909
  ptv 130 8 9910
  ptv 130 9 9911
  ptv 130 15 9912
  ptv 130 16 9913
  ptv 130 24 9914
  ptv 130 10 9915
  ptv 130 17 9916
  dep 356 341 1
  dep 357 341 1
  dep 358 341 1
  dep 359 351 1
  dep 360 351 1
  dep 361 351 1
