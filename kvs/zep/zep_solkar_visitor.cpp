// The Solkar visitor (family 42): its forwarders, the routing queries, the bodies it shares with
// the Virn class (the clock-output block, the JTAG block with the core TDO register, the block
// timed only at nCEO) and the probe block, whose two registers are always built and whose other
// outputs get a combinational node when they drive something.
#include "zep_solkar_visitor.h"

#include <iterator>

#include "db_gnr_atom/gnr_atom.h"
#include "kvs_rbq/rbq_netlist.h"
#include "zep_check.h"
#include "zep_family_factory.h"
#include "zep_kaldo_visitor.h"
#include "zep_virn_visitor.h"

// ---------------------------------------------------------------------------------------------
// The class

ZEP_SOLKAR_VISITOR::~ZEP_SOLKAR_VISITOR() = default;

// Nothing the priming calls is overridden, so making the Solkar class at once and priming it is
// the KDQ object primed and then made a Solkar one.
ZEP_RECURSIVE_VISITOR* zep_make_solkar_visitor(ZEP_CALL_ARGS* args) {
  return zep_make_visitor<ZEP_SOLKAR_VISITOR>(args);
}

#define ZEP_SOLKAR_FORWARD(visit, atom_type, handler)                                                          \
  void ZEP_SOLKAR_VISITOR::visit(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,                         \
                                 RBQ_EDGE* original_visitor_wex_edge) {                                       \
    handler(atom, original_oterm, original_visitor_wex_edge);                                                 \
  }
#include "zep_solkar_routing.def"

// ---------------------------------------------------------------------------------------------
// The routing as data

namespace {

constexpr ZEP_SOLKAR_ROUTE s_solkar_routes[] = {
#define ZEP_SOLKAR_FORWARD(visit, atom_type, handler) {atom_type, ZEP_OP_##visit, ZEP_OP_##handler},
#define ZEP_SOLKAR_OWN(visit, atom_type) {atom_type, ZEP_OP_##visit, ZEP_OP_COUNT},
#include "zep_solkar_routing.def"
};

// Every row's atom type reaches its visit operation through the dispatcher, the rows keep the
// order of the operations, and no row takes a type from the inherited KDQ routing.
constexpr bool solkar_routes_match_dispatch() {
  uint32_t previous = 0;
  for (const ZEP_SOLKAR_ROUTE& r : s_solkar_routes) {
    const ZEP_ATOM_TYPE_ROUTE d = zep_route_of_atom_type(r.atom_type);
    if (d.kind != ZEP_ROUTE_TO_VISIT || d.slot != r.visit_slot || r.visit_slot <= previous) return false;
    previous = r.visit_slot;
#define ZEP_KDQ_FORWARD(visit, atom_type, handler) \
  if (r.visit_slot == ZEP_OP_##visit) return false;
#include "zep_kdq_routing.def"
  }
  return true;
}
static_assert(solkar_routes_match_dispatch(),
              "a row of zep_solkar_routing.def names a visit operation the dispatcher does not send its "
              "atom type to, is out of order, or replaces a KDQ forwarder");

}  // namespace

const ZEP_SOLKAR_ROUTE* zep_solkar_routes() { return s_solkar_routes; }

uint32_t zep_solkar_route_count() { return sizeof(s_solkar_routes) / sizeof(s_solkar_routes[0]); }

const ZEP_SOLKAR_ROUTE* zep_solkar_route_of_atom_type(uint32_t atom_type) {
  for (const ZEP_SOLKAR_ROUTE& r : s_solkar_routes) {
    if (r.atom_type == atom_type) return &r;
  }
  return nullptr;
}

// ---------------------------------------------------------------------------------------------
// The bodies shared with the Virn class

void ZEP_SOLKAR_VISITOR::visit_virn_clkout_block(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                                                 RBQ_EDGE* original_visitor_wex_edge) {
  ZEP_RECURSIVE_VISITOR::build_virn_clkout_block(gnr_node, original_oterm, original_visitor_wex_edge);
}

void ZEP_SOLKAR_VISITOR::visit_solkar_jtag(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                                           RBQ_EDGE* original_visitor_wex_edge) {
  zep_build_jtag_with_tdocore(*this, gnr_node, original_oterm, original_visitor_wex_edge);
}

void ZEP_SOLKAR_VISITOR::visit_solkar_nceo_config(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                                                  RBQ_EDGE* original_visitor_wex_edge) {
  zep_build_nceo_config_block(*this, gnr_node, original_oterm, original_visitor_wex_edge);
}

// ---------------------------------------------------------------------------------------------
// The probe block

namespace {

// A register output of the probe block: its term (must exist), the buried register type, its
// clock and data inputs (index 0 each).
struct ZEP_PROBE_REGISTER {
  int32_t output_type;
  const char* term_text;
  const char* node_text;
  int32_t buried_type;
  int32_t clock_input;
  int32_t data_inputs[3];
  int32_t data_input_count;
};
constexpr ZEP_PROBE_REGISTER s_probe_registers[] = {
    {882, "clock_out_oterm != 0", "clock_out_node != 0", 101, DB_SCAN_CLOCK, {242, 904, 902}, 3},
    {880, "data_out_oterm != 0", "data_out_node != 0", 230, 385, {386}, 1},
};

// A combinational output, built when it drives something: its node check (none for select_out)
// and the input its output edge comes from (none for select_out).
constexpr int32_t ZEP_PROBE_NO_INPUT = -1;
struct ZEP_PROBE_OUTPUT {
  int32_t output_type;
  const char* node_text;
  int32_t input_type;
};
constexpr ZEP_PROBE_OUTPUT s_probe_outputs[] = {
    {883, nullptr, ZEP_PROBE_NO_INPUT},         // select_out
    {881, "done_node != 0", 385},               // done
    {884, "control_probe_node != 0", 385},      // control_probe
    {545, "comp_probe_node != 0", 385},         // comp_probe
    {223, "scan_out_node != 0", 242},           // scan_out
};

constexpr const char* ZEP_PROBE_VISITED_TERM =
    "(original_oterm == clock_out_oterm) || (original_oterm == data_out_oterm) || "
    "(original_oterm == select_out_oterm) || (original_oterm == done_oterm) || "
    "(original_oterm == control_probe_oterm) || (original_oterm == comp_probe_oterm) || "
    "(original_oterm == scan_out_oterm)";

GNR_ATOM_OTERM* probe_term(GNR_ATOM_NODE* atom, int32_t output_type) {
  return atom->get_output_term_by_type(static_cast<DB_OUTPUT_PORT_TYPE>(output_type), 0);
}

bool is_used(const GNR_ATOM_OTERM* oterm) { return oterm != nullptr && oterm->get_first_fanout() != nullptr; }

// Every output of the block: both registers, then each used combinational output. The registers
// get no cell delay on their fanout edges.
void build_probe_block_outputs(const ZEP_KALDO_FRAME& frame) {
  ZEP_RECURSIVE_VISITOR& v = frame.visitor();
  GNR_ATOM_NODE* atom = frame.atom();
  GNR_ATOM_OTERM* register_terms[std::size(s_probe_registers)] = {};
  bool visited_is_a_term = false;
  for (size_t i = 0; i < std::size(s_probe_registers); ++i) {
    register_terms[i] = probe_term(atom, s_probe_registers[i].output_type);
    frame.check(register_terms[i] != 0, s_probe_registers[i].term_text);
    visited_is_a_term |= register_terms[i] == frame.visited_term();
  }
  GNR_ATOM_OTERM* output_terms[std::size(s_probe_outputs)] = {};
  for (size_t i = 0; i < std::size(s_probe_outputs); ++i) {
    output_terms[i] = probe_term(atom, s_probe_outputs[i].output_type);
    visited_is_a_term |= output_terms[i] != nullptr && output_terms[i] == frame.visited_term();
  }
  frame.check(visited_is_a_term, ZEP_PROBE_VISITED_TERM);

  for (size_t i = 0; i < std::size(s_probe_registers); ++i) {
    const ZEP_PROBE_REGISTER& r = s_probe_registers[i];
    RBQ_NODE* node = v.get_or_create_reg_node_for_oterm(register_terms[i], nullptr);
    frame.check(node != 0, r.node_text);
    const auto buried = static_cast<DB_BURIED_PORT_TYPE>(r.buried_type);
    v.set_register_micro_delays(buried, node, atom, false);
    v.create_clock_to_buried_edge(atom, node, static_cast<DB_INPUT_PORT_TYPE>(r.clock_input), buried, 0);
    for (int32_t k = 0; k < r.data_input_count; ++k) {
      v.create_data_to_buried_edge(atom, node, static_cast<DB_INPUT_PORT_TYPE>(r.data_inputs[k]), buried, 0);
    }
  }
  for (size_t i = 0; i < std::size(s_probe_outputs); ++i) {
    const ZEP_PROBE_OUTPUT& o = s_probe_outputs[i];
    if (!is_used(output_terms[i])) continue;
    RBQ_NODE* node = v.get_or_create_comb_node_for_oterm(output_terms[i]);
    if (o.node_text == nullptr) continue;
    frame.check(node != 0, o.node_text);
    v.create_data_to_output_edge(atom, node, static_cast<DB_INPUT_PORT_TYPE>(o.input_type),
                                 static_cast<DB_OUTPUT_PORT_TYPE>(o.output_type), 0);
  }
}

}  // namespace

void ZEP_SOLKAR_VISITOR::visit_solkar_probe_block(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                                                  RBQ_EDGE* original_visitor_wex_edge) {
  ZEP_KALDO_FRAME frame(*this, gnr_node, original_oterm, original_visitor_wex_edge);
  frame.check_entry(ZEP_KALDO_CHECKS_B);
  if (frame.should_build()) build_probe_block_outputs(frame);
  frame.hand_over();
}
