# The demo's default design: a small product-term circuit of device family 3.
#   q0   registered: d0 & !d1, clocked by a one-literal clock term (clk), cleared by rst,
#        preset by !set_n
#   q1   registered: d1 | the expander, clocked by the global clock input (clk) under the
#        clock-enable term (en), with its buried self feedback
#   y    combinational: q0 & !q1, or d0
#   exp  product-term expander: !d0 & d1 (its output is inverted)
# Run it with: zep_demo (no argument) or zep_demo examples/default.fx
include prebdl_catalogue.fx
family 3

atom 1 5 top|clk
  bit 4
  out 3 0
  out 7 0
atom 2 5 top|rst
  bit 4
  out 3 0
  out 7 0
atom 3 5 top|set_n
  bit 4
  out 3 0
  out 7 0
atom 4 5 top|d0
  bit 4
  out 3 0
  out 7 0
atom 5 5 top|d1
  bit 4
  out 3 0
  out 7 0
atom 6 5 top|en
  bit 4
  out 3 0
  out 7 0

atom 10 6 top|exp
  in 45 0 <- 4.3.0 ic 21 19
  in 45 1 <- 5.3.0 ic 22 18
  out 6 0
  pterm 0 45.0! 45.1

atom 11 4 top|q0
  in 45 0 <- 4.3.0 ic 23 17
  in 45 1 <- 5.3.0 ic 24 16
  in 45 2 <- 1.3.0 ic 25 15
  in 45 3 <- 2.3.0 ic 26 14
  in 45 4 <- 3.3.0 ic 27 13
  out 3 0 reg
  ctrl 7
  pterm 0 45.0 45.1!
  pterm 1 const
  pterm 2 45.3
  pterm 3 45.2
  pterm 4 45.4!

atom 12 4 top|q1
  bit 9
  in 7 0 <- 1.3.0 ic 28 12
  in 45 0 <- 5.3.0 ic 29 11
  in 45 1 <- 10.6.0 ic 30 10
  in 45 2 <- 6.3.0 ic 31 9
  out 3 0 reg
  ctrl 8
  pterm 0 45.0
  pterm 1 45.1
  pterm 2 const
  pterm 3 45.2
  pterm 4 const

atom 13 4 top|y
  in 45 0 <- 11.3.0 ic 32 8
  in 45 1 <- 12.3.0 ic 33 7
  in 45 2 <- 4.3.0 ic 34 6
  out 3 0
  pterm 0 45.0 45.1!
  pterm 1 45.2
  pterm 2 const
  pterm 3 const
  pterm 4 const

atom 20 5 top|q0_pin
  bit 5
  in 19 0 <- 11.3.0 ic 35 5
  out 7 0
atom 21 5 top|q1_pin
  bit 5
  in 19 0 <- 12.3.0 ic 36 4
  out 7 0
atom 22 5 top|y_pin
  bit 5
  in 19 0 <- 13.3.0 ic 37 3
  out 7 0
