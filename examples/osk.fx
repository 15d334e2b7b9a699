# An OSK design (device family 6) with an atom of every type the OSK visitor builds: a PLL fed
# by a clock pin drives a clock-control block (gated by an enable) and, through its second clock
# output, an LVDS receiver, an LVDS transmitter and a DLL; logic cells and registers, a DSP
# multiplier and output stage in a feedback mode, an EC RAM block, a JTAG block, a remote-update
# block and three source-only atoms sit between input, DDIO, DQS and output pins.
# Run it with: zep_demo examples/osk.fx [--mode full|rebuild|update|interconnects]
include osk_catalogue.fx
family 6
part 100 family 6
junction 0 85
temperature 6 2 0 85

# ---- pins ----
atom 1 304 top|clk_in
  bit 4
  out 7 0
  out 9 0
atom 2 304 top|d_in
  bit 4
  in 69 0 <- 11.22.0 ic 101 51
  in 71 0 <- 3.9.0 ic 102 52
  out 7 0
  out 9 0
  out 10 0 reg
  out 40 0 reg
  out 264 0 reg
atom 3 304 top|rst_n
  bit 4
  out 7 0
  out 9 0
atom 4 304 top|q_out
  bit 5 25
  fact output_register_mode 1
  fact oe_register_mode 1
  fact extend_oe_disable 1
  in 19 0 <- 21.10.0 ic 103 53
  in 21 0 <- 20.9.0 ic 104 54
  in 64 0 <- 20.9.0 ic 105 55
  in 66 0 <- 11.22.0 ic 106 56
  in 71 0 <- 3.9.0 ic 107 57
  out 7 0
  out 253 0 reg
  out 254 0 reg
  out 263 0 reg
atom 5 304 top|lvds_out
  bit 5
  in 19 0 <- 51.3.0 ic 108 58
  out 7 0
atom 6 304 top|dqs_in
  bit 4
  fact dqs 1
  fact gated_dqs 1
  in 69 0 <- 11.22.0 ic 158 8
  out 7 0
  out 10 0 reg
  out 260 0
atom 7 304 top|dqs_out
  bit 5
  in 19 0 <- 6.260.0 ic 159 9
  out 7 0

# ---- clocks ----
atom 10 298 top|pll
  in 7 0 <- 1.9.0 ic 109 59
  in 7 1
  in 180 0 <- 1.9.0 ic 110 60
  in 182 0 <- 80.3.0 ic 111 61
  out 22 0
  out 22 1
  out 350 0
  out 112 0
  out 250 0
  pllout 22 0 div 2 mul 1 duty 50
  pllout 22 1 div 1 mul 2 duty 40
  vco 4 1
  pllint m 4 n 1 post_scale 1 icp 72 r 1000 counter 22 0 3 counter 22 1 5 counter 112 0 5
  fact primary_clock 0
  fact inclk_period 0 10000
  fact max_lock_period 12000
  fact min_lock_period 8000
  fact nominal_vco_period 2500
  fact nominal_pfd_period 10000
  fact phase_shift 22 0 0
  fact phase_shift 22 1 90
  fact phase_shift 350 0 0
atom 11 306 top|clkctrl
  in 69 0 <- 10.22.0 ic 112 62
  in 8 0 <- 20.9.0 ic 113 63
  out 22 0
  out 43 0
atom 60 303 top|dll
  in 7 0 <- 10.22.1 ic 114 64
  in 1 0 <- 3.9.0 ic 115 65
  out 346 0
  out 251 0
  out 43 28
  p enum 30 0

# ---- logic ----
atom 20 0 top|lcell
  in 12 0 <- 2.9.0 ic 116 66
  in 13 0 <- 21.10.0 ic 117 67
  in 14 0 <- 10.112.0 ic 118 68
  in 15 0 <- 2.10.0 ic 119 69
  in 16 0 <- 2.40.0 ic 120 70
  in 17 0 <- 40.41.0 ic 121 71
  in 18 0 <- 31.3.0 ic 122 72
  in 2 0 <- 50.3.0 ic 123 73
  in 271 0 <- 60.346.0 ic 124 74
  out 9 0
atom 21 1 top|ff
  in 7 0 <- 11.22.0 ic 125 75
  in 6 0 <- 3.9.0 ic 126 76
  in 19 0 <- 20.9.0 ic 127 77
  in 30 0 <- 60.251.0 ic 128 78
  in 29 0 <- 50.14.0 ic 129 79
  in 31 0 <- 81.10.0 ic 130 80
  in 8 0 <- 70.130.0 ic 131 81
  in 0 0 <- 82.3.0 ic 132 82
  in 1 0 <- 83.3.0 ic 133 83
  out 10 0 reg

# ---- DSP: a 2 x 2 multiplier (A bit 0 tied low) into an accumulating output stage ----
atom 30 299 top|mult
  in 12 0 gnd
  in 12 1 <- 21.10.0 ic 134 84
  in 13 0 <- 20.9.0 ic 135 85
  in 13 1 <- 10.250.0 ic 136 86
  in 275 0 gnd
  in 276 0 gnd
  in 7 0 <- 11.22.0 ic 137 87
  in 6 0 <- 3.9.0 ic 138 88
  out 3 0
  out 3 1
  out 3 2
  fact mac_in_width 12 2
  fact mac_in_width 13 2
  fact mac_out_registered 3 1
  fact mac_out_clock 3 0
  fact mac_out_clear 3 0
atom 31 300 top|mac_out
  bit 31
  in 12 0 <- 30.3.0 ic 139 89
  in 12 1 <- 30.3.1 ic 140 90
  in 12 2 <- 30.3.2 ic 141 91
  in 7 0 <- 11.22.0 ic 142 92
  in 6 0 <- 3.9.0 ic 143 93
  out 3 0
  out 3 1
  out 3 2
  out 102 0
  fact mac_in_width 12 3
  fact mac_out_width 3 3
  fact mac_out_registered 3 1
  fact mac_out_registered 102 1
  fact mac_out_clock 3 0
  fact mac_out_clear 3 0
  fact mac_out_clock 102 0
  fact mac_out_clear 102 0

# ---- RAM: port A, 2 bits, registered output, with byte enables ----
atom 40 305 top|ram
  fact ram_data_width 0 2
  fact ram_flag 0 9 1
  fact ram_flag 0 3 1
  fact ram_byte_enable_width 0 2
  fact ram_out_clock 41 33
  fact ram_in_clock 81 33
  fact ram_in_clock 88 33
  fact ram_in_clock 107 33
  fact ram_in_clock 171 33
  in 33 0 <- 11.22.0 ic 144 94
  in 81 0 <- 21.10.0 ic 145 95
  in 81 1 <- 20.9.0 ic 146 96
  in 88 0 <- 20.9.0 ic 147 97
  in 107 0 <- 21.10.0 ic 148 98
  in 92 0 <- 81.240.0 ic 149 99
  in 171 0 <- 21.10.0 ic 150 100
  in 171 1 <- 20.9.0 ic 151 1
  out 41 0
  out 41 1
  out 121 0
  out 117 0
  out 123 0
  out 125 0
  out 125 1
  out 127 0

# ---- LVDS ----
atom 50 301 top|lvds_rx
  fact data_width 2
  in 19 0 <- 2.9.0 ic 152 2
  in 33 0 <- 10.22.1 ic 153 3
  in 207 0 <- 3.9.0 ic 154 4
  out 3 0
  out 14 0
  out 43 96
  out 43 118
  out 43 6
atom 51 302 top|lvds_tx
  fact data_width 2
  in 19 0 <- 21.10.0 ic 155 5
  in 19 1 <- 20.9.0 ic 156 6
  in 33 0 <- 10.22.1 ic 157 7
  out 3 0
  out 43 17

# ---- JTAG, remote update and sources ----
atom 70 307 top|jtag
  out 130 0
atom 80 308 top|src_a
  out 3 0
atom 81 309 top|ru
  out 10 0
  out 240 0
atom 82 310 top|src_b
  out 3 0
atom 83 311 top|src_c
  out 3 0
