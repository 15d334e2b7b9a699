// Debug dump files beside the design's outputs: the port list of the atoms the block handlers
// build, the timing netlist's connectivity and the timing graph (cell edges per recorded atom).
// Each file has its own switch, off by default and read once.
#include <fstream>
#include <ostream>
#include <string>

#include "db_gnr_atom/gnr_atom.h"
#include "db_owq/db_owq.h"
#include "jov_cfg_ini/jov_cfg_ini.h"
#include "kvs_rbq/rbq_netlist.h"
#include "zep_check.h"
#include "zep_recursive_visitor.h"

namespace {

// Three optional text dumps for checking how the timing netlist was built. The port list is
// appended atom by atom, one open and close of its file per call. The timing graph takes two
// steps: atoms are first recorded in m_timing_graph_dump_atoms, and the final dump then goes from
// each one's output terms to their netlist nodes and the edges entering those nodes. That final
// dump must therefore run after the build passes, as build_rbq_netlist does. Connectivity needs no
// recording, since the netlist object writes it itself.
bool dump_port_list_on() {
  static const bool s_on = cfg_is_on("ZEP_DEBUG_DUMP_PORT_LIST", false);
  return s_on;
}
// Has an effect only together with the port list switch; alone it produces no file.
bool dump_unconnected_ports_on() {
  static const bool s_on = cfg_is_on("ZEP_DEBUG_DUMP_PORT_LIST_UNCONNECTED_PORTS_AS_WELL", false);
  return s_on;
}
bool dump_timing_graph_on() {
  static const bool s_on = cfg_is_on("ZEP_DEBUG_DUMP_TIMING_GRAPH", false);
  return s_on;
}
bool dump_connectivity_on() {
  static const bool s_on = cfg_is_on("ZEP_DEBUG_DUMP_TIMING_CONNECTIVITY", false);
  return s_on;
}
// Only adds delays to the connectivity dump; without that dump's switch it changes nothing.
bool dump_connectivity_delays_on() {
  static const bool s_on = cfg_is_on("ZEP_DEBUG_DUMP_TIMING_CONNECTIVITY_DELAYS", false);
  return s_on;
}

// Streaming a null char pointer is undefined behaviour, so a missing name is printed as an empty
// string.
const char* name_or_empty(const char* text) { return text ? text : ""; }

void write_atom_header(std::ostream& os, const GNR_ATOM_NODE* atom) {
  os << "- ATOM ------------------------\n";
  os << "Atom Type: " << name_or_empty(OWQ_TRANSLATOR::get_debug_string_name(atom->get_atom_type())) << "\n";
  os << "Atom ID: " << atom->get_id() << "\n";
}

void write_iterm_line(std::ostream& os, const GNR_ATOM_ITERM* iterm) {
  os << "  " << name_or_empty(OWQ_TRANSLATOR::get_debug_string_name(iterm->get_any_usage_as())) << "["
     << iterm->get_index() << "] (" << iterm->get_wysiwyg_port_name() << ")\n";
}

void write_oterm_line(std::ostream& os, const GNR_ATOM_OTERM* oterm) {
  os << "  " << name_or_empty(OWQ_TRANSLATOR::get_debug_string_name(oterm->get_any_usage_as())) << "["
     << oterm->get_index() << "] (" << oterm->get_wysiwyg_port_name() << ")\n";
}

}  // namespace

// Appends one section for this atom. Because the file is opened in append mode, sections of
// successive calls accumulate, and text already in the file stays in front of them. A call for the
// same atom twice gives two sections.
void ZEP_RECURSIVE_VISITOR::debug_dump_port_list(GNR_ATOM_NODE* gnr_node) {
  const bool unconnected_as_well = dump_unconnected_ports_on();
  if (!dump_port_list_on()) return;
  ZEP_CHECK(gnr_node != NULL, "gnr_node != NULL");
  std::ofstream ofs(zep_debug_file_path(m_facade, ".zep_port_list_dump"), std::ios::out | std::ios::app);
  ZEP_CHECK(ofs.is_open(), "ofs.is_open()");
  write_atom_header(ofs, gnr_node);
  ofs << "INPUTS (connected):\n";
  for (auto it = gnr_node->begin_iterm(); it != gnr_node->end_iterm(); ++it)
    if ((*it)->is_connected()) write_iterm_line(ofs, *it);
  ofs << "OUTPUTS (connected):\n";
  for (auto it = gnr_node->begin_oterm(); it != gnr_node->end_oterm(); ++it)
    if (zep_is_connected(*it)) write_oterm_line(ofs, *it);
  if (unconnected_as_well) {
    ofs << "INPUTS (NOT connected):\n";
    for (auto it = gnr_node->begin_iterm(); it != gnr_node->end_iterm(); ++it)
      if (!(*it)->is_connected()) write_iterm_line(ofs, *it);
    ofs << "OUTPUTS (NOT connected):\n";
    for (auto it = gnr_node->begin_oterm(); it != gnr_node->end_oterm(); ++it)
      if (!zep_is_connected(*it)) write_oterm_line(ofs, *it);
  }
  ofs << "\n";
  ofs.close();
}

// Keeps the bare pointer, so the atom has to stay alive until the graph dump reads it. Sections
// come out in recording order, and an atom recorded twice is written twice.
void ZEP_RECURSIVE_VISITOR::debug_record_atom_for_timing_graph_dump(GNR_ATOM_NODE* gnr_node) {
  if (!dump_timing_graph_on()) return;
  ZEP_CHECK(gnr_node != NULL, "gnr_node != NULL");
  m_timing_graph_dump_atoms.push_back(gnr_node);
}

// The two dumps are independent of each other. Both files are truncated, so they show only the
// latest call, but the recorded atoms are not cleared here: a second call writes the earlier ones
// again.
void ZEP_RECURSIVE_VISITOR::debug_dump_timing_graph_and_connectivity() {
  const bool graph = dump_timing_graph_on();
  const bool connectivity = dump_connectivity_on();
  const bool with_delays = dump_connectivity_delays_on();

  if (connectivity) {
    const std::string path = zep_debug_file_path(m_facade, ".rbq_connectivity");
    std::ofstream ofs(path, std::ios::out | std::ios::trunc);
    // Opening the file here proves the path is writable before the library gets it, and empties
    // old content.
    ZEP_CHECK(ofs.is_open(), "ofs.is_open()");
    // The timing-netlist library writes the file by its path: the empty stream is closed first
    // so that the two never hold the file at once.
    ofs.close();
    zep_debug("Extracting connectivity");
    ZEP_CHECK(m_netlist != 0, "m_netlist != 0");
    m_netlist->dump_connectivity(path.c_str(), with_delays);
  }

  if (graph) {
    std::ofstream ofs(zep_debug_file_path(m_facade, ".zep_timing_graph_dump"), std::ios::out | std::ios::trunc);
    ZEP_CHECK(ofs.is_open(), "ofs.is_open()");
    ZEP_CHECK(m_netlist != 0, "m_netlist != 0");
    for (GNR_ATOM_NODE* gnr_node : m_timing_graph_dump_atoms) {
      ZEP_CHECK(gnr_node != NULL, "gnr_node != NULL");
      write_atom_header(ofs, gnr_node);
      for (auto it = gnr_node->begin_oterm(); it != gnr_node->end_oterm(); ++it) {
        const int32_t node_id = (*it)->get_rbq_node_id();
        // A negative id means the term has no node. It is tested before the cast, since -1 would
        // turn into 4294967295 as an unsigned id.
        RBQ_NODE* node = node_id >= 0 ? m_netlist->get_node_by_id(static_cast<uint32_t>(node_id)) : nullptr;
        if (!node) continue;
        // The order fixes the output order: clock edges, synch edges, then the remaining fanin.
        // For a node that is neither register nor latch the first two stay null and are skipped
        // below.
        const RBQ_FANIN_EDGE_GROUP* groups[3] = {nullptr, nullptr, &node->get_fanin_edges()};
        if (node->is_reg_or_latch()) {
          groups[0] = node->get_clock_edges();
          groups[1] = node->get_synch_edges();
        }
        for (const RBQ_FANIN_EDGE_GROUP* group : groups) {
          if (!group) continue;
          for (uint32_t edge_id : *group) write_timing_graph_edge_line(ofs, m_netlist->get_edge_by_id(edge_id));
        }
      }
      ofs << "\n";
    }
    ofs.close();
  }
}

// Writes one edge as source, arrow, destination, for example input index 2 to output index 0 as
// "NAME[2] --> NAME[0]". Null edges and edges lacking an end node are dropped silently, so the
// caller can pass lookup results unchecked.
void ZEP_RECURSIVE_VISITOR::write_timing_graph_edge_line(std::ostream& os, const RBQ_EDGE* edge) {
  if (!edge) return;
  const RBQ_NODE* src = edge->get_src_node();
  const RBQ_NODE* dst = edge->get_dst_node();
  if (!src || !dst) return;
  // The source end is an input term when its node has one; the destination end an output term.
  const GNR_ATOM_ITERM* src_iterm = src->get_iterm();
  const GNR_ATOM_OTERM* src_oterm = src_iterm ? nullptr : src->get_oterm();
  const GNR_ATOM_OTERM* dst_oterm = dst->get_oterm();
  const GNR_ATOM_ITERM* dst_iterm = dst_oterm ? nullptr : dst->get_iterm();
  const GNR_ATOM_NODE* src_atom = src_iterm ? src_iterm->get_my_node() : src_oterm ? src_oterm->get_my_node() : nullptr;
  const GNR_ATOM_NODE* dst_atom = dst_oterm ? dst_oterm->get_my_node() : dst_iterm ? dst_iterm->get_my_node() : nullptr;
  // Keeps only edges inside one atom; an interconnect edge between two atoms is left out. The null
  // tests also protect the printing below: a non-null atom means one of the two terms at that end
  // exists, so each else branch can use its term without a check.
  if (!src_atom || !dst_atom || src_atom != dst_atom) return;

  os << "  ";
  if (src_iterm) {
    os << name_or_empty(OWQ_TRANSLATOR::get_debug_string_name(src_iterm->get_any_usage_as())) << "["
       << src_iterm->get_index() << "]";
  } else {
    os << name_or_empty(OWQ_TRANSLATOR::get_debug_string_name(src_oterm->get_any_usage_as())) << "["
       << src_oterm->get_index() << "]";
  }
  os << " --> ";
  if (dst_oterm) {
    os << name_or_empty(OWQ_TRANSLATOR::get_debug_string_name(dst_oterm->get_any_usage_as())) << "["
       << dst_oterm->get_index() << "]";
  } else {
    os << name_or_empty(OWQ_TRANSLATOR::get_debug_string_name(dst_iterm->get_any_usage_as())) << "["
       << dst_iterm->get_index() << "]";
  }
  os << "\n";
}
