// QuendoV PLLs: the single-node PLL (the TorvexV body with the output period always from the
// atom's parameter), the fractional PLL's outputs and the DPA output (the shared bodies; the older
// DPA code's text is written by the builder, so that both codes write it), the LVDS outputs,
// whose delay depends on whether the PLL sits in a corner of the die, and the output counters'
// jitter by their position in the PLL.
#include <cstdint>

#include "db_cut/cut_ffpll_info.h"
#include "db_gnr_atom/gnr_atom.h"
#include "kvs_rbq/rbq_managers.h"
#include "kvs_rbq/rbq_netlist.h"
#include "vke_dbdl/dbdl_die_info.h"
#include "vke_dev/vke_dev.h"
#include "vke_kwol/vke_kwol.h"
#include "zep_check.h"
#include "zep_quendov_visitor.h"
#include "zep_torvexv_visitor.h"

namespace {

DB_INPUT_PORT_TYPE in(int32_t t) { return static_cast<DB_INPUT_PORT_TYPE>(t); }
DB_OUTPUT_PORT_TYPE out(int32_t t) { return static_cast<DB_OUTPUT_PORT_TYPE>(t); }

constexpr int32_t ZEP_LVDS_OUT_CLOCK = 3309;    // input of the LVDS output
constexpr int32_t ZEP_LVDS_OUT_CENTRE = 4356;   // its outputs; their delay is the arc toward
constexpr int32_t ZEP_LVDS_OUT_CORNER = 4376;   // 4376 for a PLL in a corner, else 4356
constexpr int32_t ZEP_CCNT_DIVCLK = 4424;       // the output counter's divided clock
constexpr uint32_t ZEP_JITTER_FAMILY = 17;      // the family value the counter jitter serves

// The counter jitter by counter index: indexes below `below` take (name, high, low); the type is 0.
struct ZEP_CCNT_JITTER_ROW {
  uint16_t below;
  int32_t name;
  int32_t high;
  int32_t low;
};
constexpr ZEP_CCNT_JITTER_ROW s_ccnt_jitter[] = {{4, 9, 70, -70}, {14, 10, 100, -100}, {18, 11, 20, -20}};

// Whether a PLL at (x, y) of a W x H grid sits in a corner: in the outer quarter of both axes
// (signed divisions truncating toward zero).
bool in_die_corner(int32_t x, int32_t y, int32_t width, int32_t height) {
  const bool y_edge = y < height / 4 || y > (3 * height) / 4;
  const bool x_edge = x < width / 4 || x > (3 * width) / 4;
  return y_edge && x_edge;
}

}  // namespace

bool zep_get_atom_place_coordinates(const GNR_ATOM_NODE* atom, int32_t* x, int32_t* y, int32_t* z, int32_t* width,
                                    int32_t* height) {
  const uint32_t location_index = atom->get_location_index();
  auto no_place = [&] {
    *x = *y = *z = -1;
    if (width) *width = -1;
    if (height) *height = -1;
    return false;
  };
  if (location_index == DEV_ILLEGAL_GLOBAL_ID) return no_place();
  DEV_DEVICE* device = KWOL_UTILITY::get_current_device();
  const DEV_BASIC_INFO* dev_basic_info = device ? device->get_basic_info() : nullptr;
  ZEP_CHECK(dev_basic_info != 0, "dev_basic_info != 0");
  DEV_DIE_INFO* dev_die_info = device->get_die_info();
  ZEP_CHECK(dev_die_info != 0, "dev_die_info != 0");
  if (!dev_die_info->is_data_loaded(DEV_DIE_INFO_TYPE_PLACE)) dev_die_info->load_data(DEV_DIE_INFO_TYPE_PLACE);
  // An index the placement data has no location for is no place either.
  const DEV_LOCATION* location = dev_die_info->get_location(location_index);
  if (location == nullptr) return no_place();
  *x = location->get_component(DEV_LOCATION_X_QUAD);
  *y = location->get_component(DEV_LOCATION_Y);
  // The third dimension's component, as a signed 16-bit value; a component outside the
  // location's range reads no value.
  const int16_t third = static_cast<int16_t>(dev_basic_info->get_int_data(DEV_BASIC_INFO_INT_THIRD_DIMENSION_ENUM));
  *z = location->get_component(third);
  if (width || height) {
    // The grid is read only when asked for; without die-database data there is none to read.
    const DBDL_DIE_INFO* dbdl_die_info = dev_die_info->get_dbdl_die_info();
    ZEP_CHECK(dbdl_die_info != 0, "dbdl_die_info != 0");
    const DBDL_PLACE_INFO* place_info = dbdl_die_info->get_place_info();
    ZEP_CHECK(place_info != 0, "place_info != 0");
    if (width) *width = place_info->get_nx();
    if (height) *height = place_info->get_ny();
  }
  return true;
}

// ---------------------------------------------------------------------------------------------
// Visit operations of the class

void ZEP_QUENDOV_VISITOR::visit_torvexv_pll(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                                            RBQ_EDGE* original_visitor_wex_edge) {
  zep_build_single_node_pll(*this, gnr_node, original_oterm, original_visitor_wex_edge, false);
}

void ZEP_QUENDOV_VISITOR::visit_merlokv_pll_lvds_output(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                                                        RBQ_EDGE* original_visitor_wex_edge) {
  zep_build_pll_sub_atom(*this, gnr_node, original_oterm, original_visitor_wex_edge,
                         [&](GNR_ATOM_OTERM* o, RBQ_NODE* n) {
                           int32_t x = 0, y = 0, z = 0, width = 0, height = 0;
                           const bool placed = zep_get_atom_place_coordinates(gnr_node, &x, &y, &z, &width, &height);
                           const int32_t delay_type = placed && in_die_corner(x, y, width, height)
                                                          ? ZEP_LVDS_OUT_CORNER
                                                          : ZEP_LVDS_OUT_CENTRE;
                           int32_t index = -1;
                           if (o->is_used_as(out(ZEP_LVDS_OUT_CENTRE))) index = 0;
                           if (o->is_used_as(out(ZEP_LVDS_OUT_CORNER))) index = 1;
                           if (index < 0) return;
                           create_data_to_output_edge(gnr_node, n, in(ZEP_LVDS_OUT_CLOCK), out(delay_type), index);
                         });
}

void ZEP_QUENDOV_VISITOR::visit_quendov_pll_lvds_output(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                                                        RBQ_EDGE* original_visitor_wex_edge) {
  zep_debug("%s", "QUENDOV_FFPLL: WARNING ZEP_QUENDOV_VISITOR |pll_lvds_output dmf_flow|");
  ZEP_QUENDOV_VISITOR::visit_merlokv_pll_lvds_output(gnr_node, original_oterm, original_visitor_wex_edge);
}

// ---------------------------------------------------------------------------------------------
// Builders of the base class

void ZEP_RECURSIVE_VISITOR::build_quendov_fpll(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                                               RBQ_EDGE* original_visitor_wex_edge) {
  zep_build_fractional_pll(*this, gnr_node, original_oterm, original_visitor_wex_edge, false);
}

void ZEP_RECURSIVE_VISITOR::build_quendov_pll_dpa_output(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                                                         RBQ_EDGE* original_visitor_wex_edge) {
  zep_build_pll_dpa_output(*this, gnr_node, original_oterm, original_visitor_wex_edge,
                           "QUENDOV_FFPLL: WARNING ZEP_QUENDOV_VISITOR |pll_dpa_output dmf_flow|");
}

// ---------------------------------------------------------------------------------------------
// Output-counter jitter of counters the model-arc flow built

void ZEP_RECURSIVE_VISITOR::add_quendov_pll_output_counter_jitter(GNR_ATOM_NODE* gnr_node,
                                                                  GNR_ATOM_OTERM* original_oterm) {
  if (!m_annotate_ccnt_jitter || m_family != ZEP_JITTER_FAMILY || update_rbq_only()) return;
  ZEP_CHECK(gnr_node != 0, "gnr_node != 0");
  ZEP_CHECK(original_oterm != 0, "original_oterm != 0");
  if (m_netlist == NULL) ZEP_INTERNAL_ERROR("this->m_netlist != NULL");
  for (auto it = gnr_node->begin_oterm(); it != gnr_node->end_oterm(); ++it) {
    GNR_ATOM_OTERM* oterm = *it;
    if (!gnr_is_connected(oterm) || !oterm->is_used_as(out(ZEP_CCNT_DIVCLK))) continue;
    RBQ_NODE* rbq_node = m_netlist->get_rbq_node_from_oterm(oterm);
    ZEP_CHECK(rbq_node != 0, "rbq_node != 0");
    DEV_DEVICE* dev_device = KWOL_UTILITY::get_current_device();
    ZEP_CHECK(dev_device != NULL, "dev_device != NULL");
    DEV_DIE_INFO* dev_die_info = dev_device->get_die_info();
    ZEP_CHECK(dev_die_info != NULL, "dev_die_info != NULL");
    const DBDL_DIE_INFO* dbdl_die_info = dev_die_info->get_dbdl_die_info();
    ZEP_CHECK(dbdl_die_info != NULL, "dbdl_die_info != NULL");
    const uint16_t k = CUT_FFPLL_LOC_INFO::get_pll_output_counter_index(dbdl_die_info, gnr_node->get_location_index());
    const ZEP_CCNT_JITTER_ROW* row = nullptr;
    for (const ZEP_CCNT_JITTER_ROW& r : s_ccnt_jitter) {
      if (k < r.below) {
        row = &r;
        break;
      }
    }
    if (row == nullptr) ZEP_INTERNAL_ERROR("PLL Output Counter Index above 18 is not supported.");
    m_netlist->get_jitter_info_manager()->insert_jitter_for_node(rbq_node, RBQ_JITTER_INFO(row->name, 0, row->high, row->low));
    zep_debug("Adding %dps uncertainty to PLL Output Counter w index %d", row->high, static_cast<int>(k));
  }
}
