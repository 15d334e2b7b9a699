# The TorvexV transceiver example: one channel of device family 48 between fabric pins.
#   fabric          refclk (atom 1) clocks the interfaces; data (2) drives their data inputs
#   transmit side   tx_pld (TX PCS-PLD interface: PCS-to-fabric clock 6824 -> 7833 with FMAX cap
#                   1250 ps, fabric-to-PCS clock 6870 -> 7823 with cap 1600 ps and no hold, data
#                   6864 -> 7774, asynchronous input 6871 on the IO-port node of 7610,
#                   asynchronous output 10365) -> tx8g (8G PCS: PCS clock 6564 from 7833, byte
#                   serializer 2: the PCS clock's period x 4; write clock select 1: the sync-data
#                   register 7559 and the shared register of 7547 on the PCS clock node; clock
#                   output 4510 1:1) -> tx_pma (PCS-PMA interface: clock 6815 -> 7773, select 0:
#                   6862 -> 7819, connection kind 10 on 6862: cap 1400 ps)
#   receive side    rx_pma (clocks 6815 -> 7773 and 6817 -> 7777) -> rx8g (8G PCS: PCS clock 6505,
#                   read clock 6498, byte deserializer 3: period x 4; FIFO 4775 and sync data 1100
#                   registers, clock output 7486) -> rx_pld (PCS-PLD interface, select_pcs 0: cap
#                   1300 ps on 6824 -> 7811; 7782 takes 6825 and 9580; 6841 asynchronous)
#   common block    com (6670 -> 7666, test bus 7702 from 6649, asynchronous output 7699)
#   buried block    brb (buried-register block: its output a start point, its input not visited)
#   readers         a pin per observed output
include torvexv_hssi_catalogue.fx
family 48
new_vke 1
device int 50 17
device location 17
atom 1 221 top|refclk
  out 116 0
atom 2 221 top|data
  out 116 0
atom 3 771 top|tx_pld
  in 6824 0 <- 1.116.0
  in 6870 0 <- 1.116.0
  in 6864 0 <- 2.116.0
  in 6871 0 <- 2.116.0
  out 7833 0
  out 7823 0
  out 7774 0
  out 10365 0
  out 7610 0
atom 4 743 top|tx8g
  in 6564 0 <- 3.7833.0
  in 6538 0 <- 1.116.0
  in 6335 0 <- 3.7774.0
  in 6548 0 <- 2.116.0
  out 7503 0
  out 4510 0
  out 7559 0
  out 7547 0
  p enum 4864 1
  p enum 4851 2
  p enum 4843 0
  p enum 4847 0
atom 5 770 top|tx_pma
  in 6815 0 <- 4.4510.0
  in 6862 0 <- 4.4510.0 conn 10
  out 7773 0
  out 7819 0
  p enum 5017 0
atom 6 768 top|rx_pma
  in 6815 0 <- 1.116.0
  in 6817 0 <- 1.116.0
  out 7773 0
  out 7777 0
  p enum 5012 0
  p enum 5013 0
atom 7 742 top|rx8g
  in 6505 0 <- 6.7773.0
  in 6498 0 <- 6.7777.0
  in 6492 0 <- 2.116.0
  out 7503 0
  out 7486 0
  out 4775 0
  out 1100 0
  out 7547 0
  p enum 4798 0
  p enum 4797 0
  p enum 4783 3
  p enum 4760 0
  p enum 4786 0
atom 8 769 top|rx_pld
  in 6824 0 <- 7.7486.0
  in 6843 0 <- 7.4775.0
  in 6825 0 <- 7.1100.0
  in 9580 0 <- 7.1100.0
  in 6841 0 <- 2.116.0
  out 7811 0
  out 7787 0
  out 7782 0
  out 7610 0
  p enum 12625 0
atom 9 745 top|com
  in 6670 0 <- 2.116.0
  in 6649 0 <- 2.116.0
  out 7666 0
  out 7702 0
  out 7699 0
  p enum 4912 0
atom 10 764 top|brb
  in 9010 0 <- 2.116.0
  out 9020 0
atom 11 221 top|r_tx_fabric_clock
  bit 5
  in 117 0 <- 3.7823.0
  out 116 0
atom 12 221 top|r_tx_sync
  bit 5
  in 117 0 <- 4.7559.0
  out 116 0
atom 13 221 top|r_tx_pma_clock
  bit 5
  in 117 0 <- 5.7773.0
  out 116 0
atom 14 221 top|r_tx_pma_selected
  bit 5
  in 117 0 <- 5.7819.0
  out 116 0
atom 15 221 top|r_rx_clock
  bit 5
  in 117 0 <- 8.7811.0
  out 116 0
atom 16 221 top|r_rx_fifo
  bit 5
  in 117 0 <- 8.7787.0
  out 116 0
atom 17 221 top|r_rx_both
  bit 5
  in 117 0 <- 8.7782.0
  out 116 0
atom 18 221 top|r_com
  bit 5
  in 117 0 <- 9.7666.0
  out 116 0
atom 19 221 top|r_com_testbus
  bit 5
  in 117 0 <- 9.7702.0
  out 116 0
atom 20 221 top|r_com_async
  bit 5
  in 117 0 <- 9.7699.0
  out 116 0
atom 21 221 top|r_brb
  bit 5
  in 117 0 <- 10.9020.0
  out 116 0
atom 22 221 top|r_tx_async
  bit 5
  in 117 0 <- 3.10365.0
  out 116 0

# Clock relationships added after the model-arc flow (atoms 400 to 413): the 8G PCS blocks of
# both families and the transceiver clock-output block, each built from its timing arcs (tm arc
# n: maximum 200 + n ps, minimum 100 + n ps).
#   qd_rx    QuendoV RX 8G PCS: PCS clock 6455 (rx_clk2 1) from refclk to 7486; byte deserializer
#            1: the node of 6455 gets refclk's clock, period x 2
#   qd_tx    QuendoV TX 8G PCS: PCS clock 6564 from refclk to 4510; byte serializer 1: x 2 on 6564
#   tv_rx8g  TorvexV RX 8G PCS: 6505 to 7503 and 7486; byte deserializer 3: both outputs x 4
#   tv_tx8g  TorvexV TX 8G PCS: 6564 to 7503 and 4510; byte serializer 2: both outputs x 4
#   clkout   clock-output block: clock out 4619[7] 500 ps behind 3381, whose node carries a
#            10000 ps clock; data registers 4619[0] and 4619[6] clocked from 3381; 3359 to 4619[5]
#   readers  a pin per observed output
atom 400 535 top|qd_rx
  in 6455 0 <- 1.116.0
  out 7486 0
  p enum 4783 1
  p enum 4797 1
atom 401 536 top|qd_tx
  in 6564 0 <- 1.116.0
  out 4510 0
  p enum 4851 1
atom 402 742 top|tv_rx8g
  in 6505 0 <- 1.116.0
  out 7503 0
  out 7486 0
  p enum 4783 3
  arc io 6505 7486 = 15071 5071
atom 403 743 top|tv_tx8g
  in 6564 0 <- 1.116.0
  out 7503 0
  out 4510 0
  p enum 4851 2
  arc io 6564 4510 = 15072 5072
atom 404 235 top|clkout
  in 3381 0 <- 1.116.0
  in 3359 0 <- 2.116.0
  out 4619 7
  out 4619 0
  out 4619 6
  out 4619 5
atom 405 221 top|r_405
  bit 5
  in 117 0 <- 400.7486.0
  out 116 0
atom 406 221 top|r_406
  bit 5
  in 117 0 <- 401.4510.0
  out 116 0
atom 407 221 top|r_407
  bit 5
  in 117 0 <- 402.7503.0
  out 116 0
atom 408 221 top|r_408
  bit 5
  in 117 0 <- 402.7486.0
  out 116 0
atom 409 221 top|r_409
  bit 5
  in 117 0 <- 403.7503.0
  out 116 0
atom 410 221 top|r_410
  bit 5
  in 117 0 <- 403.4510.0
  out 116 0
atom 411 221 top|r_411
  bit 5
  in 117 0 <- 404.4619.7
  out 116 0
atom 412 221 top|r_412
  bit 5
  in 117 0 <- 404.4619.0
  out 116 0
atom 413 221 top|r_413
  bit 5
  in 117 0 <- 404.4619.6
  out 116 0
tm bcm 400 401 402 403 404
tm arc 400 in.6455.0 out.7486.0 u 0 f 111e-12 111e-12 111e-12 111e-12 211e-12 211e-12 211e-12 211e-12
tm arc 401 in.6564.0 out.4510.0 u 0 f 112e-12 112e-12 112e-12 112e-12 212e-12 212e-12 212e-12 212e-12
tm arc 402 in.6505.0 out.7503.0 u 0 f 113e-12 113e-12 113e-12 113e-12 213e-12 213e-12 213e-12 213e-12
tm arc 402 in.6505.0 out.7486.0 u 0 f 114e-12 114e-12 114e-12 114e-12 214e-12 214e-12 214e-12 214e-12
tm arc 403 in.6564.0 out.7503.0 u 0 f 115e-12 115e-12 115e-12 115e-12 215e-12 215e-12 215e-12 215e-12
tm arc 403 in.6564.0 out.4510.0 u 0 f 116e-12 116e-12 116e-12 116e-12 216e-12 216e-12 216e-12 216e-12
tm arc 404 in.3359.0 out.4619.5 u 0 f 117e-12 117e-12 117e-12 117e-12 217e-12 217e-12 217e-12 217e-12
# ---- 10G PCS, PIPE interface and Gen3 hard IP (atoms 100 to 149)
#   rx10g (100)     RX 10G PCS: read clock select 1 with master clock select 2: the FIFO register
#                   4599 and the sync-data register 7530 on 3363 from refclk; clock output 9916
#                   1:1 from 9258; data 9250 into the register of 7547
#   tx10g (101)     TX 10G PCS: write clock select 2: the sync-data register 9960 on 453; clock
#                   output 9958 1:1 from 6455, which the RX clock output drives; the FIFO input
#                   3371 and the sync-data input 6560 into the register of 7547
#   pipe (102)      PIPE interface: its output a bare node, its input not visited
#   hip (103)       Gen3 hard IP: core clock 10066 from 5989 (source 0, channel outputs 0 and 1),
#                   lane rate 1 and divider 2: 8000 ps; clock output 6897 from it divided by 8;
#                   the FIFO register 10115 on 5979; 9443 into the FIFO register of 10069; 5919
#                   into the IO-port node of 10065
#   hip_arcs (104)  the hard IP built from its timing arcs: its clock-constraint hook gives 10066
#                   the clock edge from 5989 and the core clock (lane rate 2, divider 3: 16000 ps),
#                   6897 the clock derived from it divided by 4
#   readers         a pin per observed output (110 to 118)
atom 100 739 top|rx10g
  in 9256 0 <- 1.116.0
  in 9258 0 <- 1.116.0
  in 3363 0 <- 1.116.0
  in 9250 0 <- 2.116.0
  out 9916 0
  out 4599 0
  out 7530 0
  out 7547 0
  p enum 7610 1
  p enum 7603 2
  p enum 11804 0
  p enum 7623 0
atom 101 740 top|tx10g
  in 6455 0 <- 100.9916.0
  in 453 0 <- 1.116.0
  in 3371 0 <- 2.116.0
  in 6560 0 <- 2.116.0
  out 9958 0
  out 9960 0
  out 7547 0
  p enum 7699 2
  p enum 7672 0
  p enum 7698 0
  p enum 11821 0
atom 102 752 top|pipe
  in 6300 0 <- 2.116.0
  out 7300 0
  p enum 8098 1
atom 103 746 top|hip
  in 5989 0 <- 1.116.0
  in 5979 0 <- 1.116.0
  in 9443 0 <- 2.116.0
  in 5919 0 <- 2.116.0
  out 10066 0
  out 6897 0
  out 10115 0
  out 10065 0
  out 10069 0
  p enum 11872 7
  p enum 11875 0
  p enum 11874 0
  p enum 11876 0
  p enum 11877 1
  p enum 11873 2
  p enum 11852 1
atom 104 746 top|hip_arcs
  in 5989 0 <- 1.116.0
  in 717 0 <- 2.116.0
  out 10066 0
  out 6897 0
  out 10115 0
  arc io 717 10115 = 15829 5829
  p enum 11872 6
  p enum 11875 0
  p enum 11874 0
  p enum 11876 0
  p enum 11877 1
  p enum 11873 3
  p enum 11852 2
atom 110 221 top|r_rx10g_fifo
  bit 5
  in 117 0 <- 100.4599.0
  out 116 0
atom 111 221 top|r_rx10g_sync
  bit 5
  in 117 0 <- 100.7530.0
  out 116 0
atom 112 221 top|r_tx10g_clock
  bit 5
  in 117 0 <- 101.9958.0
  out 116 0
atom 113 221 top|r_tx10g_sync
  bit 5
  in 117 0 <- 101.9960.0
  out 116 0
atom 114 221 top|r_pipe
  bit 5
  in 117 0 <- 102.7300.0
  out 116 0
atom 115 221 top|r_hip_clock
  bit 5
  in 117 0 <- 103.6897.0
  out 116 0
atom 116 221 top|r_hip_fifo
  bit 5
  in 117 0 <- 103.10115.0
  out 116 0
atom 117 221 top|r_hip_arcs_clock
  bit 5
  in 117 0 <- 104.6897.0
  out 116 0
atom 118 221 top|r_hip_arcs_fifo
  bit 5
  in 117 0 <- 104.10115.0
  out 116 0
tm bcm 104
tm arc 104 in.717.0 out.10115.0 u 0 f 1e-10 1e-10 1e-10 1e-10 2e-10 2e-10 2e-10 2e-10
# ---- Clock blocks (atoms 200-299): the transceiver PLL (pll, reference 10000 ps x 2 / 5 on 6872,
# the output clock 2500 ps on 6871) feeds the LC PLL (lc_pll, refclk_sel 1: 9661; N 2, M 20, L 2:
# 10372 at 1/40, 10371 at 1/20, 6877 at 2 times its input period, 10378 an edge only), whose
# 10372 feeds the clock generation block (cgb, x1 source 0: 6786, xN source 4: x1 mode, mode 20
# and x1 divide 2: 7754 x 10, 7757 x 2, 7765[1] x 40); the serializer (mode 32: 786[1]) and the
# deserializer (mode 20: 10251 x 33, 7747 x 20 / 2) on its outputs; the PFD PLL (pfd_pll,
# refclk_sel 0: 3154; N 3, M 4, L 2: 10240 x 3 / 8), the clock divider, the two reference-clock
# users (select 27: 5979; select 3: 6709) and the output- and input-register blocks (internal
# clock 10245 x 64; the input block's 10275 unconnected: a register). A pin reads each output.
atom 201 736 top|pll
  in 3154 0 <- 1.116.0
  out 6871 0
  out 6872 0
  p time 8 10000ps
  p time 5 2500ps
  p int 326 5
  p int 330 2
atom 202 772 top|lc_pll
  in 9661 0 <- 201.6872.0
  out 10378 0
  out 10372 0
  out 10371 0
  out 6877 0
  p time 8 10000ps
  p time 5 500ps
  p int 330 2
  p int 326 20
  p int 343 2
  p enum 12639 1
atom 203 754 top|pfd_pll
  in 3154 0 <- 1.116.0
  out 6866 0
  out 10240 0
  p time 8 8000ps
  p time 5 3000ps
  p int 330 3
  p int 326 4
  p int 331 2
  p int 329 1
  p enum 12425 0
atom 204 765 top|cgb
  in 6786 0 <- 202.10372.0
  out 7754 0
  out 7757 0
  out 7765 1
  p bool 494 0
  p enum 5000 4
  p enum 4999 0
  p uint 515 2
  p uint 322 20
atom 205 766 top|serializer
  in 786 1 <- 204.7754.0
  out 7769 0
  p uint 322 32
atom 206 761 top|deserializer
  in 6766 0 <- 204.7757.0
  out 10251 0
  out 7747 0
  p bool 494 0
  p uint 322 20
atom 207 767 top|clock_divider
  in 3259 0 <- 1.116.0
  out 7772 0
  p uint 62 4
atom 208 755 top|refclk_user
  in 5979 0 <- 1.116.0
  out 4510 0
  p time 8 8000ps
  p enum 4934 27
atom 209 758 top|refclk_user2
  in 6709 0 <- 1.116.0
  out 4510 0
  p time 8 6400ps
  p enum 12436 3
atom 210 756 top|outreg
  in 9512 0 <- 1.116.0
  out 10245 0
  out 7747 0
  out 4775 0
atom 211 762 top|inreg
  in 8351 0 <- 1.116.0
  in 6335 0 <- 2.116.0
  out 10245 0
  out 10275 0
  out 10273 0
atom 230 221 top|r_clk230
  bit 5
  in 117 0 <- 201.6871.0
  out 116 0
atom 231 221 top|r_clk231
  bit 5
  in 117 0 <- 201.6872.0
  out 116 0
atom 232 221 top|r_clk232
  bit 5
  in 117 0 <- 202.10378.0
  out 116 0
atom 233 221 top|r_clk233
  bit 5
  in 117 0 <- 202.10372.0
  out 116 0
atom 234 221 top|r_clk234
  bit 5
  in 117 0 <- 202.10371.0
  out 116 0
atom 235 221 top|r_clk235
  bit 5
  in 117 0 <- 202.6877.0
  out 116 0
atom 236 221 top|r_clk236
  bit 5
  in 117 0 <- 203.6866.0
  out 116 0
atom 237 221 top|r_clk237
  bit 5
  in 117 0 <- 203.10240.0
  out 116 0
atom 238 221 top|r_clk238
  bit 5
  in 117 0 <- 204.7765.1
  out 116 0
atom 239 221 top|r_clk239
  bit 5
  in 117 0 <- 205.7769.0
  out 116 0
atom 240 221 top|r_clk240
  bit 5
  in 117 0 <- 206.10251.0
  out 116 0
atom 241 221 top|r_clk241
  bit 5
  in 117 0 <- 206.7747.0
  out 116 0
atom 242 221 top|r_clk242
  bit 5
  in 117 0 <- 207.7772.0
  out 116 0
atom 243 221 top|r_clk243
  bit 5
  in 117 0 <- 208.4510.0
  out 116 0
atom 244 221 top|r_clk244
  bit 5
  in 117 0 <- 209.4510.0
  out 116 0
atom 245 221 top|r_clk245
  bit 5
  in 117 0 <- 210.7747.0
  out 116 0
atom 246 221 top|r_clk246
  bit 5
  in 117 0 <- 210.4775.0
  out 116 0
atom 247 221 top|r_clk247
  bit 5
  in 117 0 <- 211.10273.0
  out 116 0
