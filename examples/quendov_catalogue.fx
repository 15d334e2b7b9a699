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
