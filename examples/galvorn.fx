# The Galvorn example design (device family 56): the Galvorn IO pin (atom type 8) as input,
# output and bidirectional pin, and the user flash memory (type 9) with its register, its
# oscillator output, its combinational outputs and its address register.
# Interconnect delays are ic <n> <n - 100>, one n per connection in file order.
# Run it with: zep_demo examples/galvorn.fx [--mode update|rebuild|interconnects]
include galvorn_catalogue.fx
family 56

atom 1 8 top|clk
  bit 4
  out 7 0
  out 9 0
atom 2 8 top|d
  bit 4
  out 7 0
  out 9 0
atom 3 8 top|io
  bit 6
  out 7 0
  out 9 0
  in 19 0 <- 10.341.0 ic 101 1
  in 21 0 <- 10.349.0 ic 102 2
atom 10 9 top|ufm
  in 357 0 <- 1.9.0 ic 103 3
  in 356 0 <- 2.9.0 ic 104 4
  in 358 0 <- 3.9.0 ic 105 5
  in 360 0 <- 1.9.0 ic 106 6
  in 359 0 <- 2.9.0 ic 107 7
  in 372 0 <- 3.9.0 ic 108 8
  out 341 0
  out 342 0
  out 343 0
  out 348 0
  out 349 0
  out 351 0
atom 20 8 top|q_osc
  bit 5
  out 7 0
  in 19 0 <- 10.343.0 ic 109 9
atom 21 8 top|q_comb
  bit 5
  out 7 0
  in 19 0 <- 10.348.0 ic 110 10
  in 21 0 <- 10.342.0 ic 111 11
