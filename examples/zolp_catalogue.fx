# Device data of the register-slot example (family 41): the arc-model catalogue with a register
# 443 whose clock-to-output arc is positive unate, so the register has one keeper "q".
include physical_catalogue.fx
name atom 443 ZFF
atomtype 443 in 6 7 12 out 10 kind reg
tm typearc 443 in.12.0#1^1 in.7.0#2^2 t 0 u 0 f 301e-12 302e-12 303e-12 304e-12 401e-12 402e-12 403e-12 404e-12 name q
tm typearc 443 in.7.0#2^2 out.10.0#4^4 t 2 u 0 f 321e-12 322e-12 323e-12 324e-12 421e-12 422e-12 423e-12 424e-12 name q
