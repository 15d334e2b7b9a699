// Shared block handlers written with the KDQ family: the KDQ PLL, the Kaldo PLL's steps with
// the KDQ policy (the device timing model taken once for the VCO jitter and every compensation
// query, the VCO jitter from the model's parameters, no scan-register clear, switches of its own,
// internal errors named after this file).
#include <source_location>

#include "zep_kaldo_visitor.h"

namespace {

class ZEP_KDQ_PLL_POLICY : public ZEP_KALDO_PLL_POLICY {
 public:
  using ZEP_KALDO_PLL_POLICY::ZEP_KALDO_PLL_POLICY;
  TIMING_MODEL_USE timing_model_use() const override { return MODEL_ONCE; }
  bool scan_register_has_clear() const override { return false; }
};

// The device database's delays, with the internal errors of the steps named after this file.
class ZEP_KDQ_DEVICE_DELAYS : public ZEP_KALDO_DEVICE_DELAYS {
 public:
  using ZEP_KALDO_DEVICE_DELAYS::ZEP_KALDO_DEVICE_DELAYS;
  const char* report_file(const char*) override { return std::source_location::current().file_name(); }
};

}  // namespace

void ZEP_RECURSIVE_VISITOR::build_kdq_pll(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                                          RBQ_EDGE* original_visitor_wex_edge) {
  static ZEP_PLL_SWITCHES s_switches;
  ZEP_KDQ_PLL_POLICY policy(s_switches);
  ZEP_KDQ_DEVICE_DELAYS delays(*this);
  zep_run_kaldo_pll(ZEP_KALDO_FRAME(*this, gnr_node, original_oterm, original_visitor_wex_edge), policy, delays);
}
