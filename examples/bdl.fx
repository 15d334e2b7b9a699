# The BDL example design (device family 56): one atom of every type the BDL visitor builds.
#   pins      clk, rst, d1, en: input pins; d0 an input pin with its input register; q0 an output
#             pin with output and output-enable registers and the extended output enable; dq a
#             bidirectional DDIO pin (DDIO input and output registers, DQS output); br a Brimot
#             output pin with its output register; q1, q2, q3, ovf plain output pins
#   logic     lut1 = f(d0, d1); ff1 a packed register of lut1 with its combinational output; ff2
#             two registered outputs sharing one register; mix a LUT of the source-only atoms,
#             the JTAG/ELA atom, the untimed atom, the LVDS receiver and the DDIO outputs
#   DSP       mult (registered data A and product) feeds macout, an accumulator with registered
#             output and overflow and a registered, pipelined sign stage
#   RAM       a simple dual-port RAM written from macout, read on port B into the LVDS transmitter
#   clocks    the PLL from clk (two clock outputs, an enable output, the scan register); the LVDS
#             transmitter and receiver; the transceiver receiver with its recovered clock and
#             generic FIFO, the phase-compensation FIFO and the register block behind it
# Interconnect delays are ic <n> <n - 100>, one n per connection in file order.
# Run it with: zep_demo examples/bdl.fx [--mode update|rebuild|interconnects]
include bdl_catalogue.fx
family 56

atom 1 11 top|clk
  bit 4
  out 7 0
  out 9 0
atom 2 11 top|rst
  bit 4
  out 7 0
  out 9 0
atom 3 11 top|d0
  bit 4
  fact input_register_mode 1
  out 7 0
  out 9 0 reg
  out 43 17
  in 69 0 <- 1.9.0 ic 101 1
  in 71 0 <- 2.9.0 ic 102 2
atom 4 11 top|d1
  bit 4
  out 7 0
  out 9 0
atom 5 11 top|en
  bit 4
  out 7 0
  out 9 0

atom 10 10 top|lut1
  in 12 0 <- 3.9.0 ic 103 3
  in 13 0 <- 4.9.0 ic 104 4
  out 9 0
atom 11 10 top|ff1
  bit 3
  in 12 0 <- 10.9.0 ic 105 5
  in 7 0 <- 1.9.0 ic 106 6
  in 6 0 <- 2.9.0 ic 107 7
  out 9 0
  out 10 0 reg
atom 12 10 top|ff2
  in 12 0 <- 11.10.0 ic 108 8
  in 7 0 <- 1.9.0 ic 109 9
  out 9 0 reg
  out 10 0 reg
atom 13 10 top|mix
  in 12 0 <- 29.3.0 ic 110 10
  in 13 0 <- 31.3.0 ic 111 11
  in 14 0 <- 32.3.0 ic 112 12
  in 15 0 <- 25.3.1 ic 113 13
  in 4 0 <- 30.130.0 ic 114 14
  in 2 0 <- 33.3.0 ic 115 15
  in 105 0 <- 41.40.0 ic 116 16
  in 106 0 <- 41.9.0 ic 117 17
  in 167 0 <- 41.256.0 ic 118 18
  out 9 0

atom 20 13 top|mult
  fact mac_in_width 12 2
  fact mac_in_width 13 2
  fact mac_out_width 3 2
  fact mac_out_width 106 2
  fact mac_out_width 107 2
  fact mac_in_registered 12 1
  fact mac_in_clock 12 0
  fact mac_in_clear 12 0
  fact mac_out_registered 3 1
  fact mac_out_clock 3 0
  fact mac_out_clear 3 0
  in 12 0 <- 10.9.0 ic 119 19
  in 12 1 <- 11.9.0 ic 120 20
  in 13 0 <- 12.10.0 ic 121 21
  in 13 1 <- 4.9.0 ic 122 22
  in 169 0
  in 170 0
  in 7 0 <- 1.9.0 ic 123 23
  in 6 0 <- 2.9.0 ic 124 24
  out 3 0
  out 3 1
  out 106 0
  out 106 1
  out 107 0
  out 107 1
  out 138 0
  out 138 1
atom 21 14 top|macout
  bit 31
  fact mac_in_width 12 2
  fact mac_out_width 3 2
  fact mac_out_width 102 1
  fact mac_out_registered 3 1
  fact mac_out_clock 3 0
  fact mac_out_clear 3 0
  fact mac_out_registered 102 1
  fact mac_out_clock 102 0
  fact mac_out_clear 102 0
  fact mac_in_registered 169 1
  fact mac_in_clock 169 0
  fact mac_in_clear 169 0
  fact mac_pipeline_registered 169 1
  fact mac_pipeline_clock 169 0
  fact mac_pipeline_clear 169 0
  in 12 0 <- 20.3.0 ic 125 25
  in 12 1 <- 20.3.1 ic 126 26
  in 169 0 <- 10.9.0 ic 127 27
  in 7 0 <- 1.9.0 ic 128 28
  in 6 0 <- 2.9.0 ic 129 29
  out 3 0
  out 3 1
  out 102 0
  out 148 0
  out 172 0

atom 22 15 top|ram
  name_text logical_ram
  fact ram_flag 0 3 1
  fact ram_data_width 0 2
  fact ram_data_width 1 2
  fact ram_address_width 0 1
  fact ram_address_width 1 1
  fact ram_flag 1 9 1
  fact ram_flag 1 26 1
  fact ram_flag 1 21 1
  fact ram_flag 0 8 1
  fact ram_flag 0 11 1
  fact ram_flag 1 11 1
  fact ram_flag 0 12 1
  fact ram_flag 1 13 1
  fact ram_flag 0 48 1
  in 81 0 <- 21.3.0 ic 130 30
  in 81 1 <- 21.3.1 ic 131 31
  in 88 0 <- 11.10.0 ic 132 32
  in 101 0 <- 5.9.0 ic 133 33
  in 107 0 <- 10.9.0 ic 134 34
  in 108 0 <- 12.9.0 ic 135 35
  in 171 0 <- 4.9.0 ic 136 36
  in 33 0 <- 1.9.0 ic 137 37
  in 34 0 <- 23.22.0 ic 138 38
  in 37 0 <- 2.9.0 ic 139 39
  in 39 0 <- 5.9.0 ic 140 40
  in 40 0 <- 5.9.0 ic 141 41
  out 42 0
  out 42 1
  out 117 0
  out 120 0
  out 121 0
  out 121 1
  out 123 0
  out 124 0
  out 125 0
  out 127 0
  out 127 1

atom 23 16 top|pll
  fact primary_clock 0
  fact inclk_period 0 10000
  fact inclk_period 1 12500
  fact max_lock_period 30000
  fact min_lock_period 5000
  pllout 22 0 div 2 mul 1 duty 50 phase 0
  pllout 22 1 div 3 mul 4 duty 40 phase 90
  in 7 0 <- 1.9.0 ic 142 42
  in 7 1
  in 180 0 <- 1.9.0 ic 143 43
  in 182 0 <- 4.9.0 ic 144 44
  out 22 0
  out 22 1
  out 112 0
  out 250 0
atom 24 18 top|tx
  in 33 0 <- 23.22.0 ic 145 45
  in 19 0 <- 22.42.0 ic 146 46
  in 19 1 <- 22.42.1 ic 147 47
  in 185 0 <- 23.112.0 ic 148 48
  out 3 0
atom 25 17 top|rx
  out 13 0
  out 3 0
  out 3 1
  in 33 0 <- 23.22.1 ic 149 49
  in 19 0 <- 3.9.0 ic 150 50
  in 185 0 <- 23.112.0 ic 151 51
  in 186 0
atom 26 19 top|cdr
  fact input_clock_period 8000
  fact fast_clk_period 400
  fact second_clock_period 1600
  fact divide_factor 2
  fact flag_word 9
  fact generic_fifo_mode 1
  in 198 0 <- 1.9.0 ic 152 52
  in 201 0 <- 23.22.1 ic 153 53
  in 44 0 <- 5.9.0 ic 154 54
  in 32 0 <- 4.9.0 ic 155 55
  out 243 0
  out 22 0
  out 3 0
  out 237 0
  out 238 0
atom 27 20 top|fifo
  in 19 0 <- 26.3.0 ic 156 56
  in 201 0 <- 26.22.0 ic 157 57
  out 236 0
  out 13 0
atom 28 24 top|regblk
  in 7 0 <- 1.9.0 ic 158 58
  in 257 0 <- 27.13.0 ic 159 59
  in 259 0 <- 25.3.0 ic 160 60
  out 10 0
atom 29 21 top|src21
  out 3 0
atom 30 22 top|jtag
  out 130 0
atom 31 23 top|src23
  out 3 0
atom 32 25 top|src25
  out 3 0
atom 33 26 top|untimed
  in 19 0 <- 4.9.0 ic 161 61
  out 3 0

atom 40 11 top|q0
  bit 5
  fact output_register_mode 1
  fact oe_register_mode 1
  fact extend_oe_disable 1
  out 7 0
  out 43 21
  out 43 24
  in 19 0 <- 10.9.0 ic 162 62
  in 21 0 <- 5.9.0 ic 163 63
  in 66 0 <- 1.9.0 ic 164 64
  in 68 0 <- 5.9.0 ic 165 65
  in 71 0 <- 2.9.0 ic 166 66
atom 41 11 top|dq
  bit 6 26
  fact output_register_mode 1
  fact oe_register_mode 1
  fact extend_oe_disable 1
  out 7 0
  out 9 0
  out 40 0 reg
  out 256 0
  out 43 21
  out 43 23
  out 43 24
  in 19 0 <- 12.10.0 ic 167 67
  in 64 0 <- 10.9.0 ic 168 68
  in 21 0 <- 5.9.0 ic 169 69
  in 66 0 <- 1.9.0 ic 170 70
  in 68 0 <- 5.9.0 ic 171 71
  in 69 0 <- 1.9.0 ic 172 72
atom 42 12 top|br
  bit 5
  fact output_register_mode 1
  out 7 0
  out 43 21
  in 19 0 <- 11.10.0 ic 173 73
  in 66 0 <- 1.9.0 ic 174 74
atom 43 11 top|q1
  bit 5
  out 7 0
  in 19 0 <- 24.3.0 ic 175 75
atom 44 11 top|q2
  bit 5
  out 7 0
  in 19 0 <- 28.10.0 ic 176 76
atom 45 11 top|q3
  bit 5
  out 7 0
  in 19 0 <- 13.9.0 ic 177 77
atom 47 11 top|ovf
  bit 5
  out 7 0
  in 19 0 <- 21.102.0 ic 178 78
