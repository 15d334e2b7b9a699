# Device data of the Velmorin family (family 41) beside the arc-model catalogue: IO pad 428
# (out 116), input buffer 429 (in 10, out 114), output buffer 430 (in 9 and 21, out 114 and 115)
# and the PLL 707 (reference inputs 3154, output 9). The PLL's arcs make its named nodes: the
# reference input to vco_refclk, vco_refclk to the phase output vcoph_0, the feedback path
# vcoph_0 -> fb_a -> vco_fbclk, fb_clkout -> vco_fbclk, and vcoph_0 to the output.
include physical_catalogue.fx
name atom 428 IO_PAD
name atom 429 IBUF
name atom 430 OBUF
name atom 707 PLL
atomtype 428 in 12 out 116
atomtype 429 in 10 out 114 kind ibuf
atomtype 430 in 9 21 out 114 115 kind obuf
atomtype 707 in 3154 out 9
tm typearc 707 in.3154.0#1^1 bur.1.0#2:vco_refclk t 3 u 0 f 1e-12 1e-12 1e-12 1e-12 2e-12 2e-12 2e-12 2e-12
tm typearc 707 bur.1.0#2:vco_refclk bur.2.0#3:vcoph_0 t 3 u 0 f 3e-12 3e-12 3e-12 3e-12 4e-12 4e-12 4e-12 4e-12
tm typearc 707 bur.2.0#3:vcoph_0 bur.3.0#4:fb_a t 3 u 0 f 15e-12 15e-12 15e-12 15e-12 20e-12 20e-12 20e-12 20e-12
tm typearc 707 bur.3.0#4:fb_a bur.4.0#5:vco_fbclk t 3 u 0 f 8e-12 8e-12 8e-12 8e-12 10e-12 10e-12 10e-12 10e-12
tm typearc 707 bur.5.0#6:fb_clkout bur.4.0#5:vco_fbclk t 3 u 0 f 5e-12 5e-12 5e-12 5e-12 6e-12 6e-12 6e-12 6e-12
tm typearc 707 bur.2.0#3:vcoph_0 out.9.0#7^2 t 3 u 0 f 7e-12 7e-12 7e-12 7e-12 9e-12 9e-12 9e-12 9e-12
