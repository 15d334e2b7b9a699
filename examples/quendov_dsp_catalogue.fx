# Device data of the QuendoV DSP and memory-interface blocks (device-family value 8), on the
# TorvexV catalogue (pins and the types QuendoV designs share). Delays in picoseconds, maximum then
# minimum: an arc's maximum is 10000 plus its number and its minimum the number, so every value
# names its arc. ptv <buried> <id> are a register's timing values, 30000 + 100 * buried type + id.
# A dep line says which register outputs an input reaches.
include torvexv_catalogue.fx

# 379: DSP block: data inputs with input registers (observable outputs 140-4591, buried 240-251),
# the systolic registers 4546, 4548 and 4541 behind 253, 254 and 255, output registers behind 21,
# clock-enable registers behind 160. Arcs from 7001 in the order of the lines; the result
# register's delay to output 363 index 1 has a row of its own.
atomtype 379 in 406 407 3041 408 409 3362 3043 3046 3196 3045 3195 3194 242 541 7 6 8 out 363 364 223 800 566 140 141 4539 142 143 4591 4543 4542 4540 4545 4544 4549 4546 4548 4541 bur 21 28 160 240 241 242 243 244 245 246 247 248 249 250 251 253 254 255
  arc ib 406 240 u 0 = 17001 7001
  arc ib 407 241 u 0 = 17002 7002
  arc ib 3041 242 u 0 = 17003 7003
  arc ib 408 243 u 0 = 17004 7004
  arc ib 409 244 u 0 = 17005 7005
  arc ib 3362 245 u 0 = 17006 7006
  arc ib 3043 246 u 0 = 17007 7007
  arc ib 3046 247 u 0 = 17008 7008
  arc ib 3196 248 u 0 = 17009 7009
  arc ib 3045 249 u 0 = 17010 7010
  arc ib 3195 250 u 0 = 17011 7011
  arc ib 3194 251 u 0 = 17012 7012
  arc ib 242 241 u 0 = 17013 7013
  arc ib 541 255 u 0 = 17014 7014
  arc ib 7 21 u 0 = 17015 7015
  arc ib 6 21 u 0 = 17016 7016
  arc ib 7 160 u 0 = 17017 7017
  arc ib 6 160 u 0 = 17018 7018
  arc ib 7 240 u 0 = 17019 7019
  arc ib 6 240 u 0 = 17020 7020
  arc ib 7 241 u 0 = 17021 7021
  arc ib 6 241 u 0 = 17022 7022
  arc ib 7 242 u 0 = 17023 7023
  arc ib 6 242 u 0 = 17024 7024
  arc ib 7 243 u 0 = 17025 7025
  arc ib 6 243 u 0 = 17026 7026
  arc ib 7 244 u 0 = 17027 7027
  arc ib 6 244 u 0 = 17028 7028
  arc ib 7 245 u 0 = 17029 7029
  arc ib 6 245 u 0 = 17030 7030
  arc ib 7 246 u 0 = 17031 7031
  arc ib 6 246 u 0 = 17032 7032
  arc ib 7 247 u 0 = 17033 7033
  arc ib 6 247 u 0 = 17034 7034
  arc ib 7 248 u 0 = 17035 7035
  arc ib 6 248 u 0 = 17036 7036
  arc ib 7 249 u 0 = 17037 7037
  arc ib 6 249 u 0 = 17038 7038
  arc ib 7 250 u 0 = 17039 7039
  arc ib 6 250 u 0 = 17040 7040
  arc ib 7 251 u 0 = 17041 7041
  arc ib 6 251 u 0 = 17042 7042
  arc ib 7 253 u 0 = 17043 7043
  arc ib 6 253 u 0 = 17044 7044
  arc ib 7 254 u 0 = 17045 7045
  arc ib 6 254 u 0 = 17046 7046
  arc ib 7 255 u 0 = 17047 7047
  arc ib 6 255 u 0 = 17048 7048
  arc ib 8 160 u 0 = 17049 7049
  arc ib 406 21 u 0 = 17050 7050
  arc io 406 363 u 0 = 17051 7051
  arc io 406 364 u 0 = 17052 7052
  arc io 406 223 u 0 = 17053 7053
  arc io 406 800 u 0 = 17054 7054
  arc io 406 566 u 0 = 17055 7055
  arc ib 407 21 u 0 = 17056 7056
  arc io 407 363 u 0 = 17057 7057
  arc io 407 364 u 0 = 17058 7058
  arc io 407 223 u 0 = 17059 7059
  arc io 407 800 u 0 = 17060 7060
  arc io 407 566 u 0 = 17061 7061
  arc ib 3041 21 u 0 = 17062 7062
  arc io 3041 363 u 0 = 17063 7063
  arc io 3041 364 u 0 = 17064 7064
  arc io 3041 223 u 0 = 17065 7065
  arc io 3041 800 u 0 = 17066 7066
  arc io 3041 566 u 0 = 17067 7067
  arc ib 408 21 u 0 = 17068 7068
  arc io 408 363 u 0 = 17069 7069
  arc io 408 364 u 0 = 17070 7070
  arc io 408 223 u 0 = 17071 7071
  arc io 408 800 u 0 = 17072 7072
  arc io 408 566 u 0 = 17073 7073
  arc ib 409 21 u 0 = 17074 7074
  arc io 409 363 u 0 = 17075 7075
  arc io 409 364 u 0 = 17076 7076
  arc io 409 223 u 0 = 17077 7077
  arc io 409 800 u 0 = 17078 7078
  arc io 409 566 u 0 = 17079 7079
  arc ib 3362 21 u 0 = 17080 7080
  arc io 3362 363 u 0 = 17081 7081
  arc io 3362 364 u 0 = 17082 7082
  arc io 3362 223 u 0 = 17083 7083
  arc io 3362 800 u 0 = 17084 7084
  arc io 3362 566 u 0 = 17085 7085
  arc ib 3043 21 u 0 = 17086 7086
  arc io 3043 363 u 0 = 17087 7087
  arc io 3043 364 u 0 = 17088 7088
  arc io 3043 223 u 0 = 17089 7089
  arc io 3043 800 u 0 = 17090 7090
  arc io 3043 566 u 0 = 17091 7091
  arc ib 3046 21 u 0 = 17092 7092
  arc io 3046 363 u 0 = 17093 7093
  arc io 3046 364 u 0 = 17094 7094
  arc io 3046 223 u 0 = 17095 7095
  arc io 3046 800 u 0 = 17096 7096
  arc io 3046 566 u 0 = 17097 7097
  arc ib 3196 21 u 0 = 17098 7098
  arc io 3196 363 u 0 = 17099 7099
  arc io 3196 364 u 0 = 17100 7100
  arc io 3196 223 u 0 = 17101 7101
  arc io 3196 800 u 0 = 17102 7102
  arc io 3196 566 u 0 = 17103 7103
  arc ib 3045 21 u 0 = 17104 7104
  arc io 3045 363 u 0 = 17105 7105
  arc io 3045 364 u 0 = 17106 7106
  arc io 3045 223 u 0 = 17107 7107
  arc io 3045 800 u 0 = 17108 7108
  arc io 3045 566 u 0 = 17109 7109
  arc ib 3195 21 u 0 = 17110 7110
  arc io 3195 363 u 0 = 17111 7111
  arc io 3195 364 u 0 = 17112 7112
  arc io 3195 223 u 0 = 17113 7113
  arc io 3195 800 u 0 = 17114 7114
  arc io 3195 566 u 0 = 17115 7115
  arc ib 3194 21 u 0 = 17116 7116
  arc io 3194 363 u 0 = 17117 7117
  arc io 3194 364 u 0 = 17118 7118
  arc io 3194 223 u 0 = 17119 7119
  arc io 3194 800 u 0 = 17120 7120
  arc io 3194 566 u 0 = 17121 7121
  arc ib 242 21 u 0 = 17122 7122
  arc io 242 363 u 0 = 17123 7123
  arc io 242 364 u 0 = 17124 7124
  arc io 242 223 u 0 = 17125 7125
  arc io 242 800 u 0 = 17126 7126
  arc io 242 566 u 0 = 17127 7127
  arc ib 541 21 u 0 = 17128 7128
  arc io 541 363 u 0 = 17129 7129
  arc io 541 364 u 0 = 17130 7130
  arc io 541 223 u 0 = 17131 7131
  arc io 541 800 u 0 = 17132 7132
  arc io 541 566 u 0 = 17133 7133
  arc bb 240 21 u 0 = 17134 7134
  arc bo 240 363 u 0 = 17135 7135
  arc bo 240 364 u 0 = 17136 7136
  arc bo 240 223 u 0 = 17137 7137
  arc bo 240 800 u 0 = 17138 7138
  arc bo 240 566 u 0 = 17139 7139
  arc bb 241 21 u 0 = 17140 7140
  arc bo 241 363 u 0 = 17141 7141
  arc bo 241 364 u 0 = 17142 7142
  arc bo 241 223 u 0 = 17143 7143
  arc bo 241 800 u 0 = 17144 7144
  arc bo 241 566 u 0 = 17145 7145
  arc bb 242 21 u 0 = 17146 7146
  arc bo 242 363 u 0 = 17147 7147
  arc bo 242 364 u 0 = 17148 7148
  arc bo 242 223 u 0 = 17149 7149
  arc bo 242 800 u 0 = 17150 7150
  arc bo 242 566 u 0 = 17151 7151
  arc bb 243 21 u 0 = 17152 7152
  arc bo 243 363 u 0 = 17153 7153
  arc bo 243 364 u 0 = 17154 7154
  arc bo 243 223 u 0 = 17155 7155
  arc bo 243 800 u 0 = 17156 7156
  arc bo 243 566 u 0 = 17157 7157
  arc bb 244 21 u 0 = 17158 7158
  arc bo 244 363 u 0 = 17159 7159
  arc bo 244 364 u 0 = 17160 7160
  arc bo 244 223 u 0 = 17161 7161
  arc bo 244 800 u 0 = 17162 7162
  arc bo 244 566 u 0 = 17163 7163
  arc bb 245 21 u 0 = 17164 7164
  arc bo 245 363 u 0 = 17165 7165
  arc bo 245 364 u 0 = 17166 7166
  arc bo 245 223 u 0 = 17167 7167
  arc bo 245 800 u 0 = 17168 7168
  arc bo 245 566 u 0 = 17169 7169
  arc bb 246 21 u 0 = 17170 7170
  arc bo 246 363 u 0 = 17171 7171
  arc bo 246 364 u 0 = 17172 7172
  arc bo 246 223 u 0 = 17173 7173
  arc bo 246 800 u 0 = 17174 7174
  arc bo 246 566 u 0 = 17175 7175
  arc bb 247 21 u 0 = 17176 7176
  arc bo 247 363 u 0 = 17177 7177
  arc bo 247 364 u 0 = 17178 7178
  arc bo 247 223 u 0 = 17179 7179
  arc bo 247 800 u 0 = 17180 7180
  arc bo 247 566 u 0 = 17181 7181
  arc bb 248 21 u 0 = 17182 7182
  arc bo 248 363 u 0 = 17183 7183
  arc bo 248 364 u 0 = 17184 7184
  arc bo 248 223 u 0 = 17185 7185
  arc bo 248 800 u 0 = 17186 7186
  arc bo 248 566 u 0 = 17187 7187
  arc bb 249 21 u 0 = 17188 7188
  arc bo 249 363 u 0 = 17189 7189
  arc bo 249 364 u 0 = 17190 7190
  arc bo 249 223 u 0 = 17191 7191
  arc bo 249 800 u 0 = 17192 7192
  arc bo 249 566 u 0 = 17193 7193
  arc bb 250 21 u 0 = 17194 7194
  arc bo 250 363 u 0 = 17195 7195
  arc bo 250 364 u 0 = 17196 7196
  arc bo 250 223 u 0 = 17197 7197
  arc bo 250 800 u 0 = 17198 7198
  arc bo 250 566 u 0 = 17199 7199
  arc bb 251 21 u 0 = 17200 7200
  arc bo 251 363 u 0 = 17201 7201
  arc bo 251 364 u 0 = 17202 7202
  arc bo 251 223 u 0 = 17203 7203
  arc bo 251 800 u 0 = 17204 7204
  arc bo 251 566 u 0 = 17205 7205
  arc bb 253 21 u 0 = 17206 7206
  arc bo 253 363 u 0 = 17207 7207
  arc bo 253 364 u 0 = 17208 7208
  arc bo 253 223 u 0 = 17209 7209
  arc bo 253 800 u 0 = 17210 7210
  arc bo 253 566 u 0 = 17211 7211
  arc bb 254 21 u 0 = 17212 7212
  arc bo 254 363 u 0 = 17213 7213
  arc bo 254 364 u 0 = 17214 7214
  arc bo 254 223 u 0 = 17215 7215
  arc bo 254 800 u 0 = 17216 7216
  arc bo 254 566 u 0 = 17217 7217
  arc bb 255 21 u 0 = 17218 7218
  arc bo 255 363 u 0 = 17219 7219
  arc bo 255 364 u 0 = 17220 7220
  arc bo 255 223 u 0 = 17221 7221
  arc bo 255 800 u 0 = 17222 7222
  arc bo 255 566 u 0 = 17223 7223
  arc bb 240 253 u 0 = 17224 7224
  arc bb 246 253 u 0 = 17225 7225
  arc bb 241 254 u 0 = 17226 7226
  arc bb 242 254 u 0 = 17227 7227
  arc ib 406 253 u 0 = 17228 7228
  arc ib 3043 253 u 0 = 17229 7229
  arc ib 407 254 u 0 = 17230 7230
  arc ib 3041 254 u 0 = 17231 7231
  arc ib 242 254 u 0 = 17232 7232
  arc bo 21 363 u 0 = 17233 7233
  arc bo 21 364 u 0 = 17234 7234
  arc bo 21 223 u 0 = 17235 7235
  arc bo 21 800 u 0 = 17236 7236
  arc bo 21 566 u 0 = 17237 7237
  arc bo 21 363 idx 1 u 0 = 17238 7238
  ptv 28 7 32807
  ptv 28 8 32808
  ptv 28 9 32809
  ptv 28 15 32815
  ptv 28 16 32816
  ptv 28 24 32824
  ptv 28 10 32810
  ptv 28 17 32817
  ptv 160 7 46007
  ptv 160 8 46008
  ptv 160 9 46009
  ptv 160 15 46015
  ptv 160 16 46016
  ptv 160 24 46024
  ptv 160 10 46010
  ptv 160 17 46017
  dep 406 363 1
  dep 406 364 1
  dep 406 223 1
  dep 406 800 1
  dep 406 566 1
  dep 406 140 1
  dep 406 141 1
  dep 406 4539 1
  dep 406 142 1
  dep 406 143 1
  dep 406 4591 1
  dep 406 4543 1
  dep 406 4542 1
  dep 406 4540 1
  dep 406 4545 1
  dep 406 4544 1
  dep 406 4549 1
  dep 406 4546 1
  dep 406 4548 1
  dep 406 4541 1
  dep 407 363 1
  dep 407 364 1
  dep 407 223 1
  dep 407 800 1
  dep 407 566 1
  dep 407 140 1
  dep 407 141 1
  dep 407 4539 1
  dep 407 142 1
  dep 407 143 1
  dep 407 4591 1
  dep 407 4543 1
  dep 407 4542 1
  dep 407 4540 1
  dep 407 4545 1
  dep 407 4544 1
  dep 407 4549 1
  dep 407 4546 1
  dep 407 4548 1
  dep 407 4541 1
  dep 3041 363 1
  dep 3041 364 1
  dep 3041 223 1
  dep 3041 800 1
  dep 3041 566 1
  dep 3041 140 1
  dep 3041 141 1
  dep 3041 4539 1
  dep 3041 142 1
  dep 3041 143 1
  dep 3041 4591 1
  dep 3041 4543 1
  dep 3041 4542 1
  dep 3041 4540 1
  dep 3041 4545 1
  dep 3041 4544 1
  dep 3041 4549 1
  dep 3041 4546 1
  dep 3041 4548 1
  dep 3041 4541 1
  dep 408 363 1
  dep 408 364 1
  dep 408 223 1
  dep 408 800 1
  dep 408 566 1
  dep 408 140 1
  dep 408 141 1
  dep 408 4539 1
  dep 408 142 1
  dep 408 143 1
  dep 408 4591 1
  dep 408 4543 1
  dep 408 4542 1
  dep 408 4540 1
  dep 408 4545 1
  dep 408 4544 1
  dep 408 4549 1
  dep 408 4546 1
  dep 408 4548 1
  dep 408 4541 1
  dep 409 363 1
  dep 409 364 1
  dep 409 223 1
  dep 409 800 1
  dep 409 566 1
  dep 409 140 1
  dep 409 141 1
  dep 409 4539 1
  dep 409 142 1
  dep 409 143 1
  dep 409 4591 1
  dep 409 4543 1
  dep 409 4542 1
  dep 409 4540 1
  dep 409 4545 1
  dep 409 4544 1
  dep 409 4549 1
  dep 409 4546 1
  dep 409 4548 1
  dep 409 4541 1
  dep 3362 363 1
  dep 3362 364 1
  dep 3362 223 1
  dep 3362 800 1
  dep 3362 566 1
  dep 3362 140 1
  dep 3362 141 1
  dep 3362 4539 1
  dep 3362 142 1
  dep 3362 143 1
  dep 3362 4591 1
  dep 3362 4543 1
  dep 3362 4542 1
  dep 3362 4540 1
  dep 3362 4545 1
  dep 3362 4544 1
  dep 3362 4549 1
  dep 3362 4546 1
  dep 3362 4548 1
  dep 3362 4541 1
  dep 3043 363 1
  dep 3043 364 1
  dep 3043 223 1
  dep 3043 800 1
  dep 3043 566 1
  dep 3043 140 1
  dep 3043 141 1
  dep 3043 4539 1
  dep 3043 142 1
  dep 3043 143 1
  dep 3043 4591 1
  dep 3043 4543 1
  dep 3043 4542 1
  dep 3043 4540 1
  dep 3043 4545 1
  dep 3043 4544 1
  dep 3043 4549 1
  dep 3043 4546 1
  dep 3043 4548 1
  dep 3043 4541 1
  dep 3046 363 1
  dep 3046 364 1
  dep 3046 223 1
  dep 3046 800 1
  dep 3046 566 1
  dep 3046 140 1
  dep 3046 141 1
  dep 3046 4539 1
  dep 3046 142 1
  dep 3046 143 1
  dep 3046 4591 1
  dep 3046 4543 1
  dep 3046 4542 1
  dep 3046 4540 1
  dep 3046 4545 1
  dep 3046 4544 1
  dep 3046 4549 1
  dep 3046 4546 1
  dep 3046 4548 1
  dep 3046 4541 1
  dep 3196 363 1
  dep 3196 364 1
  dep 3196 223 1
  dep 3196 800 1
  dep 3196 566 1
  dep 3196 140 1
  dep 3196 141 1
  dep 3196 4539 1
  dep 3196 142 1
  dep 3196 143 1
  dep 3196 4591 1
  dep 3196 4543 1
  dep 3196 4542 1
  dep 3196 4540 1
  dep 3196 4545 1
  dep 3196 4544 1
  dep 3196 4549 1
  dep 3196 4546 1
  dep 3196 4548 1
  dep 3196 4541 1
  dep 3045 363 1
  dep 3045 364 1
  dep 3045 223 1
  dep 3045 800 1
  dep 3045 566 1
  dep 3045 140 1
  dep 3045 141 1
  dep 3045 4539 1
  dep 3045 142 1
  dep 3045 143 1
  dep 3045 4591 1
  dep 3045 4543 1
  dep 3045 4542 1
  dep 3045 4540 1
  dep 3045 4545 1
  dep 3045 4544 1
  dep 3045 4549 1
  dep 3045 4546 1
  dep 3045 4548 1
  dep 3045 4541 1
  dep 3195 363 1
  dep 3195 364 1
  dep 3195 223 1
  dep 3195 800 1
  dep 3195 566 1
  dep 3195 140 1
  dep 3195 141 1
  dep 3195 4539 1
  dep 3195 142 1
  dep 3195 143 1
  dep 3195 4591 1
  dep 3195 4543 1
  dep 3195 4542 1
  dep 3195 4540 1
  dep 3195 4545 1
  dep 3195 4544 1
  dep 3195 4549 1
  dep 3195 4546 1
  dep 3195 4548 1
  dep 3195 4541 1
  dep 3194 363 1
  dep 3194 364 1
  dep 3194 223 1
  dep 3194 800 1
  dep 3194 566 1
  dep 3194 140 1
  dep 3194 141 1
  dep 3194 4539 1
  dep 3194 142 1
  dep 3194 143 1
  dep 3194 4591 1
  dep 3194 4543 1
  dep 3194 4542 1
  dep 3194 4540 1
  dep 3194 4545 1
  dep 3194 4544 1
  dep 3194 4549 1
  dep 3194 4546 1
  dep 3194 4548 1
  dep 3194 4541 1
  dep 242 363 1
  dep 242 364 1
  dep 242 223 1
  dep 242 800 1
  dep 242 566 1
  dep 242 140 1
  dep 242 141 1
  dep 242 4539 1
  dep 242 142 1
  dep 242 143 1
  dep 242 4591 1
  dep 242 4543 1
  dep 242 4542 1
  dep 242 4540 1
  dep 242 4545 1
  dep 242 4544 1
  dep 242 4549 1
  dep 242 4546 1
  dep 242 4548 1
  dep 242 4541 1
  dep 541 363 1
  dep 541 364 1
  dep 541 223 1
  dep 541 800 1
  dep 541 566 1
  dep 541 140 1
  dep 541 141 1
  dep 541 4539 1
  dep 541 142 1
  dep 541 143 1
  dep 541 4591 1
  dep 541 4543 1
  dep 541 4542 1
  dep 541 4540 1
  dep 541 4545 1
  dep 541 4544 1
  dep 541 4549 1
  dep 541 4546 1
  dep 541 4548 1
  dep 541 4541 1
  dep 7 363 1
  dep 7 364 1
  dep 7 223 1
  dep 7 800 1
  dep 7 566 1
  dep 7 140 1
  dep 7 141 1
  dep 7 4539 1
  dep 7 142 1
  dep 7 143 1
  dep 7 4591 1
  dep 7 4543 1
  dep 7 4542 1
  dep 7 4540 1
  dep 7 4545 1
  dep 7 4544 1
  dep 7 4549 1
  dep 7 4546 1
  dep 7 4548 1
  dep 7 4541 1
  dep 6 363 1
  dep 6 364 1
  dep 6 223 1
  dep 6 800 1
  dep 6 566 1
  dep 6 140 1
  dep 6 141 1
  dep 6 4539 1
  dep 6 142 1
  dep 6 143 1
  dep 6 4591 1
  dep 6 4543 1
  dep 6 4542 1
  dep 6 4540 1
  dep 6 4545 1
  dep 6 4544 1
  dep 6 4549 1
  dep 6 4546 1
  dep 6 4548 1
  dep 6 4541 1
  dep 8 363 1
  dep 8 364 1
  dep 8 223 1
  dep 8 800 1
  dep 8 566 1
  dep 8 140 1
  dep 8 141 1
  dep 8 4539 1
  dep 8 142 1
  dep 8 143 1
  dep 8 4591 1
  dep 8 4543 1
  dep 8 4542 1
  dep 8 4540 1
  dep 8 4545 1
  dep 8 4544 1
  dep 8 4549 1
  dep 8 4546 1
  dep 8 4548 1
  dep 8 4541 1

# 388: DLL phase block: the delayed signal 3079 (or the DQS input 556) to output 384; the delay is
# computed from the phase setting and the DLL's period
atomtype 388 in 3079 556 out 384
  dep 3079 384 1
  dep 556 384 1

# 391: read-FIFO read-clock select: clock inputs 3079 (indexed) to output 384
atomtype 391 in 3079 out 384
  dep 3079 384 1

# 390: DQS delay chain (built from its timing arcs): DQS input 556 to the delayed DQS 260; 524
# is the observable input register's output
atomtype 390 in 556 out 260 524
  dep 556 260 1
  dep 556 524 1
