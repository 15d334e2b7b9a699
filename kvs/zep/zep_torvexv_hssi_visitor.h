// The transceiver block creators of the TorvexV family (zep_torvexv_hssi_visitor.cpp): their port
// maps as data, and the creator frame that the QuendoV creators share. A map is a list of port
// ranges; the ports first..last of a row map in order onto target..target + (last - first), each
// with the row's buried type, clock port and flags. A port that no row holds maps to the none
// values (9662, 10382, 287, no clock port, false).
#pragma once

#include <cstdint>
#include <span>

#include "zep_kdq_visitor_hssi.h"
#include "zep_recursive_visitor.h"

// The none values of the port maps.
inline constexpr int32_t ZEP_HSSI_NO_INPUT = DB_MAX_INPUT_PORT_TYPE;    // 9662
inline constexpr int32_t ZEP_HSSI_NO_OUTPUT = DB_MAX_OUTPUT_PORT_TYPE;  // 10382
inline constexpr int32_t ZEP_HSSI_NO_BURIED = DB_MAX_BURIED_PORT_TYPE;  // 287

// The fixed micro delays (ps) of the generic build's registers: clock-to-output, setup, hold,
// clock high, clock low, then the minimum period.
inline constexpr int32_t ZEP_HSSI_REG_TCO = 200;
inline constexpr int32_t ZEP_HSSI_REG_TSU = 100;
inline constexpr int32_t ZEP_HSSI_REG_TH = 100;
inline constexpr int32_t ZEP_HSSI_REG_TCLKH = 800;
inline constexpr int32_t ZEP_HSSI_REG_TCLKL = 800;
inline constexpr int32_t ZEP_HSSI_REG_TMIN_PERIOD = 2000;
// The delay values of an asynchronous port's two auto-constraint records (kinds 3 and 4), in ps.
inline constexpr int32_t ZEP_HSSI_ASYNC_KIND3_VALUE = 20000;
inline constexpr int32_t ZEP_HSSI_ASYNC_KIND4_VALUE = -10000;

// One row of a port map.
struct ZEP_HSSI_PORT_RANGE {
  int32_t first;
  int32_t last;
  int32_t target;                      // what `first` maps to (a none value: every port of the row)
  int32_t buried = ZEP_HSSI_NO_BURIED;  // register or asynchronous buried type
  int32_t clock = ZEP_HSSI_NO_INPUT;    // clock input port
  bool is_clock = false;
  bool generated = false;              // the output carries a generated clock
};
using ZEP_HSSI_PORT_MAP = std::span<const ZEP_HSSI_PORT_RANGE>;

// The row of the map that holds `port`, and the port's target; null (target untouched) if none.
const ZEP_HSSI_PORT_RANGE* zep_hssi_find_port(ZEP_HSSI_PORT_MAP map, int32_t port, int32_t& target);
// How many ports a map holds.
int32_t zep_hssi_port_count(ZEP_HSSI_PORT_MAP map);
// An interface map's answer for a port: an output's corresponding input, asynchronous buried
// type and is-clock flag; an input's asynchronous buried type and observable output.
void zep_hssi_interface_output_port(ZEP_HSSI_PORT_MAP map, DB_OUTPUT_PORT_TYPE output_port,
                                    DB_INPUT_PORT_TYPE& input_port, DB_BURIED_PORT_TYPE& async_buried_type,
                                    bool& is_clock);
void zep_hssi_interface_input_port(ZEP_HSSI_PORT_MAP map, DB_INPUT_PORT_TYPE input_port,
                                   DB_BURIED_PORT_TYPE& async_buried_type, DB_OUTPUT_PORT_TYPE& observable_port);

// The maps' data, for the creators and their tests.
ZEP_HSSI_PORT_MAP zep_torvexv_hssi_tx_pcs_pld_if_output_map();
ZEP_HSSI_PORT_MAP zep_torvexv_hssi_tx_pcs_pld_if_input_map();
ZEP_HSSI_PORT_MAP zep_torvexv_hssi_rx_pcs_pld_if_output_map();
ZEP_HSSI_PORT_MAP zep_torvexv_hssi_rx_pcs_pld_if_input_map();
// The common interface's map without output 7702, which follows testbus_sel.
ZEP_HSSI_PORT_MAP zep_torvexv_hssi_com_pcs_pld_if_map();
ZEP_HSSI_PORT_MAP zep_torvexv_hssi_tx_pcs8g_output_map();
ZEP_HSSI_PORT_MAP zep_torvexv_hssi_tx_pcs8g_input_map();
ZEP_HSSI_PORT_MAP zep_torvexv_hssi_rx_pcs8g_output_map();
ZEP_HSSI_PORT_MAP zep_torvexv_hssi_rx_pcs8g_input_map();

// The frame of the generation-five transceiver creators (TorvexV and QuendoV) on the block body:
// the entry checks, the build between the port-list dump and the timing-graph record (where
// `dumps`), the hand-over of the waiting edge, which is removed with a warning when the visited
// term got no node, and the values of the asynchronous records (kinds 3 and 4).
class ZEP_HSSI_CREATOR_FRAME : public ZEP_HSSI_BLOCK {
 public:
  ZEP_HSSI_CREATOR_FRAME(ZEP_RECURSIVE_VISITOR& v, GNR_ATOM_NODE* a, GNR_ATOM_OTERM* o, RBQ_EDGE* e, bool dumps);

 protected:
  void check_entry() override;
  void build_block() override;
  // What the block builds after its parameters: its terms.
  virtual void build_body();
  void hand_over() override;
  int32_t async_record_value(size_t k) const override;

 private:
  GNR_ATOM_OTERM* m_oterm;
  RBQ_EDGE* m_edge;
  bool m_dumps;
};
