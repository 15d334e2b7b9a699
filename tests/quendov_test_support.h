// Helpers of the QuendoV block suites: a design of family 8 in text on the QuendoV block
// catalogue (examples/quendov_dsp_catalogue.fx), run through a class table whose family-8 class
// routes the DSP, DLL phase block and read-FIFO select atom types to their shared builders. The
// catalogue follows the Kaldo catalogue's rule: an arc's maximum is 10000 + its number and its
// minimum the number (kaldo_arc), a register's timing value 30000 + 100 * buried type + id.
#pragma once

#include <functional>
#include <string>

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
  return "include quendov_dsp_catalogue.fx\nfamily 8\nnew_vke 1\ndevice int 50 17\ndevice location 17\n" + header +
         atoms;
}

// A pin atom (type 221) that reads `source` ("<atom>.<type>.<index>"): an end of the walk.
inline std::string quendov_pin(uint32_t id, const std::string& source) {
  return "atom " + std::to_string(id) + " 221 top|pin" + std::to_string(id) + "\n  bit 5\n  in 117 0 <- " + source +
         "\n  out 116 0\n";
}
