// Helpers of the QuendoV block suites: a design of family 8 in text on the QuendoV
// catalogue (examples/quendov_catalogue.fx), run through a class table whose family-8 class
// routes the DSP, DLL phase block and read-FIFO select atom types to their shared builders. The
// catalogue follows the Kaldo catalogue's rule: an arc's maximum is 10000 + its number and its
// minimum the number (kaldo_arc), a register's timing value 30000 + 100 * buried type + id.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "kaldo_test_support.h"
#include "zep_family_factory.h"

class TEST_QUENDOV_BLOCKS_VISITOR : public ZEP_RECURSIVE_VISITOR {
 public:
  using ZEP_RECURSIVE_VISITOR::ZEP_RECURSIVE_VISITOR;
  void visit_quendov_mac(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* oterm, RBQ_EDGE* edge) override {
    build_quendov_mac(atom, oterm, edge);
  }
  void visit_quendov_dll_phase_block(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* oterm, RBQ_EDGE* edge) override {
    build_quendov_dll(atom, oterm, edge);
  }
  void visit_quendov_read_fifo(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* oterm, RBQ_EDGE* edge) override {
    build_quendov_read_fifo_read_clk_select(atom, oterm, edge);
  }
};

inline const ZEP_FAMILY_CLASS* quendov_block_classes() {
  static ZEP_FAMILY_CLASS s_classes[ZEP_FAMILY_CLASS_COUNT];
  for (int i = 0; i < ZEP_FAMILY_CLASS_COUNT; ++i) s_classes[i] = zep_family_classes[i];
  s_classes[zep_family_class_of(8)].make = zep_make_visitor<TEST_QUENDOV_BLOCKS_VISITOR>;
  return s_classes;
}

struct QUENDOV_HOST : KALDO_HOST {
  explicit QUENDOV_HOST(const std::string& text) : KALDO_HOST(text) { use_classes(quendov_block_classes()); }

  // A visitor of the test class for a direct call of its operations; answers the text of the
  // internal error the call reports.
  std::string with_visitor(const std::function<void(ZEP_RECURSIVE_VISITOR&)>& fn) {
    ZEP_RECURSIVE_VISITOR* visitor = zep_make_visitor<TEST_QUENDOV_BLOCKS_VISITOR>(&args());
    const std::string error = zep_internal_error_of([&] { fn(*visitor); });
    zep_delete_visitor(visitor);
    return error;
  }
};

// The catalogue and the header lines of a QuendoV design in text.
inline std::string quendov_design(const std::string& atoms, const std::string& header = "") {
  return "include quendov_catalogue.fx\nfamily 8\nnew_vke 1\ndevice int 50 17\ndevice location 17\n" + header +
         atoms;
}

// A pin atom (type 221) that reads `source` ("<atom>.<type>.<index>"): an end of the walk.
inline std::string quendov_pin(uint32_t id, const std::string& source) {
  return "atom " + std::to_string(id) + " 221 top|pin" + std::to_string(id) + "\n  bit 5\n  in 117 0 <- " + source +
         "\n  out 116 0\n";
}

struct QUENDOV_TERM {
  int type, index;
};

// The DSP block's clock parameters, output clock, mode and the other parameters it reads.
inline const std::vector<int> QUENDOV_MAC_ENUMS = {149, 160, 155, 153, 166, 190, 154, 148, 162, 151, 161, 158, 167, 131};

// A DSP atom (id 2) with the parameters, its inputs driven by pin 1, its outputs each read by a
// pin (ids from 10) unless listed as unread.
inline std::string mac(const std::map<int, int>& parameters, const std::vector<QUENDOV_TERM>& inputs,
                       const std::vector<QUENDOV_TERM>& read, const std::vector<QUENDOV_TERM>& unread = {}, int drop = -1) {
  std::string s = "atom 1 221 top|src\n  out 116 0\natom 2 379 top|mac\n" + mac_parameters(QUENDOV_MAC_ENUMS, parameters, drop);
  for (const QUENDOV_TERM& t : inputs) s += "  in " + std::to_string(t.type) + " " + std::to_string(t.index) + " <- 1.116.0\n";
  for (const QUENDOV_TERM& t : read) s += "  out " + std::to_string(t.type) + " " + std::to_string(t.index) + "\n";
  for (const QUENDOV_TERM& t : unread) s += "  out " + std::to_string(t.type) + " " + std::to_string(t.index) + "\n";
  uint32_t id = 10;
  for (const QUENDOV_TERM& t : read) s += quendov_pin(id++, "2." + std::to_string(t.type) + "." + std::to_string(t.index));
  return s;
}

// Pin 1 drives the DLL (atom 3, a default-model atom), whose output feeds the delay block
// (atom 4) on input 269 unless the DLL is not linked; the delay block's output is the DLL phase
// block's (atom 5) input 3079, pin 1 its DQS input 556; pin 10 reads the phase block. `dll` and
// `block` add parameter lines.
inline std::string dll_design(const std::string& dll, const std::string& block, bool dll_linked = true) {
  return quendov_design(
      "atomtype 394 in 7 out 13\n  dep 7 13 1\natomtype 392 in 269 out 13\n  dep 269 13 1\n"
      "atom 1 221 top|src\n  out 116 0\n"
      "atom 3 394 top|dll\n  in 7 0 <- 1.116.0\n  out 13 0\n" + dll +
      "atom 4 392 top|offset\n  in 269 0" + std::string(dll_linked ? " <- 3.13.0" : "") + "\n  out 13 0\n" +
      "atom 5 388 top|phase\n  in 3079 0 <- 4.13.0\n  in 556 0 <- 1.116.0\n  out 384 0\n" + block +
      quendov_pin(10, "5.384.0"));
}

// Four sources (atoms 1 to 4, pins) drive the read-FIFO select's clock inputs 3079/0..3 (atom 6);
// the select drives the IR FIFO block (atom 7, first) when `fifo` is given, and pin 10.
// `sources` gives each source's lines (its physical clock source); an empty `in` line list leaves
// that clock input unconnected.
inline std::string fifo_design(const std::vector<std::string>& sources, const std::string& fifo,
                        const std::vector<bool>& connected = {true, true, true, true}) {
  std::string s = "atomtype 553 in 7 out 13\ndynenum WUH_BITVEC_DATA_ENUM::A_RB_FIFO_MODE\n";
  for (size_t k = 0; k < sources.size(); ++k) {
    s += "atom " + std::to_string(k + 1) + " 221 top|src" + std::to_string(k + 1) + "\n  out 116 0\n" + sources[k];
  }
  s += "atom 6 391 top|select\n";
  for (size_t k = 0; k < sources.size(); ++k) {
    s += "  in 3079 " + std::to_string(k) + (connected[k] ? " <- " + std::to_string(k + 1) + ".116.0" : "") + "\n";
  }
  s += "  out 384 0\n";
  if (!fifo.empty()) s += "atom 7 553 top|fifo\n  in 7 0 <- 6.384.0\n  out 13 0\n" + fifo;
  return quendov_design(s + quendov_pin(10, "6.384.0"));
}

inline std::string clock_source(int kind) {
  return "  fact physical_clock_source 1\n  p enum 134 " + std::to_string(kind) + "\n";
}

// The timing manager's arc of a model-built atom: 100 ps minimum, 200 ps maximum.
inline const std::string k_quendov_arc = " u 0 f 1e-10 1e-10 1e-10 1e-10 2e-10 2e-10 2e-10 2e-10\n";

// Model-built atoms on a netlist of family `netlist`, on rows of their own (the model gives their
// delays): a DQS delay chain (atom 20), a clock control (21) and a LUT RAM (22) whose port A follows DB_CLOCK1 and port B DB_CLOCK0, with an arc into
// each output but the chain's 260; their outputs are read by pins from 30 in the order given.
inline std::string postprocess_design(int32_t netlist, const std::vector<std::string>& read, const std::string& more = "") {
  std::string s = "atomtype 390 in 556 out 260 524\n  dep 556 260 1\n  dep 556 524 1\n"
                  "atomtype 380 in 3259 out 22\natomtype 378 in 33 34 out 41 42\n"
                  "atom 1 221 top|src\n  out 116 0\n"
                  "atom 20 390 top|dqs\n  in 556 0 <- 1.116.0\n  out 260 0\n  out 524 0\n"
                  "atom 21 380 top|clkctrl\n  in 3259 0 <- 1.116.0\n  out 22 0\n  p enum 42 0\n"
                  "atom 22 378 top|lutram\n  in 33 0 <- 1.116.0\n  in 34 0 <- 1.116.0\n  out 41 0\n  out 42 0\n"
                  "  p enum 3477 1\n  p enum 3496 0\n"
                  "tm bcm 20 21 22\n"
                  "tm arc 20 in.556.0 out.524.0" + k_quendov_arc + "tm arc 21 in.3259.0 out.22.0" + k_quendov_arc +
                  "tm arc 22 in.33.0 out.41.0" + k_quendov_arc + "tm arc 22 in.34.0 out.42.0" + k_quendov_arc +
                  "tm jitter 21 out 22 0 q 3 10 30 50 40\n"
                  "tm jitter 22 in 33 0 q 3 11 31 51 41\ntm jitter 22 in 34 0 q 3 12 32 52 42\n";
  uint32_t pin = 30;
  for (const std::string& r : read) s += quendov_pin(pin++, r);
  return "include torvexv_catalogue.fx\nfamily 8 netlist " + std::to_string(netlist) +
         "\nnew_vke 1\ndevice int 50 17\ndevice location 17\n" + more + s;
}

