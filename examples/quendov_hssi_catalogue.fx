# Device data of the QuendoV transceiver blocks (device-family value 8), after the family's own
# catalogue. The same value rule: an arc's maximum is 10000 plus its number and its minimum the
# number; a register's timing value 30000 + 100 * buried type + id (7 Tco, 8 Tsu, 9 Th, 15/16
# minimum clock high/low, 24 minimum period). Zero-delay pass-throughs have only `dep` lines.
include quendov_catalogue.fx

# 552: TX PCS-PLD interface: data 6864 to 7774 (the atom's delay), clocks 6870 to 7823 and 6824 to
# 7833 (the atom's delays), data 6871 to 7824 (zero delay)
atomtype 552 in 6864 6870 6824 6871 out 7774 7823 7833 7824
  arc io 6864 7774 = 15101 5101
  arc io 6870 7823 = 15102 5102
  arc io 6824 7833 = 15103 5103
  dep 6871 7824 1

# 550: RX PCS-PLD interface: data 6825 to 7782 (the atom's delay), clocks 6849 to 7793 and 6824 to
# 7811, data 6841 to 7785 (zero delay); 7783 maps to no input
atomtype 550 in 6825 6849 6824 6841 out 7782 7793 7811 7785 7783
  arc io 6825 7782 = 15111 5111
  arc io 6849 7793 = 15112 5112
  arc io 6824 7811 = 15113 5113
  dep 6841 7785 1

# 538: common interface: 6670 to 7666, the clock 6661 to 7673 (both zero delay), the
# asynchronous output 7699, the asynchronous input 6675 into 7610
atomtype 538 in 6670 6661 6675 out 7666 7673 7699 7610
  dep 6670 7666 1
  dep 6661 7673 1
  dep 6675 7610 1

# 551 / 549: TX and RX PCS-PMA interfaces: zero-delay clocks 6815 to 7773 and 6862 to 7819 (551),
# 6817 to 7777 (549)
atomtype 551 in 6815 6862 out 7773 7819
  dep 6815 7773 1
  dep 6862 7819 1
atomtype 549 in 6815 6817 out 7773 7777
  dep 6815 7773 1
  dep 6817 7777 1

# 507: PCI Express hard IP: the core clock 6897, registers 6958 and 6959 (sync data 235) on the
# clock 5979, the synchronous inputs 6084 and 6085 into the buried register, 6900 plain
atomtype 507 in 5979 6084 6085 out 6897 6958 6959 6900
  arc ib 5979 235 = 15131 5131
  arc ib 6084 235 = 15132 5132
  arc ib 6085 235 = 15133 5133
  arc bo 235 6958 = 15134 5134
  arc bo 235 6959 = 15135 5135
  dep 5979 6958 1
  dep 5979 6959 1
  ptv 235 7 53507
  ptv 235 8 53508
  ptv 235 9 53509
  ptv 235 15 53515
  ptv 235 16 53516
  ptv 235 24 53524

# 407: memory-mapped transceiver block, built from its timing arcs (`tm arc` lines of the design):
# its asynchronous register ports 3350, 3353 (inputs) and 4577, 4619 (outputs) come from the
# post-processor; 3351 has none
atomtype 407 in 3363 3350 3351 3353 out 4577 4619
  arc io 3363 4577 u 0 = 15141 5141
  arc io 3350 4619 u 0 = 15142 5142

# The transceiver clock blocks shared with TorvexV.
atomtype 504 in 3154 out 6871 6872
  dep 3154 6872 1
atomtype 546 in 6786 out 7754 7765
  dep 6786 7754 1
  dep 6786 7765 1
atomtype 547 in 3076 out 7769
  dep 3076 7769 1
atomtype 544 in 6766 out 10251 7747
  arc io 6766 10251 = 15101 5101
  arc io 6766 7747 = 15102 5102
atomtype 548 in 3259 out 7772
  dep 3259 7772 1
atomtype 541 in 5979 out 4510
  dep 5979 4510 1
atomtype 772 in 9657 out 10378 10372
  dep 9657 10378 1
  dep 9657 10372 1
