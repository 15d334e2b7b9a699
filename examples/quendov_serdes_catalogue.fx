# Device data of the QuendoV serializer blocks (device-family value 8): the SERDES DPA receiver
# and the IR FIFO / user SERDES block. A design includes it beside the catalogue of the family's
# other blocks (their pins, PLLs and clock sources). Delays in
# picoseconds, maximum then minimum: an arc's maximum is 10000 plus its number and its minimum the
# number, so every value names its arc. ptv <buried> <id> are a register's timing values,
# 30000 + 100 * buried type + id (7 Tco, 8 Tsu, 9 Th, 15/16 minimum clock high/low, 24 minimum
# period, 10 and 17 the clear and preset paths). A dep line says which register outputs an input
# reaches.

# 385: SERDES DPA receiver: clock outputs 4597 (from 3372), 4598 (3378), 4602 (3366), 4603 and
# 4605 (from the serial input 3367, or the DPA clock 3376); capture register 161 or 162 (4600.6)
# from 3375; output 4604 from 3366, or behind register 22 clocked by 3366; plain outputs
atomtype 385 in 3367 3376 3372 3378 3366 3375 225 out 4597 4598 4599 4600 4601 4602 4603 4604 4605 244 245 246 247 4349 bur 161 162 22
  arc io 3372 4597 u 0 = 15301 5301
  arc io 3378 4598 u 0 = 15302 5302
  arc io 3366 4602 u 0 = 15303 5303
  arc io 3367 4603 u 0 = 15304 5304
  arc io 3376 4603 u 0 = 15305 5305
  arc ib 3375 161 u 0 = 15306 5306
  arc ib 3375 162 u 0 = 15307 5307
  arc ib 3367 161 u 0 = 15308 5308
  arc ib 3367 162 u 0 = 15309 5309
  arc ib 3376 161 u 0 = 15310 5310
  arc ib 3376 162 u 0 = 15311 5311
  arc io 3366 4604 u 0 = 15312 5312
  arc ib 3366 22 u 0 = 15313 5313
  arc bo 22 4604 u 0 = 15314 5314
  arc io 3367 4605 u 0 = 15315 5315
  arc io 3376 4605 u 0 = 15316 5316
  ptv 161 7 46107
  ptv 161 8 46108
  ptv 161 9 46109
  ptv 161 15 46115
  ptv 161 16 46116
  ptv 161 24 46124
  ptv 161 10 46110
  ptv 161 17 46117
  ptv 162 7 46207
  ptv 162 8 46208
  ptv 162 9 46209
  ptv 162 15 46215
  ptv 162 16 46216
  ptv 162 24 46224
  ptv 162 10 46210
  ptv 162 17 46217
  ptv 22 7 32207
  ptv 22 8 32208
  ptv 22 9 32209
  ptv 22 15 32215
  ptv 22 16 32216
  ptv 22 24 32224
  ptv 22 10 32210
  ptv 22 17 32217
  dep 3375 4600 1
  dep 3367 4600 1
  dep 3376 4600 1

# 553: IR FIFO / user SERDES: receiver output 7844 behind register 23, transmitter output 7845
# behind register 173, both clocked by 6889; the transmitter's input register 17 (7841.0) from
# the parallel data 6888, clocked through the load register 98 (ptv 98 7 its Tco; the
# positive-unate arc 98 -> 17 on the non-inverting transitions only); bit-slip register 118
# (6558.118) clocked by 6889, cleared by 5907, behind output 4601; plain outputs
atomtype 553 in 6889 6888 5907 6884 out 7834 7835 7836 4195 4601 6558 7844 7845 7841 bur 23 173 17 98 118
  arc ib 6889 23 u 0 = 15401 5401
  arc bo 23 7844 u 0 = 15402 5402
  arc ib 6889 173 u 0 = 15403 5403
  arc bo 173 7845 u 0 = 15404 5404
  arc ib 6889 98 u 0 = 15405 5405
  arc bb 98 17 u 0 max 15406 0 0 15406 min 5406 0 0 5406
  arc ib 6888 17 u 0 = 15407 5407
  arc ib 6889 118 u 0 = 15408 5408
  arc ib 5907 118 u 0 = 15409 5409
  arc bo 118 4601 u 0 = 15410 5410
  ptv 23 7 32307
  ptv 23 8 32308
  ptv 23 9 32309
  ptv 23 15 32315
  ptv 23 16 32316
  ptv 23 24 32324
  ptv 23 10 32310
  ptv 23 17 32317
  ptv 173 7 47307
  ptv 173 8 47308
  ptv 173 9 47309
  ptv 173 15 47315
  ptv 173 16 47316
  ptv 173 24 47324
  ptv 173 10 47310
  ptv 173 17 47317
  ptv 17 7 31707
  ptv 17 8 31708
  ptv 17 9 31709
  ptv 17 15 31715
  ptv 17 16 31716
  ptv 17 24 31724
  ptv 17 10 31710
  ptv 17 17 31717
  ptv 98 7 39807
  ptv 98 8 39808
  ptv 98 9 39809
  ptv 98 15 39815
  ptv 98 16 39816
  ptv 98 24 39824
  ptv 98 10 39810
  ptv 98 17 39817
  ptv 118 7 41807
  ptv 118 8 41808
  ptv 118 9 41809
  ptv 118 15 41815
  ptv 118 16 41816
  ptv 118 24 41824
  ptv 118 10 41810
  ptv 118 17 41817
  dep 6889 7844 1
  dep 6889 7845 1
  dep 6889 7841 1
  dep 6888 7841 1
  dep 6889 6558 1
  dep 5907 6558 1
