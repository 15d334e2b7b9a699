# Device data of the TorvexIIGX transceiver atoms (built by the OSK visitor, device family 6): the
# arcs and register timing values their handlers look up. Include it after osk_catalogue.fx.
# Delays in picoseconds, maximum then minimum; an atom type's arcs count up from its base
# (maximum = base + 500 + n, minimum = base + n), its register timing values from base + 900
# (ptv <register> <id>: 7 Tco, 8 Tsu, 9 Th, 15/16 minimum clock high/low).

# 363: reference-clock divider: its divided clock (384) from the input clock
atomtype 363 in 69 out 384 392
  arc io 69 384 = 20501 20001

# 364: CMU clock divider: clock outputs tied to their sources by their clock records only
atomtype 364 in 7 452 out 223 392 393 394 395 396 398

# 365: pass-through block: its outputs are timing start points
atomtype 365 in 7 out 22 392

# 366: CMU: two registers on the CMU clock (459), asynchronous and observable outputs, a named
# register behind input 450
atomtype 366 in 249 250 251 450 451 456 458 459 460 529 out 215 392 399 452 474 475 476 477 478 479 480 481 bur 17 21 24 144 287
  # observed and registered outputs: which inputs reach them
  dep 459 392 1
  dep 459 399 1
  dep 249 477 1
  dep 250 474 1
  dep 251 475 1
  dep 456 476 1
  dep 458 481 1
  dep 451 479 1
  dep 460 478 1
  dep 529 480 1
  arc ib 459 21 = 22501 22001
  arc bo 21 392 = 22502 22002
  arc ib 459 24 = 22503 22003
  arc bo 24 399 = 22504 22004
  arc ib 450 17 = 22505 22005
  arc ib 459 17 = 22506 22006
  arc ib 249 144 = 22507 22007
  arc ib 451 287 = 22508 22008
  ptv 28 7 22900
  ptv 28 8 22901
  ptv 28 9 22902
  ptv 28 15 22903
  ptv 28 16 22904

# 367: CMU PLL: a divided clock, a lock output
atomtype 367 in 7 out 13 22 392 454

# 368: transmitter: the input register behind (43, 0), registered outputs 386 and 387 on the core
# clock (201), clock outputs 22 and 385
atomtype 368 in 19 201 223 455 470 471 472 474 475 476 477 478 479 481 484 485 486 504 566 out 22 43 385 386 387 440 461 466 469 482 bur 112 127 134 138 139 140 141 142 144
  # observed and registered outputs: which inputs reach them
  dep 201 43 1
  dep 19 43 1
  dep 223 43 1
  dep 472 43 1
  dep 484 43 1
  dep 485 43 1
  dep 470 43 1
  dep 471 43 1
  dep 477 43 1
  dep 486 43 1
  dep 566 43 1
  dep 201 386 1
  dep 201 387 1
  dep 474 466 1
  dep 475 461 1
  dep 476 482 1
  dep 504 469 1
  arc ib 201 134 = 24501 24001
  arc ib 201 112 = 24502 24002
  arc ib 19 134 = 24503 24003
  arc ib 470 140 = 24504 24004
  arc ib 474 144 = 24505 24005
  arc ib 201 138 = 24506 24006
  arc bo 138 386 = 24507 24007
  arc ib 201 139 = 24508 24008
  arc bo 139 387 = 24509 24009
  ptv 28 7 24900
  ptv 28 8 24901
  ptv 28 9 24902
  ptv 28 15 24903
  ptv 28 16 24904

# 369: receiver: data outputs behind registers (112 or 134 by protocol) on the core clock,
# asynchronous outputs, the reference-clock path 440, a clock output, observable inputs
atomtype 369 in 201 206 218 220 455 474 494 out 3 22 100 186 210 386 414 440 455 456 458 466 473 bur 112 116 122 126 134 138 143 144
  # observed and registered outputs: which inputs reach them
  dep 201 3 1
  dep 201 186 1
  dep 201 386 1
  dep 494 455 1
  dep 201 455 1
  dep 218 456 1
  dep 455 473 1
  dep 206 458 1
  dep 474 466 1
  arc bo 112 3 = 26501 26001
  arc ib 201 112 = 26502 26002
  arc io 455 440 = 26503 26003
  arc ib 494 126 = 26504 26004
  arc ib 201 126 = 26505 26005
  arc ib 218 144 = 26506 26006
  arc ib 455 144 = 26507 26007
  arc bo 134 3 = 26508 26008
  arc ib 201 134 = 26509 26009
  ptv 28 7 26900
  ptv 28 8 26901
  ptv 28 9 26902
  ptv 28 15 26903
  ptv 28 16 26904
