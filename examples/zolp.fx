# A register-slot design (family 41, built by the Zolp class with zep_enable_zolp_vm_visitor on):
# a clock pin and a data pin drive a register built from timing arcs (keeper "q" with its setup,
# hold and clock-to-output constraints), whose output a virtual output pin reads. Requests of the
# register-info manager turn the register into a combinational point or back.
# Run it with zep_enable_zolp_vm_visitor=1 in the settings file that ZEP_INI names (the switch is
# read when the library loads): ZEP_INI=zolp.ini zep_demo examples/zolp.fx --then rebuild --changed 30
# The zolp line below asks for the register to become combinational: zep_demo hands it to the
# register-info manager after the first build, and the rebuild of the register converts it (the keeper "q"
# keeps its clock edge only; the data and output edges run through the node "top|ff~.comb").
include zolp_catalogue.fx
family 41

atom 1 427 top|clk
  bit 41
  flags 4
  out 9 0
atom 2 427 top|d
  bit 41
  flags 4
  out 9 0
atom 30 443 top|ff
  in 7 0 <- 1.9.0 ic 34 26
  in 12 0 <- 2.9.0 ic 35 25
  out 10 0
atom 40 427 top|q
  bit 41
  flags 8
  in 12 0 <- 30.10.0 ic 36 24
  out 9 0

tm bcm 30

zolp out 30.10.0 comb
