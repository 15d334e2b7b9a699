# Device data of family 41, built from timing arcs: the atom types and the timing manager's arcs
# that every atom of a type shares. Port types: logic cell 432 (in 2 carry in, 3 and 4 data; out
# 0 carry out, 8 sum, 9 combinational), LUT 433, LUTRAM 434 (in 33 clock, 107 address, 108 data;
# out 42), register 435 (in 6 clear, 7 clock, 12 data; out 10), clock buffer 436, DSP block 431
# (no timing arcs: it is only reported), virtual pin 427 (atom bit 41). Arc delays are seconds,
# every value distinct (101e-12 is 101 ps), so that each number in a result names its arc; a
# port is <in|out|bur>.<type>.<index>#<local id>^<top-level id>.
new_vke 1
name atom 427 VPIN
name atom 431 DSP
name atom 432 LCELL
name atom 433 LUT
name atom 434 LUTRAM
name atom 435 FF
name atom 436 CLKBUF
atomtype 427 in 12 out 9 bits 41
atomtype 431 in 12 out 9
atomtype 432 in 2 3 4 out 0 8 9 kind lcell
atomtype 433 in 3 4 out 9
atomtype 434 in 33 107 108 out 42
atomtype 435 in 6 7 12 out 10 kind reg
atomtype 436 in 7 out 22

# Clock buffer: one combinational arc.
tm typearc 436 in.7.0#1^1 out.22.0#2^2 t 3 u 0 f 111e-12 112e-12 113e-12 114e-12 121e-12 122e-12 123e-12 124e-12
# Logic cell: a positive, a negative and a non-unate arc with two undefined corners, and the sum
# from the carry input.
tm typearc 432 in.3.0#1^1 out.9.0#5^5 t 3 u 0 f 131e-12 132e-12 133e-12 134e-12 141e-12 142e-12 143e-12 144e-12
tm typearc 432 in.4.0#2^2 out.9.0#5^5 t 3 u 1 f 151e-12 152e-12 153e-12 154e-12 161e-12 162e-12 163e-12 164e-12
tm typearc 432 in.3.0#1^1 out.0.0#4^4 t 5 u 2 f 171e-12 - 173e-12 174e-12 181e-12 182e-12 - 184e-12
tm typearc 432 in.2.0#3^3 out.8.0#6^6 t 3 u 0 f 191e-12 192e-12 193e-12 194e-12 201e-12 202e-12 203e-12 204e-12
# LUT.
tm typearc 433 in.3.0#1^1 out.9.0#3^3 t 3 u 0 f 211e-12 212e-12 213e-12 214e-12 221e-12 222e-12 223e-12 224e-12
# LUTRAM: a register "ram_q" with its setup and clock-to-output arcs; the address and clock arcs
# straight to the output are false (cut).
tm typearc 434 in.108.0#1^1 in.33.0#2^2 t 0 u 0 f 231e-12 232e-12 233e-12 234e-12 241e-12 242e-12 243e-12 244e-12 name ram_q
tm typearc 434 in.33.0#2^2 out.42.0#3^3 t 2 u 0 f 251e-12 252e-12 253e-12 254e-12 261e-12 262e-12 263e-12 264e-12 name ram_q
tm typearc 434 in.107.0#4^4 out.42.0#3^3 t 3 u 0 f 271e-12 272e-12 273e-12 274e-12 281e-12 282e-12 283e-12 284e-12
tm typearc 434 in.33.0#2^2 out.42.0#3^3 t 3 u 0 f 291e-12 292e-12 293e-12 294e-12 295e-12 296e-12 297e-12 298e-12
# Register "q": setup of the data and of the clear into the clock, a non-unate clock-to-output
# (two keepers, q and q__vmq), and an ignored arc (type 4).
tm typearc 435 in.12.0#1^1 in.7.0#2^2 t 0 u 0 f 301e-12 302e-12 303e-12 304e-12 401e-12 402e-12 403e-12 404e-12 name q
tm typearc 435 in.6.0#3^3 in.7.0#2^2 t 6 u 0 f 311e-12 312e-12 313e-12 314e-12 411e-12 412e-12 413e-12 414e-12 name q
tm typearc 435 in.7.0#2^2 out.10.0#4^4 t 2 u 2 f 321e-12 322e-12 323e-12 324e-12 421e-12 422e-12 423e-12 424e-12 name q
tm typearc 435 in.12.0#1^1 out.10.0#4^4 t 4 f 331e-12 332e-12 333e-12 334e-12 431e-12 432e-12 433e-12 434e-12
