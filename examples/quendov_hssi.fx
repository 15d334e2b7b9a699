# The QuendoV transceiver example: one channel of device family 8 between fabric pins.
#   fabric          refclk (atom 1) clocks the blocks; data (2) drives their data inputs; csr (10)
#                   reaches the design only through the memory-mapped block's register port
#   transmit side   tx_if (TX PCS-PLD interface 552: data 6864 -> 7774 and clocks 6870 -> 7823,
#                   6824 -> 7833 with the atom's delays, 6871 -> 7824 with none) -> tx_pma (TX
#                   PCS-PMA interface 551: zero-delay clocks 6815 -> 7773 and 6862 -> 7819)
#   receive side    rx_pma (RX PCS-PMA interface 549: 6815 -> 7773, 6817 -> 7777) -> rx_if (RX
#                   PCS-PLD interface 550: data 6825 -> 7782 with the atom's delay, clocks
#                   6849 -> 7793 and 6824 -> 7811, 6841 -> 7785; 7783 a bare node)
#   common block    com (538: 6670 -> 7666, clock 6661 -> 7673, asynchronous output 7699, the
#                   asynchronous input 6675 on the IO-port node of 7610)
#   hard IP         pcie (507: lane-rate mode 1, divider 0, output divider 1: a core clock on 6897
#                   of 2000 x 4 x 2 ps; registers 6958 and 6959 and the buried register on 5979)
#   register block  zubt (407, built from its timing arcs; its post-processor adds the
#                   asynchronous register ports BURIED_ASYNC_DATA_IN and _OUT)
#   readers         a pin per observed output
include quendov_hssi_catalogue.fx
family 8
new_vke 1
device int 50 17
device location 17
atom 1 221 top|refclk
  out 116 0
atom 2 221 top|data
  out 116 0
atom 3 552 top|tx_if
  in 6864 0 <- 2.116.0
  in 6870 0 <- 1.116.0
  in 6824 0 <- 1.116.0
  in 6871 0 <- 2.116.0
  out 7774 0
  out 7823 0
  out 7833 0
  out 7824 0
atom 4 551 top|tx_pma
  in 6815 0 <- 3.7833.0
  in 6862 0 <- 3.7823.0
  out 7773 0
  out 7819 0
atom 5 549 top|rx_pma
  in 6815 0 <- 1.116.0
  in 6817 0 <- 1.116.0
  out 7773 0
  out 7777 0
atom 6 550 top|rx_if
  in 6825 0 <- 2.116.0
  in 6849 0 <- 5.7777.0
  in 6824 0 <- 5.7773.0
  in 6841 0 <- 2.116.0
  out 7782 0
  out 7793 0
  out 7811 0
  out 7785 0
  out 7783 0
atom 7 538 top|com
  in 6670 0 <- 2.116.0
  in 6661 0 <- 1.116.0
  in 6675 0 <- 2.116.0
  out 7666 0
  out 7673 0
  out 7699 0
  out 7610 0
atom 8 507 top|pcie
  in 5979 0 <- 1.116.0
  in 6084 0 <- 2.116.0
  in 6085 0 <- 3.7774.0
  out 6897 0
  out 6958 0
  out 6959 0
  out 6900 0
  p enum 3763 0
  p enum 3549 1
  p enum 3550 0
  p enum 3551 0
  p enum 3552 0
  p enum 3553 1
  p enum 3541 1
atom 9 407 top|zubt
  in 3363 0 <- 1.116.0
  in 3350 0 <- 2.116.0
  in 3351 0 <- 2.116.0
  in 3353 0 <- 10.116.0
  out 4577 0
  out 4619 0
atom 10 221 top|csr
  out 116 0
atom 20 221 top|pin20
  bit 5
  in 117 0 <- 3.7774.0
  out 116 0
atom 21 221 top|pin21
  bit 5
  in 117 0 <- 3.7824.0
  out 116 0
atom 22 221 top|pin22
  bit 5
  in 117 0 <- 4.7773.0
  out 116 0
atom 23 221 top|pin23
  bit 5
  in 117 0 <- 4.7819.0
  out 116 0
atom 24 221 top|pin24
  bit 5
  in 117 0 <- 6.7782.0
  out 116 0
atom 25 221 top|pin25
  bit 5
  in 117 0 <- 6.7793.0
  out 116 0
atom 26 221 top|pin26
  bit 5
  in 117 0 <- 6.7811.0
  out 116 0
atom 27 221 top|pin27
  bit 5
  in 117 0 <- 6.7785.0
  out 116 0
atom 28 221 top|pin28
  bit 5
  in 117 0 <- 6.7783.0
  out 116 0
atom 29 221 top|pin29
  bit 5
  in 117 0 <- 7.7666.0
  out 116 0
atom 30 221 top|pin30
  bit 5
  in 117 0 <- 7.7673.0
  out 116 0
atom 31 221 top|pin31
  bit 5
  in 117 0 <- 7.7699.0
  out 116 0
atom 32 221 top|pin32
  bit 5
  in 117 0 <- 8.6897.0
  out 116 0
atom 33 221 top|pin33
  bit 5
  in 117 0 <- 8.6958.0
  out 116 0
atom 34 221 top|pin34
  bit 5
  in 117 0 <- 8.6959.0
  out 116 0
atom 35 221 top|pin35
  bit 5
  in 117 0 <- 8.6900.0
  out 116 0
atom 36 221 top|pin36
  bit 5
  in 117 0 <- 9.4577.0
  out 116 0
atom 37 221 top|pin37
  bit 5
  in 117 0 <- 9.4619.0
  out 116 0
tm bcm 9
tm arc 9 in.3363.0 out.4577.0 u 0 f 1e-10 1e-10 1e-10 1e-10 2e-10 2e-10 2e-10 2e-10
tm arc 9 in.3350.0 out.4619.0 u 0 f 3e-10 3e-10 3e-10 3e-10 4e-10 4e-10 4e-10 4e-10

# The transceiver clock blocks this family shares with TorvexV (atoms 201-209, readers 220-229):
# the transceiver PLL, clock generation, serializer, deserializer, clock divider, reference-clock
# user and LC PLL between a reference pin and readers, and a deserializer built from timing arcs
# (209), whose clock the clock-constraint hook adds. Their clock edges have fixed zero delays.
atom 201 221 top|clk_refclk
  out 116 0
# reference 10000 ps x ref_clk_div 2 / m_counter 5 on 6872; 6871 at 2500 ps
atom 202 504 top|clk_pll
  in 3154 0 <- 201.116.0
  out 6871 0
  out 6872 0
  p time 8 10000ps
  p time 5 2500ps
  p int 326 5
  p int 330 2
# x1 source 0 (6786), xN source 0, mode 8 (f 4), x1 divide 3: 7754 x 12, 7765[2] x 96
atom 203 546 top|clk_cgb
  in 6786 0 <- 202.6872.0
  out 7754 0
  out 7765 2
  p bool 494 1
  p enum 5000 0
  p enum 4999 0
  p uint 515 3
  p uint 322 8
# mode 10: the parallel clock 3076
atom 204 547 top|clk_serializer
  in 3076 0 <- 203.7754.0
  out 7769 0
  p uint 322 10
# auto negotiation: 10251 x 33, 7747 x 10 / 2 whatever the mode
atom 205 544 top|clk_deser
  in 6766 0 <- 203.7765.2
  out 10251 0
  out 7747 0
  p bool 494 1
  p uint 322 40
atom 206 548 top|clk_divider
  in 3259 0 <- 201.116.0
  out 7772 0
  p uint 62 2
# select 27: 5979 at 12500 ps
atom 207 541 top|clk_refclk_user
  in 5979 0 <- 201.116.0
  out 4510 0
  p time 8 12500ps
  p enum 4934 27
# refclk_sel 0 (9657), N 1, M 10, L 4: 10372 at 10000 x 1 / 40 = 250 ps; 10378 an edge only
atom 208 772 top|clk_lc_pll
  in 9657 0 <- 201.116.0
  out 10378 0
  out 10372 0
  p time 8 10000ps
  p time 5 250ps
  p int 330 1
  p int 326 10
  p int 343 4
  p enum 12639 0
# built from its arcs; mode 20 without auto negotiation: K 20
atom 209 544 top|clk_arc_deser
  in 6766 0 <- 201.116.0
  out 10251 0
  out 7747 0
  p bool 494 0
  p uint 322 20
tm bcm 209
tm arc 209 in.6766.0 out.10251.0 u 0 f 1e-12 1e-12 1e-12 1e-12 1e-12 1e-12 1e-12 1e-12
tm arc 209 in.6766.0 out.7747.0 u 0 f 2e-12 2e-12 2e-12 2e-12 2e-12 2e-12 2e-12 2e-12
atom 220 221 top|clk_r20
  bit 5
  in 117 0 <- 202.6871.0
  out 116 0
atom 221 221 top|clk_r21
  bit 5
  in 117 0 <- 204.7769.0
  out 116 0
atom 222 221 top|clk_r22
  bit 5
  in 117 0 <- 205.10251.0
  out 116 0
atom 223 221 top|clk_r23
  bit 5
  in 117 0 <- 205.7747.0
  out 116 0
atom 224 221 top|clk_r24
  bit 5
  in 117 0 <- 206.7772.0
  out 116 0
atom 225 221 top|clk_r25
  bit 5
  in 117 0 <- 207.4510.0
  out 116 0
atom 226 221 top|clk_r26
  bit 5
  in 117 0 <- 208.10378.0
  out 116 0
atom 227 221 top|clk_r27
  bit 5
  in 117 0 <- 208.10372.0
  out 116 0
atom 228 221 top|clk_r28
  bit 5
  in 117 0 <- 209.10251.0
  out 116 0
atom 229 221 top|clk_r29
  bit 5
  in 117 0 <- 209.7747.0
  out 116 0
