// PLL jitter tables: the extended-temperature test, the interpolation and the ten table
// operations (five tables, each in a normal and an extended-temperature version), shared by the
// OSK PLL jitter and the Prevan PLL handler.
//
// A table is planes of rows of cells. In the first row of a plane the first cell is the plane
// key and the others are the column keys; every further row starts with its row key, followed by
// the values. Values are picoseconds.
#include "zep_prevan_jitter_tables.h"

#include <cstdint>

#include "cmp/cmp_facade.h"
#include "db_gnr_mgr/db_gnr_mgr.h"
#include "jov_big/big_time.h"
#include "vke_dev/vke_dev.h"
#include "vke_hups/vke_hups.h"
#include "zep_check.h"

namespace {

// Table A: planes M (ascending), columns Icp (descending), rows R (descending).
//
// Plane M = 4 of both versions and the R = 19 row of every plane of the normal version are the
// device data. The other cells are synthesised: a row R of a normal plane M is the R = 19 row of
// that plane scaled, column by column, by the ratio of row R to row 19 in plane M = 4 (one
// decimal place); an extended plane M > 4 is twice the normal plane.
constexpr double s_table_a[8][8][8] = {
    {{4, 148, 114, 92, 57, 30, 12, 6},
     {19, 246.2, 535.9, 665.2, 518.6, 246.3, 76.9, 74.1},
     {16, 149.7, 239.1, 319, 353.4, 268, 68.6, 73.9},
     {12, 140.7, 138.8, 132.7, 108.7, 82.4, 64.1, 68},
     {7, 86.9, 86.2, 80.9, 70, 54.8, 56, 65.2},
     {4, 59.1, 60.1, 55.9, 47.5, 48.2, 54.7, 71.2},
     {2, 45.6, 43.7, 45.1, 46, 47, 61.4, 91.3},
     {1.5, 44.1, 44.6, 43.4, 46.1, 50.8, 73.2, 96.5}},
    {{8, 148, 114, 92, 57, 30, 12, 6}, // synthesised: rows R = 16 to 1.5
     {19, 455.4, 477, 484.6, 356.9, 86.7, 79.1, 89.9},
     {16, 276.9, 212.8, 232.4, 243.2, 94.3, 70.6, 89.7},
     {12, 260.3, 123.5, 96.7, 74.8, 29, 65.9, 82.5},
     {7, 160.7, 76.7, 58.9, 48.2, 19.3, 57.6, 79.1},
     {4, 109.3, 53.5, 40.7, 32.7, 17, 56.3, 86.4},
     {2, 84.3, 38.9, 32.9, 31.7, 16.5, 63.2, 110.8},
     {1.5, 81.6, 39.7, 31.6, 31.7, 17.9, 75.3, 117.1}},
    {{16, 148, 114, 92, 57, 30, 12, 6}, // synthesised: rows R = 16 to 1.5
     {19, 293.7, 229.5, 126.5, 98.2, 88.3, 95.2, 109.6},
     {16, 178.6, 102.4, 60.7, 66.9, 96.1, 84.9, 109.3},
     {12, 167.8, 59.4, 25.2, 20.6, 29.5, 79.4, 100.6},
     {7, 103.7, 36.9, 15.4, 13.3, 19.6, 69.3, 96.4},
     {4, 70.5, 25.7, 10.6, 9, 17.3, 67.7, 105.3},
     {2, 54.4, 18.7, 8.6, 8.7, 16.8, 76, 135},
     {1.5, 52.6, 19.1, 8.3, 8.7, 18.2, 90.6, 142.7}},
    {{32, 148, 114, 92, 57, 30, 12, 6}, // synthesised: rows R = 16 to 1.5
     {19, 348.8, 235.2, 154.9, 138.7, 136.8, 149.3, 172.4},
     {16, 212.1, 104.9, 74.3, 94.5, 148.9, 133.2, 171.9},
     {12, 199.3, 60.9, 30.9, 29.1, 45.8, 124.4, 158.2},
     {7, 123.1, 37.8, 18.8, 18.7, 30.4, 108.7, 151.7},
     {4, 83.7, 26.4, 13, 12.7, 26.8, 106.2, 165.7},
     {2, 64.6, 19.2, 10.5, 12.3, 26.1, 119.2, 212.4},
     {1.5, 62.5, 19.6, 10.1, 12.3, 28.2, 142.1, 224.5}},
    {{64, 148, 114, 92, 57, 30, 12, 6}, // synthesised: rows R = 16 to 1.5
     {19, 902.4, 625.2, 543.7, 489.1, 443.4, 448.4, 477.8},
     {16, 548.7, 278.9, 260.7, 333.3, 482.5, 400, 476.5},
     {12, 515.7, 161.9, 108.5, 102.5, 148.3, 373.8, 438.5},
     {7, 318.5, 100.6, 66.1, 66, 98.7, 326.5, 420.4},
     {4, 216.6, 70.1, 45.7, 44.8, 86.8, 319, 459.1},
     {2, 167.1, 51, 36.9, 43.4, 84.6, 358, 588.7},
     {1.5, 161.6, 52, 35.5, 43.5, 91.5, 426.8, 622.2}},
    {{128, 148, 114, 92, 57, 30, 12, 6}, // synthesised: rows R = 16 to 1.5
     {19, 1066.4, 738.8, 642.4, 578, 524, 529.9, 564.6},
     {16, 648.4, 329.6, 308.1, 393.9, 570.2, 472.7, 563.1},
     {12, 609.4, 191.4, 128.2, 121.2, 175.3, 441.7, 518.1},
     {7, 376.4, 118.8, 78.1, 78, 116.6, 385.9, 496.8},
     {4, 256, 82.9, 54, 52.9, 102.5, 376.9, 542.5},
     {2, 197.5, 60.2, 43.6, 51.3, 100, 423.1, 695.7},
     {1.5, 191, 61.5, 41.9, 51.4, 108.1, 504.4, 735.3}},
    {{256, 148, 114, 92, 57, 30, 12, 6}, // synthesised: rows R = 16 to 1.5
     {19, 1260.1, 873, 759.1, 682.9, 619.1, 626.1, 667.2},
     {16, 766.2, 389.5, 364, 465.4, 673.6, 558.5, 665.4},
     {12, 720.1, 226.1, 151.4, 143.1, 207.1, 521.9, 612.3},
     {7, 444.8, 140.4, 92.3, 92.2, 137.7, 455.9, 587.1},
     {4, 302.5, 97.9, 63.8, 62.5, 121.2, 445.4, 641.1},
     {2, 233.4, 71.2, 51.5, 60.6, 118.1, 499.9, 822.1},
     {1.5, 225.7, 72.7, 49.5, 60.7, 127.7, 596, 868.9}},
    {{512, 148, 114, 92, 57, 30, 12, 6}, // synthesised: rows R = 16 to 1.5
     {19, 1489, 1031.6, 897, 807, 731.6, 739.9, 788.4},
     {16, 905.4, 460.3, 430.2, 549.9, 796.1, 660, 786.3},
     {12, 850.9, 267.2, 178.9, 169.1, 244.8, 616.7, 723.5},
     {7, 525.6, 165.9, 109.1, 108.9, 162.8, 538.8, 693.7},
     {4, 357.4, 115.7, 75.4, 73.9, 143.2, 526.3, 757.5},
     {2, 275.8, 84.1, 60.8, 71.6, 139.6, 590.8, 971.4},
     {1.5, 266.7, 85.9, 58.5, 71.7, 150.9, 704.3, 1026.7}},};

// Plane M = 4 has its own cells here and is only close to twice the normal plane: 535.9 becomes
// 1071.7, not 1071.8, and 353.4 becomes 706.7. Doubling s_table_a to rebuild this array would
// therefore change it. A changed normal cell in a plane M > 4 has to be carried over here by hand,
// since nothing in the code ties the two arrays together.
constexpr double s_table_a_ext[8][8][8] = {
    {{4, 148, 114, 92, 57, 30, 12, 6},
     {19, 492.4, 1071.7, 1330.4, 1037.1, 492.5, 153.8, 148.2},
     {16, 299.3, 478.2, 638.1, 706.7, 536, 137.2, 147.8},
     {12, 281.4, 277.5, 265.3, 217.4, 164.8, 128.2, 136},
     {7, 173.8, 172.5, 161.8, 140, 109.6, 112, 130.4},
     {4, 118.2, 120.2, 111.8, 95, 96.4, 109.4, 142.4},
     {2, 91.2, 87.4, 90.2, 92, 94, 122.8, 182.6},
     {1.5, 88.2, 89.2, 86.8, 92.2, 101.6, 146.4, 193}},
    {{8, 148, 114, 92, 57, 30, 12, 6}, // synthesised: every row
     {19, 910.8, 954, 969.2, 713.8, 173.4, 158.2, 179.8},
     {16, 553.8, 425.6, 464.8, 486.4, 188.6, 141.2, 179.4},
     {12, 520.6, 247, 193.4, 149.6, 58, 131.8, 165},
     {7, 321.4, 153.4, 117.8, 96.4, 38.6, 115.2, 158.2},
     {4, 218.6, 107, 81.4, 65.4, 34, 112.6, 172.8},
     {2, 168.6, 77.8, 65.8, 63.4, 33, 126.4, 221.6},
     {1.5, 163.2, 79.4, 63.2, 63.4, 35.8, 150.6, 234.2}},
    {{16, 148, 114, 92, 57, 30, 12, 6}, // synthesised: every row
     {19, 587.4, 459, 253, 196.4, 176.6, 190.4, 219.2},
     {16, 357.2, 204.8, 121.4, 133.8, 192.2, 169.8, 218.6},
     {12, 335.6, 118.8, 50.4, 41.2, 59, 158.8, 201.2},
     {7, 207.4, 73.8, 30.8, 26.6, 39.2, 138.6, 192.8},
     {4, 141, 51.4, 21.2, 18, 34.6, 135.4, 210.6},
     {2, 108.8, 37.4, 17.2, 17.4, 33.6, 152, 270},
     {1.5, 105.2, 38.2, 16.6, 17.4, 36.4, 181.2, 285.4}},
    {{32, 148, 114, 92, 57, 30, 12, 6}, // synthesised: every row
     {19, 697.6, 470.4, 309.8, 277.4, 273.6, 298.6, 344.8},
     {16, 424.2, 209.8, 148.6, 189, 297.8, 266.4, 343.8},
     {12, 398.6, 121.8, 61.8, 58.2, 91.6, 248.8, 316.4},
     {7, 246.2, 75.6, 37.6, 37.4, 60.8, 217.4, 303.4},
     {4, 167.4, 52.8, 26, 25.4, 53.6, 212.4, 331.4},
     {2, 129.2, 38.4, 21, 24.6, 52.2, 238.4, 424.8},
     {1.5, 125, 39.2, 20.2, 24.6, 56.4, 284.2, 449}},
    {{64, 148, 114, 92, 57, 30, 12, 6}, // synthesised: every row
     {19, 1804.8, 1250.4, 1087.4, 978.2, 886.8, 896.8, 955.6},
     {16, 1097.4, 557.8, 521.4, 666.6, 965, 800, 953},
     {12, 1031.4, 323.8, 217, 205, 296.6, 747.6, 877},
     {7, 637, 201.2, 132.2, 132, 197.4, 653, 840.8},
     {4, 433.2, 140.2, 91.4, 89.6, 173.6, 638, 918.2},
     {2, 334.2, 102, 73.8, 86.8, 169.2, 716, 1177.4},
     {1.5, 323.2, 104, 71, 87, 183, 853.6, 1244.4}},
    {{128, 148, 114, 92, 57, 30, 12, 6}, // synthesised: every row
     {19, 2132.8, 1477.6, 1284.8, 1156, 1048, 1059.8, 1129.2},
     {16, 1296.8, 659.2, 616.2, 787.8, 1140.4, 945.4, 1126.2},
     {12, 1218.8, 382.8, 256.4, 242.4, 350.6, 883.4, 1036.2},
     {7, 752.8, 237.6, 156.2, 156, 233.2, 771.8, 993.6},
     {4, 512, 165.8, 108, 105.8, 205, 753.8, 1085},
     {2, 395, 120.4, 87.2, 102.6, 200, 846.2, 1391.4},
     {1.5, 382, 123, 83.8, 102.8, 216.2, 1008.8, 1470.6}},
    {{256, 148, 114, 92, 57, 30, 12, 6}, // synthesised: every row
     {19, 2520.2, 1746, 1518.2, 1365.8, 1238.2, 1252.2, 1334.4},
     {16, 1532.4, 779, 728, 930.8, 1347.2, 1117, 1330.8},
     {12, 1440.2, 452.2, 302.8, 286.2, 414.2, 1043.8, 1224.6},
     {7, 889.6, 280.8, 184.6, 184.4, 275.4, 911.8, 1174.2},
     {4, 605, 195.8, 127.6, 125, 242.4, 890.8, 1282.2},
     {2, 466.8, 142.4, 103, 121.2, 236.2, 999.8, 1644.2},
     {1.5, 451.4, 145.4, 99, 121.4, 255.4, 1192, 1737.8}},
    {{512, 148, 114, 92, 57, 30, 12, 6}, // synthesised: every row
     {19, 2978, 2063.2, 1794, 1614, 1463.2, 1479.8, 1576.8},
     {16, 1810.8, 920.6, 860.4, 1099.8, 1592.2, 1320, 1572.6},
     {12, 1701.8, 534.4, 357.8, 338.2, 489.6, 1233.4, 1447},
     {7, 1051.2, 331.8, 218.2, 217.8, 325.6, 1077.6, 1387.4},
     {4, 714.8, 231.4, 150.8, 147.8, 286.4, 1052.6, 1515},
     {2, 551.6, 168.2, 121.6, 143.2, 279.2, 1181.6, 1942.8},
     {1.5, 533.4, 171.8, 117, 143.4, 301.8, 1408.6, 2053.4}},};

// Tables B to E: planes Icp (descending), columns Fvco in MHz (ascending), rows Fpfd in MHz
// (ascending). B normal 72/250 at 62.5 (9) and C normal 72/500 at 125 (28, extended 51) are
// kept as the device data gives them.
constexpr double s_table_b[4][8][4] = {
    {{148, 250, 500, 1000},
     {3.91, 174, 417, 843},
     {7.81, 103, 248, 487},
     {15.63, 71, 158, 303},
     {31.25, 52, 110, 208},
     {62.5, 38, 77, 159},
     {125, 28, 56, 127},
     {250, 21, 43, 115}},
    {{72, 250, 500, 1000},
     {3.91, 358, 857, 1733},
     {7.81, 163, 510, 1001},
     {15.63, 113, 254, 623},
     {31.25, 77, 170, 340},
     {62.5, 9, 120, 251},
     {125, 58, 92, 198},
     {250, 43, 88, 172}},
    {{30, 250, 500, 1000},
     {3.91, 858, 2057, 4159},
     {7.81, 391, 1223, 2403},
     {15.63, 211, 610, 1495},
     {31.25, 154, 328, 816},
     {62.5, 120, 233, 499},
     {125, 138, 181, 391},
     {250, 104, 212, 342}},
    {{12, 250, 500, 1000},
     {3.91, 2146, 5143, 10397},
     {7.81, 978, 3059, 6006},
     {15.63, 528, 1524, 3737},
     {31.25, 324, 820, 2040},
     {62.5, 260, 538, 1248},
     {125, 345, 403, 930},
     {250, 259, 530, 803}},};

// There is no common factor between the two versions of table B: at Icp = 148 and Fpfd = 3.91 the
// cells go from 174 to 352 but from 417 to 610. Each version has to be maintained as data of its
// own.
constexpr double s_table_b_ext[4][8][4] = {
    {{148, 250, 500, 1000},
     {3.91, 352, 610, 1307},
     {7.81, 200, 357, 782},
     {15.63, 128, 226, 513},
     {31.25, 89, 157, 376},
     {62.5, 64, 114, 306},
     {125, 49, 87, 263},
     {250, 40, 72, 246}},
    {{72, 250, 500, 1000},
     {3.91, 649, 1148, 2501},
     {7.81, 322, 674, 1475},
     {15.63, 205, 354, 950},
     {31.25, 136, 238, 594},
     {62.5, 52, 172, 468},
     {125, 92, 136, 397},
     {250, 73, 129, 362}},
    {{30, 250, 500, 1000},
     {3.91, 1482, 2535, 5487},
     {7.81, 726, 1496, 3182},
     {15.63, 401, 779, 2000},
     {31.25, 272, 446, 1184},
     {62.5, 202, 325, 798},
     {125, 202, 261, 656},
     {250, 158, 285, 590}},
    {{12, 250, 500, 1000},
     {3.91, 3511, 6723, 13398},
     {7.81, 1709, 3916, 7777},
     {15.63, 942, 2019, 4893},
     {31.25, 580, 1135, 2888},
     {62.5, 437, 762, 1942},
     {125, 483, 582, 1548},
     {250, 377, 687, 1382}},};

// Values grow as Icp falls: at Fvco = 250 and Fpfd = 3.91 the four planes hold 760, 1562, 3749 and
// 9373. Between two planes the lookup is linear in Icp, so a current between the keys gets a point
// on the straight line joining its two neighbours.
constexpr double s_table_c[4][8][4] = {
    {{148, 250, 500, 1000},
     {3.91, 760, 1128, 1131},
     {7.81, 383, 530, 686},
     {15.63, 200, 269, 411},
     {31.25, 108, 155, 241},
     {62.5, 34, 63, 136},
     {125, 26, 55, 115},
     {250, 24, 54, 62}},
    {{72, 250, 500, 1000},
     {3.91, 1562, 2319, 2325},
     {7.81, 722, 1089, 1410},
     {15.63, 371, 520, 845},
     {31.25, 205, 283, 465},
     {62.5, 99, 149, 271},
     {125, 53, 28, 194},
     {250, 49, 111, 136}},
    {{30, 250, 500, 1000},
     {3.91, 3749, 5565, 5580},
     {7.81, 1733, 2615, 3384},
     {15.63, 813, 1248, 2028},
     {31.25, 440, 633, 1116},
     {62.5, 231, 348, 633},
     {125, 128, 149, 438},
     {250, 118, 266, 334}},
    {{12, 250, 500, 1000},
     {3.91, 9373, 13912, 13949},
     {7.81, 4332, 6537, 8461},
     {15.63, 2033, 3120, 5069},
     {31.25, 1021, 1583, 2790},
     {62.5, 544, 857, 1583},
     {125, 321, 494, 1030},
     {250, 296, 666, 596}},};

// Each extended cell is higher than its normal counterpart, by a varying ratio: 24 becomes 28 at
// 148/250/250, while 760 becomes 994 at 148/250/3.91.
constexpr double s_table_c_ext[4][8][4] = {
    {{148, 250, 500, 1000},
     {3.91, 994, 1365, 1620},
     {7.81, 500, 650, 937},
     {15.63, 259, 331, 543},
     {31.25, 138, 188, 314},
     {62.5, 49, 81, 179},
     {125, 34, 66, 143},
     {250, 28, 61, 83}},
    {{72, 250, 500, 1000},
     {3.91, 2047, 2806, 3326},
     {7.81, 967, 1337, 1922},
     {15.63, 496, 648, 1113},
     {31.25, 270, 351, 610},
     {62.5, 134, 187, 355},
     {125, 73, 51, 248},
     {250, 62, 126, 175}},
    {{30, 250, 500, 1000},
     {3.91, 4912, 6733, 7985},
     {7.81, 2320, 3206, 4617},
     {15.63, 1112, 1552, 2673},
     {31.25, 595, 793, 1468},
     {62.5, 314, 436, 839},
     {125, 175, 201, 570},
     {250, 148, 300, 430}},
    {{12, 250, 500, 1000},
     {3.91, 12270, 16825, 19856},
     {7.81, 5789, 8009, 11435},
     {15.63, 2769, 3873, 6576},
     {31.25, 1398, 1975, 3564},
     {62.5, 741, 1070, 1990},
     {125, 427, 617, 1254},
     {250, 358, 744, 728}},};

// Values may be zero or negative and need not run steadily along a row or column, as 102, 32, 36
// shows in the first plane. The interpolation relies only on the order of the keys, so neither
// matters to it.
constexpr double s_table_d[4][8][4] = {
    {{148, 250, 500, 1000},
     {3.91, 102, 306, 876},
     {7.81, 32, 153, 438},
     {15.63, 36, 74, 182},
     {31.25, 23, 69, 116},
     {62.5, 0, 38, 99},
     {125, -15, 23, 87},
     {250, -22, 16, 83}},
    {{72, 250, 500, 1000},
     {3.91, 210, 629, 1801},
     {7.81, 88, 315, 900},
     {15.63, 82, 154, 374},
     {31.25, 52, 125, 212},
     {62.5, 12, 84, 184},
     {125, -31, 60, 154},
     {250, -45, 33, 116}},
    {{30, 250, 500, 1000},
     {3.91, 503, 1510, 4322},
     {7.81, 211, 755, 2161},
     {15.63, 176, 370, 898},
     {31.25, 127, 273, 509},
     {62.5, 77, 192, 401},
     {125, 26, 134, 325},
     {250, -26, 79, 293}},
    {{12, 250, 500, 1000},
     {3.91, 1258, 3774, 10804},
     {7.81, 528, 1887, 5402},
     {15.63, 440, 924, 2245},
     {31.25, 283, 683, 1272},
     {62.5, 190, 460, 1003},
     {125, 135, 368, 782},
     {250, 102, 330, 637}},};

// The extended version of table D holds the normal values; its plane Icp = 12 keys its last
// row 50, not 250 (the bracket still comes from plane 0, which keys it 250).
constexpr double s_table_d_ext[4][8][4] = {
    {{148, 250, 500, 1000},
     {3.91, 102, 306, 876},
     {7.81, 32, 153, 438},
     {15.63, 36, 74, 182},
     {31.25, 23, 69, 116},
     {62.5, 0, 38, 99},
     {125, -15, 23, 87},
     {250, -22, 16, 83}},
    {{72, 250, 500, 1000},
     {3.91, 210, 629, 1801},
     {7.81, 88, 315, 900},
     {15.63, 82, 154, 374},
     {31.25, 52, 125, 212},
     {62.5, 12, 84, 184},
     {125, -31, 60, 154},
     {250, -45, 33, 116}},
    {{30, 250, 500, 1000},
     {3.91, 503, 1510, 4322},
     {7.81, 211, 755, 2161},
     {15.63, 176, 370, 898},
     {31.25, 127, 273, 509},
     {62.5, 77, 192, 401},
     {125, 26, 134, 325},
     {250, -26, 79, 293}},
    {{12, 250, 500, 1000},
     {3.91, 1258, 3774, 10804},
     {7.81, 528, 1887, 5402},
     {15.63, 440, 924, 2245},
     {31.25, 283, 683, 1272},
     {62.5, 190, 460, 1003},
     {125, 135, 368, 782},
     {50, 102, 330, 637}},
};

// Both signs occur, often within one row, such as -112, -18, 27 at Icp = 148 and Fpfd = 62.5. An
// interpolated value can thus cross zero between two cells, and a negative result is an ordinary
// answer.
constexpr double s_table_e[4][8][4] = {
    {{148, 250, 500, 1000},
     {3.91, -299, -173, -92},
     {7.81, -207, -154, -86},
     {15.63, -50, -116, -75},
     {31.25, -70, -8, -53},
     {62.5, -112, -18, 27},
     {125, -126, -32, 18},
     {250, -154, -60, 3}},
    {{72, 250, 500, 1000},
     {3.91, -583, -490, -155},
     {7.81, -265, -251, -72},
     {15.63, -95, -101, -11},
     {31.25, -4, -7, 34},
     {62.5, -46, 52, 67},
     {125, -168, -40, 91},
     {250, -244, -84, 9}},
    {{30, 250, 500, 1000},
     {3.91, -1399, -1176, -372},
     {7.81, -636, -602, -173},
     {15.63, -172, -242, -26},
     {31.25, -50, 21, 82},
     {62.5, -46, 33, 159},
     {125, -69, 38, 176},
     {250, -101, 0, 134}},
    {{12, 250, 500, 1000},
     {3.91, -3498, -2940, -930},
     {7.81, -1590, -1506, -432},
     {15.63, -430, -606, -66},
     {31.25, -130, 53, 204},
     {62.5, -19, 163, 398},
     {125, -21, 161, 444},
     {250, -125, 125, 424}},};

// Here each extended cell lies below its normal counterpart, the opposite of table C: 27 becomes
// 23 and -299 becomes -342. A check that expects extended values to be the larger ones would fail
// on this table.
constexpr double s_table_e_ext[4][8][4] = {
    {{148, 250, 500, 1000},
     {3.91, -342, -216, -153},
     {7.81, -229, -176, -116},
     {15.63, -61, -127, -90},
     {31.25, -75, -13, -61},
     {62.5, -115, -21, 23},
     {125, -127, -33, 16},
     {250, -155, -61, 2}},
    {{72, 250, 500, 1000},
     {3.91, -672, -579, -279},
     {7.81, -309, -295, -134},
     {15.63, -117, -123, -42},
     {31.25, -15, -18, 18},
     {62.5, -52, 46, 59},
     {125, -171, -43, 87},
     {250, -245, -85, 7}},
    {{30, 250, 500, 1000},
     {3.91, -1613, -1389, -671},
     {7.81, -743, -709, -322},
     {15.63, -225, -296, -101},
     {31.25, -77, -6, 44},
     {62.5, -59, 20, 140},
     {125, -76, 31, 167},
     {250, -104, -3, 129}},
    {{12, 250, 500, 1000},
     {3.91, -4031, -3473, -1677},
     {7.81, -1857, -1773, -805},
     {15.63, -563, -739, -253},
     {31.25, -197, -14, 111},
     {62.5, -52, 130, 351},
     {125, -38, 144, 421},
     {250, -133, 117, 412}},
};

// One table as the lookup reads it: the cells, the shape and the direction of each axis.
struct ZEP_PLL_JITTER_TABLE {
  // Points at the first cell of one of the constexpr arrays above. It is not owned, and stays
  // valid because those arrays live as long as the program.
  const double* data;
  int planes;
  int rows;   // per plane, the key row included
  int cells;  // per row, the key cell included
  // The three direction flags must agree with the order of the keys in the data, because bracket()
  // stops at the first key beyond the value in the stated direction. With the flag wrong for the
  // columns 148, 114, 92, a current of 100 would stop at 148 and be extrapolated from the first
  // interval instead of using 114 and 92.
  bool planes_ascend;
  bool columns_ascend;
  bool rows_ascend;

  // Row-major index into the flat cells, with the key row and key cell counted. In table A,
  // cell(1, 2, 3) is element (1 * 8 + 2) * 8 + 3 = 83, which is 232.4 in plane M = 8. Indexes are
  // not checked, so callers must stay within the shape.
  double cell(int plane, int row, int column) const { return data[(plane * rows + row) * cells + column]; }
  double plane_key(int plane) const { return cell(plane, 0, 0); }
  // The key accessors and value() count from the first real key, so they add 1 to step over the
  // corner cell or the key row. A plane therefore has cells - 1 columns and rows - 1 rows, the
  // counts lookup() hands to bracket().
  double column_key(int plane, int column) const { return cell(plane, 0, 1 + column); }
  double row_key(int plane, int row) const { return cell(plane, 1 + row, 0); }
  // For table A, value(0, 0, 0) is 246.2, the cell for M = 4, R = 19 and Icp = 148.
  double value(int plane, int row, int column) const { return cell(plane, 1 + row, 1 + column); }
};

// Taking the array by reference keeps its dimensions in the type, so an array of another shape
// does not compile. The order of the keys is not covered by that: the flags are fixed here and
// hold for both versions of table A.
constexpr ZEP_PLL_JITTER_TABLE table_a(const double (&t)[8][8][8]) { return {&t[0][0][0], 8, 8, 8, true, false, false}; }
// Tables B to E share one shape and one set of directions, with Icp as the descending plane axis.
// In table A, Icp is the column axis instead.
constexpr ZEP_PLL_JITTER_TABLE table_bcde(const double (&t)[4][8][4]) {
  return {&t[0][0][0], 4, 8, 4, false, true, true};
}

struct ZEP_BRACKET {
  int lo;
  int hi;
};

// The keys around v: (i, i) at an exact key; else the interval that ends at the first key beyond
// v in the axis direction, the first interval before the first key and the last one past the
// last key (values outside the keys are extrapolated).
template <class KEY>
ZEP_BRACKET bracket(int n, bool ascending, double v, KEY key) {
  // Keys must be strictly ordered and n at least 2, or the fallback intervals would name an index
  // that does not exist. The smallest axis in use has three keys, the Fvco columns.
  for (int i = 0; i < n; ++i) {
    const double k = key(i);
    // The comparison is exact. An Fpfd of 15.625 does not match the key 15.63 and is interpolated
    // between 7.81 and 15.63, landing very near the latter. A match returns one index twice, which
    // later switches off the interpolation on this axis.
    if (k == v) return {i, i};
    // For the descending keys 148, 114, 92 and a value of 100, the first key below it is 92 at
    // index 2, giving (1, 2). A value of 200 already stops at index 0 and gets (0, 1), so that two
    // different keys are there to extrapolate from.
    if (ascending ? k > v : k < v) return i == 0 ? ZEP_BRACKET{0, 1} : ZEP_BRACKET{i - 1, i};
  }
  // Reached when the value lies past the last key, such as M = 1024 in table A, which gives (6,
  // 7). A value that is not a number also ends here, since each comparison with it is false; it
  // then carries through the arithmetic to to_kvs_delay().
  return {n - 2, n - 1};
}

// The value in picoseconds: plus 0.5, truncated toward zero, as a delay of the timing netlist.
// A value outside the 32-bit range (far extrapolation) or not a number is no delay.
int to_kvs_delay(double value) {
  // Adding 0.5 and then cutting toward zero rounds positive values to the nearest picosecond:
  // 102.1 gives 102 and 102.6 gives 103. Negative values move toward zero: -15 becomes -14.5 and
  // is answered as -14.
  const double rounded = value + 0.5;
  // The check must come before the cast, because converting a double that does not fit into
  // int32_t is undefined. Both limits are exclusive and lie one beyond the integer range, so
  // -2147483648.9, which truncates to the smallest int32_t, still passes. The negated form also
  // catches a value that is not a number, for which both comparisons are false.
  if (!(rounded > -2147483649.0 && rounded < 2147483648.0)) return BIG_TIME::ILLEGAL_KVS_DELAY;
  const int32_t ps = static_cast<int32_t>(rounded);
  return BIG_TIME(static_cast<int64_t>(ps), BIG_TIME::UNIT_PS).convert_to_kvs_delay();
}

// Brackets each axis, interpolates inside one or two planes with
// zep_prevan_bilinear_interpolate(), then goes linearly between the planes. Everything stays in
// double until to_kvs_delay(), so rounding happens once. For table B with Icp = 148, Fvco = 750
// and Fpfd = 100, the plane matches exactly, rows 62.5 and 125 and columns 500 and 1000 are used,
// and 102.1 becomes 102 ps.
int lookup(const ZEP_PLL_JITTER_TABLE& t, double plane_value, double column_value, double row_value) {
  // In a bracket, lo is the index nearer the start of the axis, not the smaller key. On the
  // descending Icp planes, a current of 50 gives lo = 1 (72) and hi = 2 (30).
  const ZEP_BRACKET p = bracket(t.planes, t.planes_ascend, plane_value, [&](int i) { return t.plane_key(i); });
  // Columns and rows are bracketed on the first plane's keys; each plane interpolates with its own.
  const ZEP_BRACKET c = bracket(t.cells - 1, t.columns_ascend, column_value, [&](int i) { return t.column_key(0, i); });
  const ZEP_BRACKET r = bracket(t.rows - 1, t.rows_ascend, row_value, [&](int i) { return t.row_key(0, i); });
  // The argument order matters: the four values run lo/lo, lo/hi, hi/lo, hi/hi as row/column,
  // while the keys are passed with hi before lo. Swapping a pair of keys without the matching
  // values would mirror the interpolation inside the interval.
  auto in_plane = [&](int plane) {
    return zep_prevan_bilinear_interpolate(t.value(plane, r.lo, c.lo), t.value(plane, r.lo, c.hi),
                                           t.value(plane, r.hi, c.lo), t.value(plane, r.hi, c.hi),
                                           t.row_key(plane, r.hi), t.row_key(plane, r.lo), t.column_key(plane, c.hi),
                                           t.column_key(plane, c.lo), column_value, row_value);
  };
  const double v_lo = in_plane(p.lo);
  const double key_lo = t.plane_key(p.lo);
  const double key_hi = t.plane_key(p.hi);
  // Equal keys mean an exact plane match. Returning here avoids a division by zero below and saves
  // the work for a second plane.
  if (key_lo == key_hi) return to_kvs_delay(v_lo);
  const double v_hi = in_plane(p.hi);
  // The weight is 1 at the lo plane and 0 at the hi plane. In table C with Icp = 50, Fvco = 250
  // and Fpfd = 3.91 it is (50 - 30) / (72 - 30) = 0.476, so 1562 and 3749 give about 2707.6,
  // answered as 2708 ps. Outside the keys the weight leaves the range 0 to 1 and the same line
  // extrapolates.
  return to_kvs_delay((plane_value - key_hi) / (key_lo - key_hi) * (v_lo - v_hi) + v_hi);
}

// The temperature grade whose family range a part is compared with.
constexpr int32_t ZEP_TEMPERATURE_GRADE = 2;

}  // namespace

// Walks from the facade through the component entry and its database entries to the chip entry,
// checking each pointer before the next step uses it. The table operations do not call this test;
// the choice between a normal and an _ext operation is left to their caller.
bool zep_prevan_is_extended_temperature_part(CMP_FACADE* facade) {
  ZEP_CHECK(facade != NULL, "facade != NULL");
  GNR_CMP_ENTRY* cap_inst = facade->get_cmp_entry();
  ZEP_CHECK(cap_inst != 0, "cap_inst != 0");
  GNR_DB_ENTRIES* db_entries = cap_inst->get_db_entries();
  ZEP_CHECK(db_entries != 0, "db_entries != 0");
  GNR_CHIP_DB_ENTRY* chip_entry = db_entries->get_chip_db_entry();
  ZEP_CHECK(chip_entry != 0, "chip_entry != 0");
  const int32_t part = chip_entry->get_part_enum();
  // Both bounds are exclusive, so the generic part is refused just like the invalid one. The check
  // precedes the family lookup, which takes the part number as its argument.
  ZEP_CHECK(DEV_PART_INVALID < part && part < DEV_PART_GENERIC, "Need a part to be selected first");
  const int32_t family = DEV_PART_MANAGER::get_family_of(part);
  // Either end of the range is enough to make a part extended, so the lower limit is only looked
  // at when the upper one is within the family's. With a family maximum of 100, for example, a
  // part rated 100 would go on to the second test and one rated 101 would answer true at once.
  if (chip_entry->get_max_junction_temperature() > DEV_FAMILY_MANAGER::get_max_temperature_of(family, ZEP_TEMPERATURE_GRADE)) {
    return true;
  }
  return chip_entry->get_min_junction_temperature() < DEV_FAMILY_MANAGER::get_min_temperature_of(family, ZEP_TEMPERATURE_GRADE);
}

// The corners are a at (r2, k2), b at (r2, k1), c at (r1, k2) and d at (r1, k1). The first step
// brings the two columns to y, giving p for k2 and q for k1; the second goes between them to x.
double zep_prevan_bilinear_interpolate(double a, double b, double c, double d, double r1, double r2, double k1,
                                       double k2, double x, double y) {
  // These starting values are the result when r1 equals r2. The row bracket has then collapsed,
  // lookup() passes the same cell for a and c and for b and d, and dividing by r2 - r1 must be
  // avoided.
  double p = a;
  double q = b;
  if (r1 != r2) {
    // With the table B example from lookup(), r1 = 125, r2 = 62.5 and y = 100 give t = 0.4. From a
    // = 77 and c = 56 follows p = 64.4, and from b = 159 and d = 127 follows q = 139.8.
    const double t = (y - r1) / (r2 - r1);
    p = t * (a - c) + c;
    q = t * (b - d) + d;
  }
  // A collapsed column bracket makes p and q the same value, so p is already the answer and the
  // division by zero below is skipped.
  if (k1 == k2) return p;
  // Continuing the example, x = 750 between k1 = 1000 and k2 = 500 gives u = 0.5 and a result of
  // 102.1. With x = 1200, u is -0.4 and the line runs on past the last column to about 170.
  const double u = (x - k1) / (k2 - k1);
  return u * (p - q) + q;
}

// M selects the plane, Icp the column and R the row. All three are doubles, so swapped arguments
// compile without complaint and yield a plausible but wrong delay. For M = 5, Icp = 30 and R = 19,
// the planes 4 and 8 give 0.75 * (246.3 - 86.7) + 86.7 = 206.4, answered as 206 ps.
int zep_prevan_pll_jitter_m_icp_r(double m, double icp, double r) { return lookup(table_a(s_table_a), m, icp, r); }
int zep_prevan_pll_jitter_m_icp_r_ext(double m, double icp, double r) {
  return lookup(table_a(s_table_a_ext), m, icp, r);
}
// The operations numbered 5 to 8 read tables B to E in that order. Icp comes first as the plane,
// then Fvco as the column and Fpfd as the row; both frequencies must be in MHz to match the keys.
int zep_prevan_pll_jitter_5(double icp, double fvco, double fpfd) { return lookup(table_bcde(s_table_b), icp, fvco, fpfd); }
int zep_prevan_pll_jitter_5_ext(double icp, double fvco, double fpfd) {
  return lookup(table_bcde(s_table_b_ext), icp, fvco, fpfd);
}
int zep_prevan_pll_jitter_6(double icp, double fvco, double fpfd) { return lookup(table_bcde(s_table_c), icp, fvco, fpfd); }
int zep_prevan_pll_jitter_6_ext(double icp, double fvco, double fpfd) {
  return lookup(table_bcde(s_table_c_ext), icp, fvco, fpfd);
}
// Zero is a real answer here: Icp = 148, Fvco = 250 and Fpfd = 62.5 hit a cell of 0. Callers must
// compare with the illegal delay value rather than with zero to detect a missing result.
int zep_prevan_pll_jitter_7(double icp, double fvco, double fpfd) { return lookup(table_bcde(s_table_d), icp, fvco, fpfd); }
// For Icp of 30 and above this answers the same as the normal operation, because only the planes
// 148, 72 and 30 are read and their cells and keys are identical in both arrays.
int zep_prevan_pll_jitter_7_ext(double icp, double fvco, double fpfd) {
  return lookup(table_bcde(s_table_d_ext), icp, fvco, fpfd);
}
int zep_prevan_pll_jitter_8(double icp, double fvco, double fpfd) { return lookup(table_bcde(s_table_e), icp, fvco, fpfd); }
// At Icp = 72, Fvco = 1000 and Fpfd = 125, the extended cell is 87 where the normal operation
// reads 91.
int zep_prevan_pll_jitter_8_ext(double icp, double fvco, double fpfd) {
  return lookup(table_bcde(s_table_e_ext), icp, fvco, fpfd);
}
