// Shared block handlers of the configuration taps: the JTAG block that user logic can tap, the
// configuration CRC checker and the remote-update block.
#include "db_gnr_atom/gnr_atom.h"
#include "kvs_rbq/rbq_netlist.h"
#include "zep_check.h"
#include "zep_kaldo_visitor.h"

// The JTAG block's terms (output type, index 0) in the order they are built: a combinational
// node fed by a data input, or a register of a buried type clocked by the user TCK (192), some
// on its falling edge; the core TDO register is clocked by its own input and has data inputs.
struct ZEP_JTAG_TERM {
  int32_t output_type;
  int32_t input_type;  // data input of a combinational node; the clock of a register
  int32_t buried_type;  // 0: combinational
  bool falling_edge;
  const char* null_text;
  int32_t data_inputs[3];  // of a register; 0: none
};

namespace {

constexpr ZEP_JTAG_TERM s_jtag_terms[] = {
    {129, 196, 0, false, "tdo_node != 0", {}},          {130, 191, 0, false, "tmsutap_node != 0", {}},
    {131, 192, 0, false, "tckutap_node != 0", {}},      {132, 193, 0, false, "tdiutap_node != 0", {}},
    {133, 192, 196, true, "shiftuser_node != 0", {}},   {134, 192, 0, false, "clkdruser_node != 0", {}},
    {135, 192, 0, false, "updateuser_node != 0", {}},   {136, 192, 197, false, "runidleuser_node != 0", {}},
    {137, 192, 198, true, "usr1user_node != 0", {}},
};
// The same with the core TDO register (output 923) after tdo.
constexpr ZEP_JTAG_TERM s_jtag_tdocore_terms[] = {
    {129, 196, 0, false, "tdo_node != 0", {}},
    {923, 923, 229, false, "tdocore_node != 0", {925, 922, 924}},
    {130, 191, 0, false, "tmsutap_node != 0", {}},      {131, 192, 0, false, "tckutap_node != 0", {}},
    {132, 193, 0, false, "tdiutap_node != 0", {}},      {133, 192, 196, true, "shiftuser_node != 0", {}},
    {134, 192, 0, false, "clkdruser_node != 0", {}},    {135, 192, 0, false, "updateuser_node != 0", {}},
    {136, 192, 197, false, "runidleuser_node != 0", {}}, {137, 192, 198, true, "usr1user_node != 0", {}},
};
constexpr int ZEP_JTAG_TERM_COUNT = sizeof(s_jtag_terms) / sizeof(s_jtag_terms[0]);
constexpr int ZEP_JTAG_TDOCORE_TERM_COUNT = sizeof(s_jtag_tdocore_terms) / sizeof(s_jtag_tdocore_terms[0]);
constexpr int ZEP_JTAG_MAX_TERMS = ZEP_JTAG_TDOCORE_TERM_COUNT;

constexpr const char* ZEP_JTAG_VISITED_TEXT =
    "(original_oterm == tmsutap_oterm) || (original_oterm == tckutap_oterm) || "
    "(original_oterm == tdiutap_oterm) || (original_oterm == shiftuser_oterm) || "
    "(original_oterm == clkdruser_oterm) || (original_oterm == updateuser_oterm) || "
    "(original_oterm == runidleuser_oterm) || (original_oterm == usr1user_oterm) || "
    "(original_oterm == tdo_oterm)";
constexpr const char* ZEP_JTAG_TDOCORE_VISITED_TEXT =
    "(original_oterm == tmsutap_oterm) || (original_oterm == tckutap_oterm) || "
    "(original_oterm == tdiutap_oterm) || (original_oterm == shiftuser_oterm) || "
    "(original_oterm == clkdruser_oterm) || (original_oterm == updateuser_oterm) || "
    "(original_oterm == runidleuser_oterm) || (original_oterm == usr1user_oterm) || "
    "(original_oterm == tdo_oterm) || (original_oterm == tdocore_oterm)";

// A JTAG term counts as connected when the atom has it and it has a fanout.
bool jtag_term_is_connected(const GNR_ATOM_OTERM* oterm) {
  return oterm != nullptr && oterm->get_first_fanout() != nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Handlers

void ZEP_RECURSIVE_VISITOR::build_kaldo_jtag(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                                             RBQ_EDGE* original_visitor_wex_edge) {
  ZEP_KALDO_FRAME frame(*this, gnr_node, original_oterm, original_visitor_wex_edge);
  frame.check_entry(ZEP_KALDO_CHECKS_A);
  if (frame.should_build()) {
    ZEP_KALDO_DEVICE_DELAYS delays(*this);
    if (!ZEP_KALDO_STEPS(delays, gnr_node, original_oterm).jtag()) {
      // A visit through a term that drives nothing builds nothing and carries no edge.
      ZEP_CHECK(original_visitor_wex_edge == 0, "original_visitor_wex_edge == 0");
      return;
    }
  }
  frame.hand_over_required("new_node != NULL", "new_node->get_oterm() == original_oterm");
}

ZEP_KALDO_FRAMED_HANDLER(build_kaldo_crcblock, ZEP_KALDO_CRCBLOCK_FRAME)
ZEP_KALDO_FRAMED_HANDLER(build_kaldo_rublock, ZEP_KALDO_RUBLOCK_FRAME)

// ---------------------------------------------------------------------------------------------
// Build steps

bool ZEP_KALDO_STEPS::jtag() { return jtag_terms(s_jtag_terms, ZEP_JTAG_TERM_COUNT, ZEP_JTAG_VISITED_TEXT); }

bool ZEP_KALDO_STEPS::jtag_with_tdocore() {
  return jtag_terms(s_jtag_tdocore_terms, ZEP_JTAG_TDOCORE_TERM_COUNT, ZEP_JTAG_TDOCORE_VISITED_TEXT);
}

bool ZEP_KALDO_STEPS::jtag_terms(const ZEP_JTAG_TERM* jtag_terms, int count, const char* visited_text) {
  GNR_ATOM_OTERM* terms[ZEP_JTAG_MAX_TERMS];
  bool connected[ZEP_JTAG_MAX_TERMS];
  bool visited_is_a_term = false;
  for (int i = 0; i < count; ++i) {
    terms[i] = oterm_of(jtag_terms[i].output_type);
    connected[i] = jtag_term_is_connected(terms[i]);
    visited_is_a_term |= terms[i] != nullptr && terms[i] == m_oterm;
  }
  check(visited_is_a_term, visited_text);
  if (!jtag_term_is_connected(m_oterm)) return false;
  for (int i = 0; i < count; ++i) {
    if (!connected[i]) continue;
    const ZEP_JTAG_TERM& t = jtag_terms[i];
    if (t.buried_type == 0) {
      RBQ_NODE* node = comb_node(terms[i], t.null_text);
      data_out(node, t.input_type, t.output_type);
      continue;
    }
    RBQ_NODE* node = reg_node(terms[i], t.null_text);
    register_timing(node, t.buried_type, t.output_type);
    if (t.falling_edge) node->set_flag(RBQ_NODE_FLAG_INVERTED_CLOCK);
    clock(node, t.input_type, t.buried_type);
    for (int32_t input : t.data_inputs) {
      if (input != 0) data(node, input, t.buried_type);
    }
  }
  return true;
}

void ZEP_KALDO_STEPS::crcblock() { crc_outputs(false); }
void ZEP_KALDO_STEPS::crc_237() { crc_outputs(true); }

void ZEP_KALDO_STEPS::crc_outputs(bool comb_942) {
  const DB_OUTPUT_PORT_TYPE otype = m_oterm->get_any_usage_as();
  if (otype == 241 || (comb_942 && otype == 942)) {
    comb_node(m_oterm);
  } else if (otype == ::DB_REG_OUT) {
    RBQ_NODE* node = reg_node(m_oterm);
    register_timing(node, 201, ::DB_REG_OUT);
    clock(node, DB_CLOCK, 201);
    for (int32_t input : {262, 257}) data(node, input, 201);
  } else {
    fail_formatted("ERROR: Unsupported CRCLOCK output type %s[%d]", otype);
  }
}

void ZEP_KALDO_STEPS::rublock() {
  if (m_oterm->is_used_as(::DB_REG_OUT)) {
    RBQ_NODE* node = reg_node(m_oterm);
    register_timing(node, 201, ::DB_REG_OUT);
    clock(node, DB_CLOCK, 201);
    for (int32_t input : {259, 257, 258}) data(node, input, 201);
  } else if (m_oterm->is_used_as(static_cast<DB_OUTPUT_PORT_TYPE>(240))) {
    comb_node(m_oterm);
  } else {
    fail_formatted("ERROR: Unsupported RUBLOCK output type %s[%d]", m_oterm->get_any_usage_as());
  }
}
