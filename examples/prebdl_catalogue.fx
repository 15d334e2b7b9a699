# Device data of the product-term families, for the shipped designs and the tests' fixtures: the
# macrocell (atom type 4), the IO pin (5) and the product-term expander (6, which drives its
# output inverted). Delays in picoseconds, maximum then minimum, every value distinct, so that
# each number in a result names the row it came from; ptv 5 <id> are the register's timing values
# (7 Tco, 8 Tsu, 9 Th, 15/16 minimum clock high/low, 24 minimum period, 10 and 17 the clear and
# preset paths). The rows the core's creators look up without a term to build from (148, 7, 6
# and 26 into the register) are there for families that check legality.
# The product-term devices have the new device database: their registers get micro delays.
new_vke 1
atomtype 4 in 6 7 25 26 45 46 47 148 149 150 151 154 159 160 161 162 out 3 6 bur 5 kind reg
  arc ib 46 5 u 2 = 301 201
  arc ib 47 5 u 0 = 302 202
  arc ib 154 5 u 0 = 303 203
  arc ib 149 5 u 0 = 304 204
  arc ib 150 5 u 0 = 305 205
  arc ib 151 5 u 0 = 306 206
  arc ib 159 5 u 0 = 307 207
  arc ib 160 5 u 0 = 308 208
  arc ib 161 5 u 0 = 309 209
  arc ib 162 5 u 0 = 310 210
  arc ib 25 5 u 0 = 311 211
  arc ib 148 5 u 0 = 312 212
  arc ib 7 5 u 0 = 313 213
  arc ib 6 5 u 0 = 314 214
  arc ib 26 5 u 0 = 315 215
  arc io 46 3 u 0 = 321 221
  arc io 47 3 u 0 = 322 222
  arc io 149 3 u 0 = 323 223
  arc io 150 3 u 0 = 324 224
  arc io 151 3 u 0 = 325 225
  arc io 25 3 u 0 = 326 226
  arc io 46 6 u 0 = 327 227
  arc io 47 6 u 0 = 328 228
  arc io 149 6 u 0 = 329 229
  arc io 150 6 u 0 = 330 230
  arc io 151 6 u 0 = 333 233
  arc io 25 6 u 0 = 334 234
  arc bo 5 3 u 0 = 331 231
  arc bb 5 5 u 0 = 332 232
  ptv 5 7 41
  ptv 5 8 42
  ptv 5 9 43
  ptv 5 15 44
  ptv 5 16 45
  ptv 5 24 46
  ptv 5 10 51
  ptv 5 17 52
atomtype 5 in 19 21 23 out 3 7 kind pin
  arc io 19 7 u 0 = 341 241
  arc io 21 7 u 0 = 342 242
  arc io 23 3 u 0 = 343 243
atomtype 6 in 45 153 out 6 kind inv_out
  arc io 153 6 u 0 = 351 251
