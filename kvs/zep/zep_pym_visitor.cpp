// Shared block handlers of the PYM family's DSP atom types: the Kaldo multiplier and output
// stage, whose internal errors name this file.
#include <source_location>

#include "zep_kaldo_visitor.h"

namespace {

// The device database's delays, with the internal errors of the steps named after this file.
class ZEP_PYM_DEVICE_DELAYS : public ZEP_KALDO_DEVICE_DELAYS {
 public:
  using ZEP_KALDO_DEVICE_DELAYS::ZEP_KALDO_DEVICE_DELAYS;
  const char* report_file(const char*) override { return std::source_location::current().file_name(); }
};

}  // namespace

void ZEP_RECURSIVE_VISITOR::build_pym_mac_mult(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                                               RBQ_EDGE* original_visitor_wex_edge) {
  ZEP_PYM_DEVICE_DELAYS delays(*this);
  zep_run_mac_mult(ZEP_KALDO_FRAME(*this, gnr_node, original_oterm, original_visitor_wex_edge), delays);
}

void ZEP_RECURSIVE_VISITOR::build_pym_mac_out(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                                              RBQ_EDGE* original_visitor_wex_edge) {
  ZEP_PYM_DEVICE_DELAYS delays(*this);
  zep_run_mac_out(ZEP_KALDO_FRAME(*this, gnr_node, original_oterm, original_visitor_wex_edge), delays);
}
