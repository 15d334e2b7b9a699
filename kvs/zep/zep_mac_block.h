// The DSP block of the generation-five families, one pass skeleton over each family's tables:
// input registers chosen by the clock parameters of the data inputs, output registers by the
// output clock, clock-enable registers, the chain-out outputs fed from the result registers and
// the three internal registers of the systolic mode. A family gives its data-input table, its
// outputs, its wording and the companion operations the skeleton asks through the visitor.
#pragma once

#include <cstddef>
#include <cstdint>

#include "zep_recursive_visitor.h"

// One data input of the block, in the fixed order of every pass.
struct ZEP_MAC_INPUT {
  int32_t type;
  const char* clock_name;  // the clock parameter's name in messages (null: never registered)
  unsigned clock_id;       // the clock parameter
  int32_t register_output;  // the observable output of its input register
  int32_t buried;           // the buried type of its input register
  // The systolic register (0, 1, 2: the ones behind 253, 254, 255; -1: none) the input feeds in
  // the systolic mode when it is registered, and when it is not.
  int8_t systolic_registered;
  int8_t systolic_plain;
  // The systolic register whose buried type stands for the input on the outputs in that mode: the
  // first input of the group met for an output uses it, the later ones none (2: always 255;
  // -1: the input's own buried type).
  int8_t systolic_group;
};

// The companion operations of a family, called through the visitor.
struct ZEP_MAC_OPERATIONS {
  void (ZEP_RECURSIVE_VISITOR::*input_clock)(ZEP_MAC_CLOCK_MAP&, GNR_ATOM_NODE*, int32_t);
  void (ZEP_RECURSIVE_VISITOR::*output_clock)(ZEP_MAC_CLOCK_MAP&, GNR_ATOM_NODE*, int32_t);
  bool (ZEP_RECURSIVE_VISITOR::*is_valid_port)(DB_OUTPUT_PORT_TYPE, DB_INPUT_PORT_TYPE, int32_t);
  DB_OUTPUT_PORT_TYPE (ZEP_RECURSIVE_VISITOR::*register_output_port)(DB_INPUT_PORT_TYPE);
  DB_BURIED_PORT_TYPE (ZEP_RECURSIVE_VISITOR::*buried_port)(DB_INPUT_PORT_TYPE);
  bool (ZEP_RECURSIVE_VISITOR::*test_operation_mode)(int32_t, int32_t);
};

struct ZEP_MAC_TABLES {
  const char* block_name;  // "Torvex V", "Quendo V": the wording of the block's messages
  const ZEP_MAC_INPUT* inputs;
  size_t input_count;
  size_t clock_parameters;  // the leading rows whose clock parameter is read, in row order
  const int32_t* outputs;
  size_t output_count;
  ZEP_MAC_OPERATIONS operations;
  bool check_visited_output;  // the visited term must be one of the outputs before anything is read
  bool cell_delay_by_index;   // an output register's clock-to-output delay is that of its index
};

// The builder's body: entry checks, the should-build check with the visited term, the passes,
// and the strict hand-over.
void zep_build_mac_block(ZEP_RECURSIVE_VISITOR& visitor, GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                         RBQ_EDGE* original_visitor_wex_edge, const ZEP_MAC_TABLES& tables, bool enable_registers);

// The row of a data input, or null.
const ZEP_MAC_INPUT* zep_mac_input(const ZEP_MAC_TABLES& tables, int32_t type);

// Reads the clock parameters in row order (a missing one is "Failed to get <name> of <block> MAC
// atom") and files each value under every input of the table that has that parameter.
void zep_read_mac_input_clocks(ZEP_MAC_CLOCK_MAP& clock_map, GNR_ATOM_NODE* atom, const ZEP_MAC_TABLES& tables);

// Reads the output clock and files it under the two result outputs 363 and 364.
void zep_read_mac_output_clock(ZEP_MAC_CLOCK_MAP& clock_map, GNR_ATOM_NODE* atom, const ZEP_MAC_TABLES& tables);
