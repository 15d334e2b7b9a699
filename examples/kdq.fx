# The KDQ example: a transceiver channel of device family 7 with a little logic around it.
#   logic              src (a source block) drives the data inputs; lut -> ff -> q_obuf -> q_pad
#   reference clock    ref_div (reference-clock divider, period doubled) divides the source's
#                      clock output; hssi_pll (PFD feedback select 1: its clock tree is accepted,
#                      m 20, n 2) takes it as its primary clock
#   clock divider      div: outputs 385 (pre_divide_by 2 x divide_by 5, post divider doubled: 20)
#                      and 393 (10) from the PLL, 394 (pre_divide_by alone: 2)
#   transmit side      tx_pma (clock output 22 from the divider's 385 with a zero delay, double data
#                      mode on: period doubled; its register input 19 on the observable output)
#                      -> tx_pcs (write clock = local reference clock 489 from the PMA, double data
#                      mode: the PMA's clock node gets the doubled clock, the clock output 22 its
#                      forwarded clock; registers 19 and 223 on the observable output 43, the
#                      asynchronous input 458 on 481, the register output 386)
#   receive side       rx_pma (clock 678 from the divider's 393, deser_factor 20: multiply 10;
#                      register output 677) -> rx_pcs (read clock 27 from the PMA's clock output;
#                      register output 3, input 494 at the block boundary)
#   PCI Express        hip (core clock 716 from the TX PCS clock output, core_clk_divider 4, half
#                      rate: the driving node multiply 4, the core clock output 680 multiply 2)
#   clock management   cmu (clock 459 from the transceiver PLL): register output 392, the
#                      register of input 450 on 856, output 226 from input 249 with a zero delay
#                      and input 249's asynchronous boundary node on 477
#   calibration block  cal: inputs 502 and 736 into output 707 with zero delays, the asynchronous
#                      output 231
#   readers            an output buffer and pad per observed output
include kdq_catalogue.fx
family 7
new_vke 1
atom 1 183 top|src
  out 3 0
  out 9 0
atom 2 169 top|ref_div
  in 69 0 <- 1.9.0
  out 384 0
  p bool 154 1
atom 3 168 top|hssi_pll
  in 7 0 <- 2.384.0
  out 22 0
  fact primary_clock 0
  pllint m 20 n 2
  p enum 123 1
  p time 4 1000ps
atom 4 165 top|div
  in 762 0 <- 3.22.0
  out 385 0
  out 393 0
  out 394 0
  p bool 161 0
  p enum 92 0
  p bool 352 1
  p bool 354 1
  p uint 163 0
  p int 293 0
  p int 295 0
  p uint 62 5
  p uint 164 2
  p bool 278 1
  p bool 279 0
atom 5 173 top|tx_pma
  in 688 0 <- 4.385.0
  in 19 0 <- 1.3.0
  out 22 0
  out 43 0
  p bool 371 1
  p uint 228 0
  p bool 422 0
  p bool 399 1
atom 6 172 top|tx_pcs
  in 489 0 <- 5.22.0
  in 19 0 <- 1.3.0
  in 223 0 <- 1.3.0
  in 458 0 <- 1.3.0
  out 22 0
  out 386 0
  out 43 0
  out 481 0
  p enum 50 0
  p bool 375 0
  p enum 49 0
  p bool 57 1
  p enum 63 0
atom 7 171 top|rx_pma
  in 678 0 <- 4.393.0
  out 22 0
  out 677 0
  p bool 371 1
  p uint 120 20
atom 8 170 top|rx_pcs
  in 27 0 <- 7.22.0
  in 494 0 <- 1.3.0
  out 3 0
  out 851 0
  p enum 60 0
  p bool 375 0
  p enum 59 0
  p bool 57 0
  p enum 63 0
atom 9 167 top|hip
  in 716 0 <- 6.22.0
  out 680 0
  p enum 100 0
  p bool 356 0
  p bool 339 0
  p uint 255 4
  p bool 340 1
atom 10 152 top|lut
  in 12 0 <- 8.3.0
  in 13 0 <- 6.386.0
  out 9 0
atom 11 153 top|ff
  impl 390
  in 7 0 <- 9.680.0
  in 19 0 <- 10.9.0
  out 10 0
atom 12 166 top|cmu
  in 459 0 <- 3.22.0
  in 450 0 <- 1.3.0
  in 249 0 <- 1.3.0
  out 226 0
  out 392 0
  out 856 0
  out 477 0
atom 13 164 top|cal
  in 502 0 <- 1.3.0
  in 736 0 <- 1.3.0
  out 707 0
  out 231 0
atom 20 175 top|obuf20
  in 9 0 <- 11.10.0
  out 114 0
atom 21 177 top|pad20
  bit 5
  in 117 0 <- 20.114.0
  out 116 0
  p enum 17 0
atom 22 175 top|obuf22
  in 9 0 <- 7.677.0
  out 114 0
atom 23 177 top|pad22
  bit 5
  in 117 0 <- 22.114.0
  out 116 0
  p enum 17 0
atom 24 175 top|obuf24
  in 9 0 <- 4.394.0
  out 114 0
atom 25 177 top|pad24
  bit 5
  in 117 0 <- 24.114.0
  out 116 0
  p enum 17 0
atom 34 175 top|obuf34
  in 9 0 <- 6.22.0
  out 114 0
atom 35 177 top|pad34
  bit 5
  in 117 0 <- 34.114.0
  out 116 0
  p enum 17 0
atom 26 175 top|obuf26
  in 9 0 <- 12.392.0
  out 114 0
atom 27 177 top|pad26
  bit 5
  in 117 0 <- 26.114.0
  out 116 0
  p enum 17 0
atom 28 175 top|obuf28
  in 9 0 <- 12.226.0
  out 114 0
atom 29 177 top|pad28
  bit 5
  in 117 0 <- 28.114.0
  out 116 0
  p enum 17 0
atom 32 175 top|obuf32
  in 9 0 <- 13.707.0
  out 114 0
atom 33 177 top|pad32
  bit 5
  in 117 0 <- 32.114.0
  out 116 0
  p enum 17 0
atom 36 175 top|obuf36
  in 9 0 <- 13.231.0
  out 114 0
atom 37 177 top|pad36
  bit 5
  in 117 0 <- 36.114.0
  out 116 0
  p enum 17 0
