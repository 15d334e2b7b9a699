// The OSK family's jitter records: default records on clock-control and input-pin nodes, and the
// analytic jitter of a PLL, looked up in the PLL jitter tables from the PLL's loop parameters.
#include "zep_osk_visitor.h"

#include <cstdint>

#include "db_cut/db_cut.h"
#include "db_gnr_atom/gnr_atom.h"
#include "db_gnr_atom_osk/gnr_atom_osk.h"
#include "kvs_rbq/rbq_managers.h"
#include "kvs_rbq/rbq_netlist.h"
#include "zep_check.h"
#include "zep_prevan_jitter_tables.h"
#include "zep_recursive_visitor.h"

namespace {

// Jitter record names and types.
constexpr int32_t ZEP_JITTER_IO = 1;
constexpr int32_t ZEP_JITTER_PLL_A = 3;
constexpr int32_t ZEP_JITTER_PLL_B = 5;
constexpr int32_t ZEP_JITTER_PLL_C = 6;
constexpr int32_t ZEP_JITTER_PLL_D = 7;
constexpr int32_t ZEP_JITTER_PLL_E = 8;
constexpr int32_t ZEP_JITTER_CLOCK_CONTROL = 12;
constexpr int32_t ZEP_JITTER_TYPE_DEFAULT = 0;
constexpr int32_t ZEP_JITTER_TYPE_PLL_A = 1;
constexpr int32_t ZEP_JITTER_TYPE_PLL = 2;
constexpr int32_t ZEP_JITTER_TYPE_IO_3 = 3;

constexpr int32_t ZEP_ILLEGAL_PERIOD = static_cast<int32_t>(0x80000001u);

// A node has no jitter yet when its range of records in the jitter manager is empty.
bool has_no_jitter(const RBQ_JITTER_INFO_MANAGER* jitter, const RBQ_NODE* node) {
  return jitter->get_lower_bound_jitter_for_node(node) == jitter->get_upper_bound_jitter_for_node(node);
}

// The PLL's loop quantities the tables are keyed by.
struct ZEP_PLL_LOOP {
  double m;
  double icp;
  double r;
  double fvco;
  double fpfd;
};

// A frequency in MHz from a period in ps.
double mhz(int32_t period_ps) { return 1e12 / period_ps / 1e6; }

// The loop quantities, or false when a nominal period is missing or not positive (no frequency
// to look up: the PLL gets no analytic jitter).
bool pll_loop(GNR_ATOM_OSK_PLL* pll, ZEP_PLL_LOOP& loop) {
  ZEP_CHECK(pll != 0, "pll != 0");
  const GNR_ATOM_PLL_INTERNAL_PARAMETERS params = pll->get_real_internal_parameters();
  const bool post_scale = CUT_PLL_UTIL::is_vco_post_scale_supported(pll);
  int64_t m = params.get_m();
  if (post_scale) m *= params.get_vco_post_scale();
  const int32_t vco_period = CUT_PLL_UTIL::get_nominal_vco_period(pll, ZEP_ILLEGAL_PERIOD);
  const int32_t pfd_period = CUT_PLL_UTIL::get_nominal_pfd_period(pll, ZEP_ILLEGAL_PERIOD);
  if (vco_period <= 0 || pfd_period <= 0) return false;
  loop.m = static_cast<double>(m);
  loop.icp = params.get_charge_pump_current();
  loop.r = params.get_loop_filter_r() / 1000.0;
  loop.fvco = mhz(vco_period);
  if (post_scale) loop.fvco *= params.get_vco_post_scale();
  loop.fpfd = mhz(pfd_period);
  return true;
}

// The five records, each table in the version the part's temperature range asks for (asked
// again before each table).
void insert_pll_jitter(CMP_FACADE* facade, RBQ_JITTER_INFO_MANAGER* jitter, const RBQ_NODE* node,
                       const ZEP_PLL_LOOP& loop) {
  typedef int (*TABLE)(double, double, double);
  struct ROW {
    TABLE normal;
    TABLE extended;
    int32_t name;
  };
  static const ROW s_rows[4] = {{zep_prevan_pll_jitter_5, zep_prevan_pll_jitter_5_ext, ZEP_JITTER_PLL_B},
                                {zep_prevan_pll_jitter_6, zep_prevan_pll_jitter_6_ext, ZEP_JITTER_PLL_C},
                                {zep_prevan_pll_jitter_7, zep_prevan_pll_jitter_7_ext, ZEP_JITTER_PLL_D},
                                {zep_prevan_pll_jitter_8, zep_prevan_pll_jitter_8_ext, ZEP_JITTER_PLL_E}};
  const int a = zep_prevan_is_extended_temperature_part(facade)
                    ? zep_prevan_pll_jitter_m_icp_r_ext(loop.m, loop.icp, loop.r)
                    : zep_prevan_pll_jitter_m_icp_r(loop.m, loop.icp, loop.r);
  jitter->insert_jitter_for_node(node, RBQ_JITTER_INFO(ZEP_JITTER_PLL_A, ZEP_JITTER_TYPE_PLL_A, a, -a));
  for (const ROW& row : s_rows) {
    const TABLE table = zep_prevan_is_extended_temperature_part(facade) ? row.extended : row.normal;
    const int j = table(loop.icp, loop.fvco, loop.fpfd);
    jitter->insert_jitter_for_node(node, RBQ_JITTER_INFO(row.name, ZEP_JITTER_TYPE_PLL, j, j));
  }
}

}  // namespace

void add_osk_clock_control_jitter(RBQ_NETLIST* netlist, GNR_ATOM_OTERM* clock_out) {
  RBQ_NODE* node = netlist->get_rbq_node_from_oterm(clock_out);
  RBQ_JITTER_INFO_MANAGER* jitter = netlist->get_jitter_info_manager();
  if (node && has_no_jitter(jitter, node)) {
    jitter->insert_jitter_for_node(node, RBQ_JITTER_INFO(ZEP_JITTER_CLOCK_CONTROL, ZEP_JITTER_TYPE_DEFAULT, 0, 0));
  }
}

void add_osk_io_jitter(RBQ_NETLIST* netlist, RBQ_NODE* node) {
  RBQ_JITTER_INFO_MANAGER* jitter = netlist->get_jitter_info_manager();
  if (!node || !has_no_jitter(jitter, node)) return;
  jitter->insert_jitter_for_node(node, RBQ_JITTER_INFO(ZEP_JITTER_IO, ZEP_JITTER_TYPE_DEFAULT, 0, 0));
  jitter->insert_jitter_for_node(node, RBQ_JITTER_INFO(ZEP_JITTER_IO, ZEP_JITTER_TYPE_IO_3, 0, 0));
}

void add_osk_pll_jitter(CMP_FACADE* facade, RBQ_NETLIST* netlist, GNR_ATOM_OSK_PLL* pll, GNR_ATOM_OTERM* clock_out) {
  const RBQ_NODE* node = netlist->get_rbq_node_from_oterm(clock_out);
  if (!node) return;
  RBQ_JITTER_INFO_MANAGER* jitter = netlist->get_jitter_info_manager();
  // A register keeps these edges in its second group.
  const RBQ_FANIN_EDGE_GROUP& fanin = node->is_reg_or_latch() ? *node->get_synch_edges() : node->get_fanin_edges();
  for (RBQ_EDGE_ITER it = fanin.begin(); it != fanin.end(); ++it) {
    const RBQ_EDGE* edge = netlist->get_edge_by_id(*it);
    const uint32_t src_id = edge ? edge->get_src_node_id() : RBQ_NO_ID;
    if (src_id == RBQ_NO_ID || src_id >= netlist->node_table_size()) continue;
    const RBQ_NODE* src = netlist->get_node_by_id(src_id);
    if (!src || !has_no_jitter(jitter, src)) continue;
    ZEP_PLL_LOOP loop;
    if (!pll_loop(pll, loop)) {
      zep_debug("Warning: PLL %d has no nominal VCO or PFD period: no PLL jitter added",
                static_cast<int>(pll->get_id()));
      return;
    }
    insert_pll_jitter(facade, jitter, src, loop);
  }
}
