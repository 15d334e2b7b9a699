// The physical visitor's dispatcher, the visit of an atom that the atom timing manager supports
// (its arcs, the rule for atoms without arcs, the attachment of the incoming edge), the cut rules
// that drop false arcs, the same-instance buffer test and the once-per-process banners.
#include <string>
#include <vector>

#include "db_gnr_atom/gnr_atom.h"
#include "db_owq/db_owq.h"
#include "db_r7q9_gnr/r7q9_sta_interface.h"
#include "jov_cfg_ini/jov_cfg_ini.h"
#include "jov_mem/jov_mem.h"
#include "kvs_gumb/gumb_manager.h"
#include "kvs_rbq/rbq_netlist.h"
#include "vke_zorf/vke_zorf.h"
#include "zep_check.h"
#include "zep_physical_visitor.h"
#include "zep_recursive_visitor_model_arcs.h"

namespace {

constexpr int ZEP_PHYSICAL_BIT_VIRTUAL_PIN = 41;
// is_clock_edge_type is false for this type, so without the skip in the arc loop such an arc would
// be built as a combinational one.
constexpr int32_t ZEP_ARC_TYPE_IGNORED = 4;

// Atom types the rules name.
constexpr int32_t ZEP_IO_PAD = 428, ZEP_IBUF = 429, ZEP_OBUF = 430, ZEP_DSP = 431;
constexpr int32_t ZEP_LCELL = 432, ZEP_LUT = 433, ZEP_LUTRAM = 434, ZEP_CLKBUF = 436;

const char* atom_type_name(const GNR_ATOM_NODE* atom) {
  return OWQ_TRANSLATOR::get_debug_string_name(atom->get_atom_type());
}
int32_t type_of(const GNR_ATOM_NODE* atom) { return static_cast<int32_t>(atom->get_atom_type()); }

bool dump_messages_on() { return zep_load_time_switches().dump_bcm_supported_atom_messages_physical; }

// The cut rules' switches, read on first use and kept for the process.
bool cut_lutmask_ignorant_arcs_on() {
  static const bool s_on = cfg_is_on("zep_vm_cut_lutmask_ignorant_arcs", true);
  return s_on;
}
bool cut_false_arith_arcs_on() {
  static const bool s_on = cfg_is_on("zep_vm_cut_false_arith_arcs", true);
  return s_on;
}
bool cut_false_clock_arcs_on() {
  static const bool s_on = cfg_is_on("zep_vm_cut_false_clock_arcs", true);
  return s_on;
}

bool is_input(const GUMB_PHYSICAL_TIMING_PORT& p) { return p.direction == DB_PORT_DIRECTION_INPUT; }
bool is_output(const GUMB_PHYSICAL_TIMING_PORT& p) { return p.direction == DB_PORT_DIRECTION_OUTPUT; }

// The input term (type 2, index 0) of a logic cell: the carry input of an arithmetic chain.
GNR_ATOM_ITERM* carry_in(const GNR_ATOM_NODE* atom) {
  // The result can be null or an unconnected term, and callers test for both before they ask for
  // its source.
  return atom->get_input_term_by_type(static_cast<DB_INPUT_PORT_TYPE>(2), 0);
}

const char* iterm_type_name(const GNR_ATOM_ITERM* iterm) {
  return OWQ_TRANSLATOR::get_debug_string_name(iterm->get_any_usage_as());
}
const char* oterm_type_name(const GNR_ATOM_OTERM* oterm) {
  return OWQ_TRANSLATOR::get_debug_string_name(oterm->get_any_usage_as());
}

// The two connectivity errors: the built atom's type and id, the output term's type, the input
// term's type, the input term's atom type and id.
[[noreturn]] void connectivity_error(const char* format, const GNR_ATOM_NODE* atom, const GNR_ATOM_OTERM* oterm,
                                     const GNR_ATOM_ITERM* iterm) {
  // The format must take a string, an integer, three strings and an integer, in that order.
  // Callers rely on this function not returning.
  const GNR_ATOM_NODE* load = iterm->get_my_node();
  const std::string text = mem_format(format, atom_type_name(atom), static_cast<int>(atom->get_id()),
                                      oterm_type_name(oterm), iterm_type_name(iterm), atom_type_name(load),
                                      static_cast<int>(load->get_id()));
  ZEP_INTERNAL_ERROR(text.c_str());
}

// The banner sites: description and tracking case, in ZEP_PHYSICAL_BANNER order.
struct BANNER_SITE {
  const char* description;
  int tracking_case;
};
// The banner value is the index, so the rows must stay in step with the enumeration. An enumerator
// without a row would leave a null description and case 0, while a row too many does not compile.
constexpr BANNER_SITE s_banner_sites[ZEP_BANNER_COUNT] = {
    {"Some IBUFs/OBUFs don't have port-mappings yet", 126653},
    {"Some IBUFs/OBUFs don't have port-mappings yet", 126653},
    {"Need to re-enable check that all atoms have Liberty support", 85084},
    {"HSSI Atoms don't currently have timing arcs", 118272},
    {"EMIF related atoms don't currently having timing arcs", 118271},
    {"MAC doesn't have timing arcs", 118273},
    {"Disable ini to cut LUT edges in zep", 91956},
    {"don't cut LUT edges in zep", 91956},
    {"Disable ini to cut arithmetic edges in zep", 113085},
    {"Cutting arcs with different src/dst atoms", 131819},
    {"Cutting invalid LUTRAM arcs", 115544},
    {"Cutting invalid LUTRAM arcs", 135097},
    {"Ignoring self-feeding nodes in CLKBUF until Liberty data is fixed", 129163},
    {"Some timing port mappings do not exist for IBUF", 115429},
    {"Hacking reference clock pin", 141044},
};

}  // namespace

void zep_physical_banner(ZEP_PHYSICAL_BANNER site, const char* file, int line) {
  // The flags belong to the sites, not to the texts, so two sites with the same description each
  // print once. The value must lie below ZEP_BANNER_COUNT.
  static bool s_printed[ZEP_BANNER_COUNT] = {};
  if (s_printed[site]) return;
  s_printed[site] = true;
  zep_debug("****** HACK WARNING ******");
  zep_debug("\t%s(%d) contains a hack by %s and is tracked by case %d", file, line, "ZEP",
            s_banner_sites[site].tracking_case);
  zep_debug("\tDescription: %s.", s_banner_sites[site].description);
  zep_debug("**** END HACK WARNING ****");
}

// ---------------------------------------------------------------------------------------------
// Dispatch

void ZEP_PHYSICAL_VISITOR::visit_atom(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                      RBQ_EDGE* original_visitor_wex_edge) {
  // No input term is passed on. attach_physical_edge stops on an edge without its term, so an edge
  // into a supported atom has to come through dispatch_physical_atom.
  dispatch_physical_atom(atom, original_oterm, original_visitor_wex_edge, nullptr);
}

void ZEP_PHYSICAL_VISITOR::dispatch_physical_atom(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* oterm, RBQ_EDGE* edge,
                                                  GNR_ATOM_ITERM* iterm) {
  ZEP_CHECK(atom != 0, "atom != 0");
  // The bit is read only where it is legal for the atom. This test comes first, so an atom marked
  // as a virtual pin is built as one even if the timing manager supports it.
  if (atom->bit_is_legal(ZEP_PHYSICAL_BIT_VIRTUAL_PIN) && atom->test_bit(ZEP_PHYSICAL_BIT_VIRTUAL_PIN)) {
    build_virtual_pin_atom(atom, oterm, edge);
    return;
  }
  if (zep_is_bcm_flow_supported(atom)) {
    bool built = false;
    visit_bcm_supported_atom(atom, oterm, edge, &built, iterm);
    return;
  }
  // Only atoms that the timing manager does not support get this far. The three I/O types have
  // visits of their own and return; the others leave the switch and end in the message and the
  // removal of the edge.
  switch (type_of(atom)) {
    case ZEP_IO_PAD:
      visit_velmorin_io_pad(atom, oterm, edge);
      return;
    case ZEP_IBUF:
      ZEP_PHYSICAL_BANNER_HERE(ZEP_BANNER_IBUF_PORT_MAPPINGS);
      visit_velmorin_ibuf(atom, oterm, edge);
      return;
    case ZEP_OBUF:
      ZEP_PHYSICAL_BANNER_HERE(ZEP_BANNER_OBUF_PORT_MAPPINGS);
      visit_velmorin_obuf(atom, oterm, edge);
      return;
    case ZEP_DSP:
      zep_debug("This DSP mode is unsupported!");
      break;
    default:
      break;
  }
  ZEP_PHYSICAL_BANNER_HERE(ZEP_BANNER_LIBERTY_SUPPORT);
  zep_debug("Unsupported ATOM Type %d (type: %s) (id %d).  If Liberty data has been added for this type, then this "
            "should be considered an error!",
            static_cast<int>(type_of(atom)), atom_type_name(atom), static_cast<int>(atom->get_id()));
  // Nothing is built for the atom: the edge that waits for its output term would have no source.
  if (edge) delete_edge_without_source(edge);
}

// ---------------------------------------------------------------------------------------------
// The visit of a supported atom

void ZEP_PHYSICAL_VISITOR::visit_bcm_supported_atom(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* oterm, RBQ_EDGE* edge,
                                                    bool* built, GNR_ATOM_ITERM* iterm) {
  ZEP_CHECK(atom != NULL, "gnr_node != NULL");
  ZEP_CHECK(oterm != NULL, "oterm != NULL");
  ZEP_CHECK(m_netlist != NULL, "this->m_netlist != NULL");
  *built = false;
  bool& visited = m_visited_atoms[atom->get_id()];
  // An unconnected output term neither builds the atom nor marks it as visited, so a later visit
  // through a connected output can still build it.
  if (!visited && zep_is_connected(oterm)) {
    *built = true;
    // The mark is set before the build, so a visit that comes back to this atom meanwhile does not
    // build it again. The reference is not used after the build, when the container may have
    // grown.
    visited = true;
    build_physical_atom_from_arcs(atom, oterm);
  }
  // Every visit with an edge attaches it, whether or not this call built the atom. The build has
  // to come first, because the edge's source is one of the nodes it makes.
  if (edge) attach_physical_edge(atom, oterm, edge, iterm);
}

void ZEP_PHYSICAL_VISITOR::build_physical_atom_from_arcs(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* oterm) {
  GUMB_MANAGER* gumb_manager = GNR_ATOM_NODE::get_timing_manager();
  ZEP_CHECK(gumb_manager != NULL, "gumb_manager != NULL");
  ZEP_CHECK(gumb_manager->is_bcm_flow_supported(atom), "gumb_manager->is_bcm_flow_supported(gnr_node)");
  std::vector<GUMB_PHYSICAL_TIMING_EDGE_ARC> arcs;
  gumb_manager->get_physical_timing_edge_arcs(atom->get_id(), arcs);
  // An atom with inputs and outputs in use but no arcs is reported if it needs them. The rest of
  // the method still runs, with an empty list.
  if (arcs.empty() && !is_zero_arc_atom_acceptable(atom)) zep_report_atom_without_timing_arcs(atom);
  if (dump_messages_on()) zep_debug_bcm_atom_visit(atom, true);
  for (const GUMB_PHYSICAL_TIMING_EDGE_ARC& arc : arcs) {
    const bool clock = is_clock_edge_type(static_cast<int32_t>(arc.arc_type));
    if (arc.arc_type == ZEP_ARC_TYPE_IGNORED) continue;
    // The cut rules run before a node is made, so a dropped arc by itself leaves nothing in the
    // netlist.
    if (cut_false_liberty_arc(atom, arc, clock)) continue;
    if (clock) {
      add_register_arc(atom, arc);
    } else {
      add_combinational_arc(atom, arc);
    }
  }
  print_atom_info(atom);
  // The buffer delays follow the loop because they build on what the arcs have made. They get the
  // whole list, including arcs that were cut.
  if (atom->is_input_buffer()) {
    add_input_buffer_arc_delays(atom, oterm, arcs);
  } else if (atom->is_output_buffer()) {
    add_output_buffer_arc_delays(atom, oterm, arcs);
  }
  if (dump_messages_on()) zep_debug_bcm_atom_visit(atom, false);
}

void ZEP_PHYSICAL_VISITOR::attach_physical_edge(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* oterm, RBQ_EDGE* edge,
                                                GNR_ATOM_ITERM* iterm) {
  // The edge leads to this term. It is needed to choose among several ports and to name the load
  // in the errors, so an edge without it cannot be placed.
  if (!iterm) ZEP_INTERNAL_ERROR("iterm_from_original_visitor_wex_edge");
  RBQ_NODE* out = m_netlist->get_rbq_node_from_oterm(oterm);
  if (!out) {
    // Two outcomes are possible without a node: an error if the atom ought to have one, or the
    // loss of the edge with a warning. After the removal the edge must not be used again.
    if (!is_missing_output_node_acceptable(atom, oterm)) {
      connectivity_error(" ATOM Type: %s (atom id %d) with OTERM type %s which should feed ITERM type %s of ATOM Type : "
                         "%s (atom id %d) was not created in the Liberty",
                         atom, oterm, iterm);
    }
    // The term has no node to take the edge: the edge goes, with the hand-over's warning.
    zep_debug("Warning: Unsupported output type %s[%d]", atom->get_oport_type_name(oterm->get_any_usage_as()),
              static_cast<int>(oterm->get_index()));
    delete_edge_without_source(edge);
    return;
  }
  bool flag = false;
  std::vector<uint32_t> ports;
  RBQ_NODE* node = nullptr;
  if (m_netlist->get_output_bcm_nodes(out, iterm, ports, flag)) {
    // An empty list names no port to take.
    ZEP_CHECK(ports.size() != 0, "bcm_ports.size() != 0");
    uint32_t port = ports[0];
    // A single port needs no choice. With several, the timing manager is asked which one leads to
    // this input term, and the first stands in if it has no database or no answer.
    if (ports.size() != 1) {
      GUMB_MANAGER* gumb_manager = GNR_ATOM_NODE::get_timing_manager();
      ZEP_CHECK(gumb_manager != NULL, "gumb_manager != NULL");
      if (gumb_manager->is_timing_database_missing() || !gumb_manager->get_bcm_ports(ports, atom, iterm, &port)) {
        // The call above was given the address of port and may have written to it before it
        // failed, so the first port is put back.
        port = ports[0];
        zep_debug("Multiple top-level BCM ports found for OTERM, couldn't determine which one leads to ITERM, picked one");
      }
    }
    // The node was registered under this atom and top-level port when create_bcm_port_node made
    // it. A port that no surviving arc has touched has no such entry and ends in the error.
    node = m_netlist->get_rbq_node_from_bcm_port(atom->get_id(), port);
    if (!node) ZEP_INTERNAL_ERROR("output_node");
  } else if (zep_is_same_instance_buffer_connection(oterm, iterm) || atom->is_output_buffer()) {
    // Buffers within one instance, and output buffers, can have no top-level port on the way. The
    // source is then the cell node behind the output, and there must be exactly one, as nothing
    // here could choose between two.
    std::vector<RBQ_NODE*> cells;
    m_netlist->get_output_cell_nodes(out, cells);
    ZEP_CHECK(cells.size() == 1, "cell_nodes.size() == 1");
    node = cells[0];
  } else if (type_of(atom) == ZEP_IBUF) {
    ZEP_PHYSICAL_BANNER_HERE(ZEP_BANNER_IBUF_TIMING_PORT);
    node = out;
  } else {
    connectivity_error(" ATOM Type: %s (atom id %d) with OTERM type %s does not lead to top-level port when it wants to "
                       "reach ITERM type %s of ATOM Type : %s (atom id %d)",
                       atom, oterm, iterm);
  }
  // When get_output_bcm_nodes sets the flag, the edge gets no source here. The choice of port and
  // its checks have been made all the same.
  if (flag) return;
  if (node) {
    wire_edge_from_source(edge, node);
  } else if (zep_is_connected(oterm)) {
    // A null node passes silently only for an unconnected output term.
    ZEP_INTERNAL_ERROR("!zep_is_connected(oterm)");
  }
}

bool ZEP_PHYSICAL_VISITOR::is_missing_output_node_acceptable(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* oterm) {
  ZEP_CHECK(atom != NULL, "atom != NULL");
  ZEP_CHECK(oterm != NULL, "oterm != NULL");
  // Outside logic cells a missing node is accepted, and so it is for an output that feeds nothing.
  if (!atom->is_lcell() || !zep_is_connected(oterm)) return true;
  bool any_used = false;
  for (auto it = atom->begin_iterm(); it != atom->end_iterm() && !any_used; ++it) any_used = *it && (*it)->is_connected();
  if (!any_used) return true;
  // What remains is a logic cell with a connected output and at least one connected input. It may
  // lack the node only for output usage 252; with usage 9, for example, the caller raises the
  // connectivity error.
  return static_cast<int32_t>(oterm->get_any_usage_as()) == 252;
}

bool ZEP_PHYSICAL_VISITOR::is_zero_arc_atom_acceptable(GNR_ATOM_NODE* atom) {
  ZEP_CHECK(atom != NULL, "gnr_node != NULL");
  GNR_ATOM_OTERM* connected_oterm = nullptr;
  for (auto it = atom->begin_oterm(); it != atom->end_oterm() && !connected_oterm; ++it) {
    if (zep_is_connected(*it)) connected_oterm = *it;
  }
  GNR_ATOM_ITERM* used_iterm = nullptr;
  for (auto it = atom->begin_iterm(); it != atom->end_iterm() && !used_iterm; ++it) {
    // An input counts as used only if it also has a source, which is stricter than the test in
    // is_missing_output_node_acceptable.
    if (*it && (*it)->is_connected() && (*it)->get_source()) used_iterm = *it;
  }
  if (dump_messages_on()) {
    if (connected_oterm) zep_debug("\n\t*****************\n\tOTERM_TYPE = %s\n\t*****************\n", oterm_type_name(connected_oterm));
    if (used_iterm) zep_debug("\n\t*****************\n\tOTERM_TYPE = %s\n\t*****************\n", iterm_type_name(used_iterm));
  }
  // With no connected output or no driven input, no path runs through the atom, so the absence of
  // arcs loses nothing.
  if (!connected_oterm || !used_iterm) return true;
  // The switch only prints banners. The verdict comes from needs_timing_arcs below, for the listed
  // types as for the others.
  switch (type_of(atom)) {
    case 624: case 625: case 673: case 695: case 699: case 701:
      ZEP_PHYSICAL_BANNER_HERE(ZEP_BANNER_HSSI_NO_ARCS);
      break;
    case 440: case 709:
      ZEP_PHYSICAL_BANNER_HERE(ZEP_BANNER_EMIF_NO_ARCS);
      break;
    case ZEP_DSP:
      ZEP_PHYSICAL_BANNER_HERE(ZEP_BANNER_MAC_NO_ARCS);
      break;
    default:
      break;
  }
  return !atom->needs_timing_arcs();
}

// This test chooses between add_register_arc and add_combinational_arc. Types 1 and 7 count as
// clock arcs too, although add_register_arc stops on them; a type added here needs a branch there.
bool ZEP_PHYSICAL_VISITOR::is_clock_edge_type(int32_t arc_type) {
  switch (arc_type) {
    case 0: case 1: case 2: case 6: case 7:
      return true;
    default:
      return false;
  }
}

GNR_ATOM_NODE* ZEP_PHYSICAL_VISITOR::get_port_atom(GNR_ATOM_NODE* atom, const GUMB_PHYSICAL_TIMING_PORT& port) {
  // A port can name its own atom in two ways, by the marker or by the atom's id. Any other id is
  // an index into m_atom_of_id, and one that is out of range or has no atom fails the check.
  if (port.atom_id == GUMB_ARC_OWN_ATOM || port.atom_id == atom->get_id()) return atom;
  GNR_ATOM_NODE* port_atom = port.atom_id < m_atom_of_id.size() ? m_atom_of_id[port.atom_id] : nullptr;
  ZEP_CHECK(port_atom != NULL, "port_atom != NULL");
  return port_atom;
}

// ---------------------------------------------------------------------------------------------
// Cut rules

bool ZEP_PHYSICAL_VISITOR::cut_false_liberty_arc(GNR_ATOM_NODE* atom, const GUMB_PHYSICAL_TIMING_EDGE_ARC& arc,
                                                 bool is_clock_arc) {
  // The rules are chosen by the type of the visited atom, even if the arc's ports lie in other
  // atoms. The first rule that applies ends the search, and true means that the arc is dropped.
  const int32_t type = type_of(atom);
  if (cut_lutmask_ignorant_arcs_on() && (type == ZEP_LCELL || type == ZEP_LUT) && cut_lutmask_ignorant_arc(atom, arc))
    return true;
  if (cut_false_arith_arcs_on() && type == ZEP_LCELL && cut_false_arith_arc(atom, arc)) return true;
  if (cut_false_clock_arcs_on() && type == ZEP_CLKBUF) {
    if (cut_false_clock_arc(atom, arc)) return true;
  } else if (type == ZEP_LUTRAM && cut_lutram_arc(atom, arc, is_clock_arc)) {
    return true;
  }
  // The self-arc test comes last and covers combinational arcs only. An arc of a clock buffer that
  // the clock rule lets through, because both ports are in one atom, can still be dropped here.
  return !is_clock_arc && cut_self_arc(atom, arc);
}

bool ZEP_PHYSICAL_VISITOR::cut_lutmask_ignorant_arc(GNR_ATOM_NODE* atom, const GUMB_PHYSICAL_TIMING_EDGE_ARC& arc) {
  ZEP_PHYSICAL_BANNER_HERE(ZEP_BANNER_LUT_CUT_INI);
  ZEP_PHYSICAL_BANNER_HERE(ZEP_BANNER_LUT_CUT);
  const GUMB_PHYSICAL_TIMING_PORT& s = arc.src;
  const GUMB_PHYSICAL_TIMING_PORT& d = arc.dst;
  // Arcs within one atom are outside this rule. Only arcs that run from one atom to another can be
  // dropped by it.
  if (s.atom_id == d.atom_id) return false;
  GNR_ATOM_NODE* s_atom = get_port_atom(atom, s);
  GNR_ATOM_NODE* d_atom = get_port_atom(atom, d);
  if (type_of(d_atom) == ZEP_LCELL) {
    if (!is_output(d)) return false;
    if (d.type == 9) return true;  // DB_COMB_OUT
    if (type_of(s_atom) == ZEP_LUT) return true;
    // For output type 8 the arc is dropped only if the carry runs the other way. Example: the
    // carry output of cell A drives the carry input of cell B; an arc from an input of B to output
    // 8 of A goes against the chain and is cut.
    if (d.type != 8 || !is_input(s)) return false;
    // A carry input of the source cell driven by the destination cell's carry output.
    GNR_ATOM_ITERM* cin = carry_in(s_atom);
    GNR_ATOM_OTERM* cout = d_atom->get_output_term_by_type(static_cast<DB_OUTPUT_PORT_TYPE>(0), 0);
    return cin && cin->is_connected() && cout && zep_is_connected(cout) && cin->get_source() == cout;
  }
  // Into a LUT, only an arc from input to input is dropped; an arc that ends at the LUT's output
  // stays.
  if (type_of(d_atom) == ZEP_LUT) return is_input(s) && is_input(d);
  return false;
}

bool ZEP_PHYSICAL_VISITOR::cut_false_arith_arc(GNR_ATOM_NODE* atom, const GUMB_PHYSICAL_TIMING_EDGE_ARC& arc) {
  ZEP_PHYSICAL_BANNER_HERE(ZEP_BANNER_ARITH_CUT);
  if (!is_input(arc.src) || !is_output(arc.dst)) return false;
  GNR_ATOM_NODE* s_atom = get_port_atom(atom, arc.src);
  GNR_ATOM_NODE* d_atom = get_port_atom(atom, arc.dst);
  // The atoms are compared after get_port_atom, so the marker for the own atom and the atom's id
  // count as the same.
  if (s_atom == d_atom) return false;
  if (type_of(s_atom) != ZEP_LCELL || type_of(d_atom) != ZEP_LCELL) return false;
  // Back along the carry inputs from the destination cell: an arc from an upstream cell stays.
  // A chain that comes back to itself would never end: no walk is longer than the atom count.
  size_t steps = 0;
  // Take a chain in which A feeds B and B feeds C. For an arc from an input of A to an output of
  // C, the walk goes from C to B to A, meets the source atom and keeps the arc. For an arc from C
  // to A, the walk starts at A, finds no driven carry input and the arc is cut.
  for (GNR_ATOM_ITERM* cin = carry_in(d_atom); cin && cin->is_connected();) {
    GNR_ATOM_OTERM* source = cin->get_source();
    if (!source) break;
    GNR_ATOM_NODE* upstream = source->get_my_node();
    if (upstream == s_atom) return false;
    if (++steps > m_atom_of_id.size()) {
      const std::string text = mem_format("The carry chain into atom %d loops", static_cast<int>(d_atom->get_id()));
      ZEP_INTERNAL_ERROR(text.c_str());
    }
    cin = carry_in(upstream);
  }
  return true;
}

bool ZEP_PHYSICAL_VISITOR::cut_false_clock_arc(GNR_ATOM_NODE*, const GUMB_PHYSICAL_TIMING_EDGE_ARC& arc) {
  // In a clock buffer, an arc from an input of one atom to an output of another is dropped
  // whatever its port types or arc type. Arcs within one atom remain.
  if (arc.src.atom_id == arc.dst.atom_id || !is_input(arc.src) || !is_output(arc.dst)) return false;
  ZEP_PHYSICAL_BANNER_HERE(ZEP_BANNER_CLOCK_CUT);
  return true;
}

bool ZEP_PHYSICAL_VISITOR::cut_lutram_arc(GNR_ATOM_NODE*, const GUMB_PHYSICAL_TIMING_EDGE_ARC& arc,
                                          bool is_clock_arc) {
  if (!is_input(arc.src) || !is_output(arc.dst) || arc.dst.type != 42) return false;  // DB_PORT_B_DATA_OUT
  // An arc from input type 107 is dropped whether it is a clock arc or not.
  if (arc.src.type == 107) {
    ZEP_PHYSICAL_BANNER_HERE(ZEP_BANNER_LUTRAM_ADDRESS_CUT);
    return true;
  }
  // From the clock input only the combinational arc is dropped. The clock arc between the same two
  // ports stays and reaches add_register_arc, which builds the output timing from it.
  if (arc.src.type == 33 && !is_clock_arc) {  // DB_CLOCK0
    ZEP_PHYSICAL_BANNER_HERE(ZEP_BANNER_LUTRAM_CLOCK_CUT);
    return true;
  }
  return false;
}

bool ZEP_PHYSICAL_VISITOR::cut_self_arc(GNR_ATOM_NODE* atom, const GUMB_PHYSICAL_TIMING_EDGE_ARC& arc) {
  const GUMB_PHYSICAL_TIMING_PORT& s = arc.src;
  const GUMB_PHYSICAL_TIMING_PORT& d = arc.dst;
  // Type, atom and local port must all agree before an arc counts as leading to itself.
  if (s.type != d.type || s.atom_id != d.atom_id || s.local_port_id != d.local_port_id) return false;
  // Only a clock buffer may have such an arc, and it is dropped. In another atom it would be a
  // combinational loop on one node, so the visit stops.
  if (type_of(atom) == ZEP_CLKBUF) {
    ZEP_PHYSICAL_BANNER_HERE(ZEP_BANNER_CLKBUF_SELF_ARC);
    return true;
  }
  const std::string text = mem_format(" ATOM Type: %s (atom id %d) with node %s has a combinational edge to itself",
                                      atom_type_name(atom), static_cast<int>(atom->get_id()), s.name.c_str());
  // No return follows, so the function counts on the error not coming back.
  ZEP_INTERNAL_ERROR(text.c_str());
}

// ---------------------------------------------------------------------------------------------
// Same-instance buffer connections

bool zep_is_same_instance_buffer_connection(GNR_ATOM_OTERM* src_oterm, GNR_ATOM_ITERM* dst_iterm) {
  if (!src_oterm || !dst_iterm) ZEP_INTERNAL_ERROR("src_oterm && dst_iterm");
  GNR_ATOM_NODE* src_atom = src_oterm->get_my_node();
  GNR_ATOM_NODE* dst_atom = dst_iterm->get_my_node();
  ZEP_CHECK(src_atom != NULL && dst_atom != NULL, "atom != NULL");
  // The instances are looked up only if the source is an input buffer or the load an output
  // buffer. Other pairs are answered with false at once.
  if (!src_atom->is_input_buffer() && !dst_atom->is_output_buffer()) return false;
  unsigned src_index = 0;
  unsigned dst_index = 0;
  // The index within the instance is required by the call but not compared. Atoms at different
  // places in one instance therefore still count as the same instance.
  const ZORF_INSTANCE* src_instance = R7Q9_STA_INTERFACE::get_instance(src_atom, &src_index);
  const ZORF_INSTANCE* dst_instance = R7Q9_STA_INTERFACE::get_instance(dst_atom, &dst_index);
  ZEP_CHECK(src_instance != NULL && dst_instance != NULL, "instance != NULL");
  return src_instance->get_instance_number() == dst_instance->get_instance_number();
}
