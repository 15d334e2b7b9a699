# Device data of the TorvexV transceiver blocks (device-family value 48), after the family's own
# catalogue. The interface blocks' edges have fixed zero delays: their rows are only the `dep`
# lines of the pass-throughs and the FMAX caps (ptv <port> 24). The 8G PCS edges read arcs 50xx:
# maximum 10000 plus the number, minimum the number; its registers' timing values are 30000 +
# 100 * buried type + id (7 Tco, 8 Tsu, 9 Th, 15/16 minimum clock high/low, 24 minimum period).
include torvexv_catalogue.fx

# 764: buried-register block (no port is mapped: every output a start point)
atomtype 764 in 9010 9011 out 9020 9021

# 771: TX PCS-PLD interface: PCS-to-fabric clock 6824 (or 9579) with its outputs 7833 (10355),
# fabric-to-PCS clock 6870 (or 9644) with 7823 (10347), data 6864 to 7774, the asynchronous
# inputs 6871 and 9645 into 7610, the asynchronous output 10365
atomtype 771 in 6824 9579 6870 9644 6864 6871 9645 out 7833 10355 7823 10347 7774 10365 7610
  dep 6824 7833 1
  dep 9579 10355 1
  dep 6870 7823 1
  dep 9644 10347 1
  dep 6864 7774 1
  dep 6871 7610 1
  dep 9645 7610 1
  ptv 21 24 1250
  ptv 17 24 1600

# 769: RX PCS-PLD interface: clocks 6824/9579 (7811/10307) and 6849/9617, data 6843 to 7787, 6825
# and 9580 both to 7782, the asynchronous input 6841 into 7610
atomtype 769 in 6824 9579 6849 9617 6843 6825 9580 6841 out 7811 10307 7787 7782 7610
  dep 6824 7811 1
  dep 9579 10307 1
  dep 6843 7787 1
  dep 6825 7782 1
  dep 9580 7782 1
  dep 6841 7610 1
  ptv 21 24 1300
  ptv 17 24 1700

# 745: common PCS-PLD interface: 6670 to 7666, the test bus 7702 from 6649 or 6657, the clock 6661
# to 7673, the asynchronous output 7699
atomtype 745 in 6670 6649 6657 6661 out 7666 7702 7673 7699
  dep 6670 7666 1
  dep 6649 7702 1
  dep 6657 7702 1
  dep 6661 7673 1

# 770: TX PCS-PMA interface: clock 6815 to 7773 and 10336, 7819 from 6862 or 9624; cap on port 22
atomtype 770 in 6815 6862 9624 out 7773 7819 10336
  dep 6815 7773 1
  dep 6815 10336 1
  dep 6862 7819 1
  dep 9624 7819 1
  ptv 22 24 1400

# 768: RX PCS-PMA interface: clock 6815 to 7773 and 10280, 7777 from 6817 or 9573, 9576 to 10288
atomtype 768 in 6815 6817 9573 9576 out 7773 7777 10280 10288
  dep 6815 7773 1
  dep 6815 10280 1
  dep 6817 7777 1
  dep 9573 7777 1
  dep 9576 10288 1
  ptv 22 24 1450

# 743: TX 8G PCS: PCS clock 6564 to 7503 (buried clock 233), write clock 6538, FIFO input 6335 and
# sync-data inputs 6548 and 6550 into the register of 7547, sync-data outputs 7559 and 7563, the
# clock output 4510
atomtype 743 in 6564 6538 6335 6548 6550 out 7503 4510 7559 7563 7547 bur 233 235 112
  arc io 6564 7503 = 15001 5001
  arc bo 233 4510 = 15002 5002
  arc bb 233 235 = 15003 5003
  arc bb 233 112 = 15004 5004
  arc ib 6538 235 = 15005 5005
  arc ib 6538 112 = 15006 5006
  arc ib 6335 112 = 15007 5007
  arc ib 6548 235 = 15008 5008
  arc ib 6550 235 = 15009 5009
  arc bo 235 7559 = 15010 5010
  arc bo 235 7563 = 15011 5011
  ptv 235 7 53507
  ptv 235 8 53508
  ptv 235 9 53509
  ptv 235 15 53515
  ptv 235 16 53516
  ptv 235 24 53524
  ptv 112 7 41207
  ptv 112 8 41208
  ptv 112 9 41209
  ptv 112 15 41215
  ptv 112 16 41216
  ptv 112 24 41224
  dep 6335 7547 1
  dep 6548 7547 1
  dep 6550 7547 1
  dep 6538 7547 1
  dep 6538 7559 1
  dep 6538 7563 1

# 742: RX 8G PCS: PCS clock 6505, 6455 or 6508 to 7503, read clock 6498, sync-data input 6492 into
# the register of 7547, FIFO output 4775, sync-data output 1100, the clock output 7486
atomtype 742 in 6505 6455 6508 6498 6492 out 7503 7486 4775 1100 7547 bur 233 235 112
  arc io 6505 7503 = 15021 5021
  arc io 6455 7503 = 15022 5022
  arc io 6508 7503 = 15023 5023
  arc bo 233 7486 = 15024 5024
  arc ib 6498 112 = 15025 5025
  arc ib 6498 235 = 15026 5026
  arc bb 233 112 = 15027 5027
  arc bb 233 235 = 15028 5028
  arc ib 6492 235 = 15029 5029
  arc bo 112 4775 = 15030 5030
  arc bo 235 1100 = 15031 5031
  ptv 235 7 53507
  ptv 235 8 53508
  ptv 235 9 53509
  ptv 235 15 53515
  ptv 235 16 53516
  ptv 235 24 53524
  ptv 112 7 41207
  ptv 112 8 41208
  ptv 112 9 41209
  ptv 112 15 41215
  ptv 112 16 41216
  ptv 112 24 41224
  dep 6498 4775 1
  dep 6498 1100 1
  dep 6498 7547 1
  dep 6492 7547 1

# Atoms built from their timing arcs, with the clock relationships added afterwards: the QuendoV
# 8G PCS (535 RX: clock inputs 6505, 6455, 6508, clock output 7486; 536 TX: PCS clock 6564, clock
# output 4510), both behind their internal clock (buried port 233), and the transceiver
# clock-output block 235 (clock input 3381, outputs 4619 0 to 6 data and 7 the clock out).
atomtype 535 in 6505 6455 6508 out 7486 bur 233
  arc io 6505 7486 = 15041 5041
  arc io 6455 7486 = 15042 5042
  arc io 6508 7486 = 15043 5043
atomtype 536 in 6564 out 4510 bur 233
  arc io 6564 4510 = 15044 5044
atomtype 235 in 3381 3359 out 4619
  arc io 3381 4619 = 15045 5045
  arc io 3359 4619 = 15046 5046
# 10G PCS, PIPE interface and Gen3 hard IP: arcs 58xx (maximum 10000 plus the number, minimum the
# number), registers as the 8G PCS's.
# 739: RX 10G PCS: read clock 9256 (or 9258, 6455, 3363 by the master clock), clock output 9916 from
# 9258, FIFO register 4599, sync-data register 7530, the inputs 9250, 9251 and 9262 into the
# register of 7547
atomtype 739 in 9256 9258 6455 3363 9250 9251 9262 out 9916 4599 7530 7547 bur 112 235
  arc io 9258 9916 = 15801 5801
  arc ib 9256 112 = 15802 5802
  arc ib 9256 235 = 15803 5803
  arc ib 3363 112 = 15804 5804
  arc ib 3363 235 = 15805 5805
  arc ib 9250 235 = 15806 5806
  arc ib 9251 235 = 15807 5807
  arc bo 112 4599 = 15808 5808
  arc bo 235 7530 = 15809 5809
  ptv 235 7 53507
  ptv 235 8 53508
  ptv 235 9 53509
  ptv 235 15 53515
  ptv 235 16 53516
  ptv 235 24 53524
  ptv 112 7 41207
  ptv 112 8 41208
  ptv 112 9 41209
  ptv 112 15 41215
  ptv 112 16 41216
  ptv 112 24 41224
  dep 9256 4599 1
  dep 9256 7530 1
  dep 9256 7547 1
  dep 3363 4599 1
  dep 3363 7530 1
  dep 3363 7547 1
  dep 9250 7547 1
  dep 9251 7547 1
  dep 9262 7547 1

# 740: TX 10G PCS: write clock 9279, 6455 or 453, clock output 9958 from 6455, sync-data register
# 9960, the FIFO input 3371 and sync-data inputs 6560 and 9276 into the register of 7547
atomtype 740 in 6455 9279 453 3371 6560 9276 out 9958 9960 7547 4599 bur 112 235
  arc io 6455 9958 = 15811 5811
  arc ib 9279 235 = 15812 5812
  arc ib 9279 112 = 15813 5813
  arc ib 453 235 = 15814 5814
  arc ib 453 112 = 15815 5815
  arc ib 3371 112 = 15816 5816
  arc ib 6560 235 = 15817 5817
  arc ib 9276 235 = 15818 5818
  arc bo 235 9960 = 15819 5819
  ptv 235 7 53507
  ptv 235 8 53508
  ptv 235 9 53509
  ptv 235 15 53515
  ptv 235 16 53516
  ptv 235 24 53524
  ptv 112 7 41207
  ptv 112 8 41208
  ptv 112 9 41209
  ptv 112 15 41215
  ptv 112 16 41216
  ptv 112 24 41224
  dep 9279 9960 1
  dep 9279 7547 1
  dep 453 9960 1
  dep 453 7547 1
  dep 3371 7547 1
  dep 6560 7547 1
  dep 9276 7547 1

# 752: Gen3 PCS PIPE interface: outputs only in the timing netlist
atomtype 752 in 6300 out 7300 7301
  dep 6300 7300 1

# 746: PCI Express Gen3 hard IP: core clock 10066 from 5987, 5988, 5989 or 717, clock output 6897
# from the core clock (buried clock 238), FIFO register 10115 and the FIFO input 9443 into the
# register of 10069 on clock 5979, asynchronous inputs 5919 and 5920 into the IO-port node of 10065
atomtype 746 in 5987 5988 5989 717 5979 9443 5919 5920 out 10066 6897 10115 10065 10069 bur 112 238
  arc io 5987 10066 = 15821 5821
  arc io 5988 10066 = 15822 5822
  arc io 5989 10066 = 15823 5823
  arc io 717 10066 = 15824 5824
  arc bo 238 6897 = 15825 5825
  arc ib 5979 112 = 15826 5826
  arc bo 112 10115 = 15827 5827
  arc ib 9443 112 = 15828 5828
  ptv 112 7 41207
  ptv 112 8 41208
  ptv 112 9 41209
  ptv 112 15 41215
  ptv 112 16 41216
  ptv 112 24 41224
  dep 5979 10115 1
  dep 5979 10069 1
  dep 9443 10069 1
  dep 5919 10065 1
  dep 5920 10065 1

# ---- Clock blocks: the PLLs, clock generation, serializer, deserializer, clock divider,
# reference-clock users and the register blocks on an internal clock. Their clock edges have fixed
# zero delays (the `dep` lines); the register blocks read arcs 52xx (maximum 10000 plus the
# number, minimum the number) and the register values of buried type 235 (30000 + 100 * 235 + id).
# 736: transceiver PLL: reference clock 3154 to 6872; 6871 the output clock; 6880 a plain output
atomtype 736 in 3154 out 6871 6872 6880
  dep 3154 6872 1
# 765: clock generation block: the x1 inputs 6781-6786, 6795-6798, 9569, 9570 and the xN inputs
# 6787-6790, 6803-6810 to its eight divided clock outputs
atomtype 765 in 6781 6782 6783 6784 6785 6786 6787 6788 6789 6790 6795 6796 6797 6798 6803 6804 6805 6806 6807 6808 6809 6810 9569 9570 out 7754 4191 7757 7758 7761 7762 7764 7765
  dep 6781 7754 1
  dep 6782 7754 1
  dep 6783 7754 1
  dep 6784 7754 1
  dep 6785 7754 1
  dep 6786 7754 1
  dep 6795 7754 1
  dep 6796 7754 1
  dep 6797 7754 1
  dep 6798 7754 1
  dep 9569 7754 1
  dep 9570 7754 1
  dep 6786 7758 1
  dep 6786 7762 1
  dep 6786 7765 1
  dep 6798 7757 1
  dep 6806 7761 1
  dep 6790 4191 1
  dep 6810 7764 1
  dep 6786 7757 1
  dep 6786 7761 1
  dep 6786 4191 1
  dep 6786 7764 1
# 766: serializer: parallel clocks 3076 and 786 (indices 0 to 2) to 7769; 7770 a plain output
atomtype 766 in 3076 786 out 7769 7770
  dep 3076 7769 1
  dep 786 7769 1
# 761: deserializer: 6766 to 10251 and 7747; 10252 a plain output
atomtype 761 in 6766 out 10251 7747 10252
  dep 6766 10251 1
  dep 6766 7747 1
# 767: clock divider: 3259 to 7772
atomtype 767 in 3259 out 7772
  dep 3259 7772 1
# 755 and 758: reference-clock users: the selectable reference inputs to 4510
atomtype 755 in 6709 6713 5979 6704 out 4510
  dep 6709 4510 1
  dep 6713 4510 1
  dep 5979 4510 1
  dep 6704 4510 1
atomtype 758 in 6709 6713 5979 6704 out 4510
  dep 6709 4510 1
  dep 6713 4510 1
  dep 5979 4510 1
  dep 6704 4510 1
# 772: LC PLL: the reference inputs 9657, 9661, 9658 to its eight clock outputs
atomtype 772 in 9657 9661 9658 out 10378 10372 10374 10371 10373 6877 10376 10377
  dep 9657 10378 1
  dep 9657 10372 1
  dep 9657 10374 1
  dep 9657 10371 1
  dep 9657 10373 1
  dep 9657 6877 1
  dep 9657 10376 1
  dep 9657 10377 1
  dep 9661 10378 1
  dep 9661 10372 1
  dep 9661 10374 1
  dep 9661 10371 1
  dep 9661 10373 1
  dep 9661 6877 1
  dep 9661 10376 1
  dep 9661 10377 1
  dep 9658 10372 1
# 754: PFD PLL: the reference inputs 3154, 9506, 9507 to 10240; six further jittered outputs
atomtype 754 in 3154 9506 9507 out 6866 6867 6868 6869 10235 10236 10240
  dep 3154 10240 1
  dep 9506 10240 1
  dep 9507 10240 1
# 756: output-register block: clock 9512 to the internal clock 10245 (x 64), which clocks output
# 7747 and the register of 4775 (buried clock 239, sync data 235); 7748 a plain output
atomtype 756 in 9512 out 10245 7747 4775 7748 bur 239 235
  arc io 9512 10245 = 15201 5201
  arc bo 239 7747 = 15202 5202
  arc bb 239 235 = 15203 5203
  arc bo 235 4775 = 15204 5204
  ptv 235 7 53507
  ptv 235 8 53508
  ptv 235 9 53509
  ptv 235 15 53515
  ptv 235 16 53516
  ptv 235 24 53524
# 762: input-register block: clock 8351 to the internal clock 10245, which clocks output 10273 and
# the register of 10275 that takes the data inputs 6335; 10274 a plain output
atomtype 762 in 8351 6335 out 10245 10273 10275 10274 bur 239 235
  arc io 8351 10245 = 15205 5205
  arc bo 239 10273 = 15206 5206
  arc bb 239 235 = 15207 5207
  arc ib 6335 235 = 15208 5208
  dep 6335 10275 1
  ptv 235 7 53507
  ptv 235 8 53508
  ptv 235 9 53509
  ptv 235 15 53515
  ptv 235 16 53516
  ptv 235 24 53524
