// The IO-side register blocks of the TorvexV family: the input registers with optional phase
// alignment, the input register block, the double-data-rate output register block (shared
// builders), and the output alignment, the input/output register block and the block of atom type
// 216 (bodies of the TorvexV class). Each turns the atom's hard registers into register nodes with
// their micro delays, clock, clear and data edges, and connects them to the atom's outputs.
#include "db_gnr_atom/gnr_atom.h"
#include "kvs_rbq/rbq_netlist.h"
#include "nrv_enum_type_sys.h"
#include "yop_wuh/wuh_interface.h"
#include "zep_check.h"
#include "zep_torvexv_build_steps.h"
#include "zep_torvexv_visitor.h"

namespace {

// Parameters of the blocks; the cycle-delay modes' values belong to the atom library.
enum GNR_ATOM_CYCLE_DELAY_MODE_ENUM : int32_t {};
constexpr uint32_t ZEP_IPA_PHASE_TRANSFER = 239;       // boolean
constexpr uint32_t ZEP_OUT_DFF_FROM_563 = 244;         // boolean, true when absent
constexpr uint32_t ZEP_OA_BYPASS = 274;                // boolean
constexpr uint32_t ZEP_IN_OUT_DFF_LOW_OUTPUTS = 484;   // boolean
constexpr uint32_t ZEP_216_REGISTERED = 485;           // boolean
constexpr uint32_t ZEP_CYCLE_DELAY_1 = 87;             // cycle-delay modes
constexpr uint32_t ZEP_CYCLE_DELAY_2 = 174;
constexpr uint32_t ZEP_CYCLE_DELAY_3 = 88;

constexpr int32_t ZEP_PHASE_TRANSFER_OUT = 527;
constexpr DB_INPUT_PORT_TYPE ZEP_DATA_IN = static_cast<DB_INPUT_PORT_TYPE>(19);

bool bool_parameter(GNR_ATOM_NODE* atom, uint32_t id, bool absent) {
  WUH_INTERFACE* wuh = wuh_current_interface();
  bool value = false;
  if (wuh == nullptr || !wuh->get_bool_data(atom, id, &value)) return absent;
  return value;
}

// A cycle-delay mode; 0 when the atom does not have it.
int32_t cycle_delay_mode(GNR_ATOM_NODE* atom, uint32_t id) {
  NRV_ENUM_TYPE<GNR_ATOM_CYCLE_DELAY_MODE_ENUM> mode;
  WUH_INTERFACE* wuh = wuh_current_interface();
  if (wuh == nullptr || !wuh->get_enum_data(atom, id, &mode)) return 0;
  return static_cast<int32_t>(mode.get_value());
}

// The register of an observable output term, or, when the atom has no such term, a buried
// register named after the atom's instance with the suffix; micro delays of the buried type.
RBQ_NODE* observable_or_named_register(ZEP_TORVEXV_BUILD_STEPS& s, int32_t output, const char* suffix,
                                       int32_t buried, std::source_location where) {
  GNR_ATOM_OTERM* oterm = s.oterm(output);
  RBQ_NODE* node = oterm != nullptr
                       ? s.reg(oterm, "new_node != NULL", where)
                       : s.visitor().create_buried_reg_node(s.atom(), s.atom()->get_instance_name(), suffix, false, false);
  zep_check_at(node != nullptr, "new_node != NULL", where);
  s.register_timing(node, buried);
  return node;
}

// A named buried register with the micro delays of the buried type.
RBQ_NODE* named_register(ZEP_TORVEXV_BUILD_STEPS& s, const char* suffix, int32_t buried) {
  RBQ_NODE* node = s.visitor().create_buried_reg_node(s.atom(), s.atom()->get_instance_name(), suffix, false, false);
  s.register_timing(node, buried);
  return node;
}

// The register of an observable output term with the micro delays of the buried type
// (create_node_for_oterm_by_type); `missing_text` when the atom has no such term.
RBQ_NODE* observable_register(ZEP_TORVEXV_BUILD_STEPS& s, int32_t output, int32_t index, int32_t buried,
                              const char* missing_text, std::source_location where) {
  RBQ_NODE* node = s.visitor().create_node_for_oterm_by_type(s.atom(), static_cast<DB_OUTPUT_PORT_TYPE>(output), index,
                                                             s.bur(buried));
  zep_check_at(node != nullptr, missing_text, where);
  return node;
}

void clock_and_clear(ZEP_TORVEXV_BUILD_STEPS& s, RBQ_NODE* node, int32_t buried) {
  s.clock(node, DB_CLOCK, buried);
  s.clear(node, DB_CLEAR, buried);
}

RBQ_EDGE* buried_to_output(ZEP_TORVEXV_BUILD_STEPS& s, RBQ_NODE* from, RBQ_NODE* to, int32_t buried, int32_t output) {
  return s.visitor().create_buried_to_output_delay_edge(s.atom(), from, to, s.bur(buried),
                                                        static_cast<DB_OUTPUT_PORT_TYPE>(output), ::DB_MAX_INPUT_PORT_TYPE);
}

// The warning for a connected output of a type the atom type does not declare.
void warn_unless_declared(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* oterm, GNR_ATOM_OTERM* visited) {
  if (atom->check_output_type(oterm->get_any_usage_as())) return;
  zep_debug(ZEP_KALDO_UNSUPPORTED_OUTPUT, atom->get_oport_type_name(visited->get_any_usage_as()),
            static_cast<int>(visited->get_index()));
}

// The input registers behind one data output of the phase-alignment block.
void build_phase_alignment_output(ZEP_TORVEXV_BUILD_STEPS& s, GNR_ATOM_OTERM* out, std::source_location where) {
  GNR_ATOM_NODE* atom = s.atom();
  const bool phase_transfer = bool_parameter(atom, ZEP_IPA_PHASE_TRANSFER, false);
  const int32_t mode = cycle_delay_mode(atom, ZEP_CYCLE_DELAY_3);
  const bool simple = mode == 0 || mode == 4;
  RBQ_NODE* dffin = observable_or_named_register(s, DB_DFF_IN, "DFFIN", 18, where);
  s.data(dffin, ZEP_DATA_IN, 18);
  clock_and_clear(s, dffin, 18);
  if (!phase_transfer) {
    RBQ_NODE* reg = s.reg(out, "new_node != NULL", where);
    s.register_timing(reg, DB_OUTPUT_DFF);
    clock_and_clear(s, reg, DB_OUTPUT_DFF);
    return;
  }
  RBQ_NODE* node = s.comb(out, "new_node != NULL", where);
  RBQ_NODE* dff1t = observable_or_named_register(s, ZEP_PHASE_TRANSFER_OUT, "DFF1T", 19, where);
  clock_and_clear(s, dff1t, 19);
  if (simple) {
    RBQ_NODE* transfer = named_register(s, "DFFPHASETRANSFER", 166);
    clock_and_clear(s, transfer, 166);
    buried_to_output(s, transfer, node, 166, ::DB_DATA_OUT);
  }
  buried_to_output(s, dffin, node, 18, ::DB_DATA_OUT);
  buried_to_output(s, dff1t, node, 19, ::DB_DATA_OUT);
}

// One half of the output register block: the output register R of (DB_DATA_OUT, index) behind
// `out_buried`, fed by the inverted-clock register D of (DB_DFF_IN, index) behind `in_buried`,
// which captures input 19 of that index.
void build_out_dff_pair(ZEP_TORVEXV_BUILD_STEPS& s, int32_t index, int32_t out_buried, int32_t in_buried,
                        std::source_location where) {
  RBQ_NODE* r = s.reg(s.oterm(::DB_DATA_OUT, index), "new_node != NULL", where);
  s.register_timing(r, out_buried);
  s.clock(r, DB_CLOCK, out_buried);
  RBQ_NODE* d = s.reg(s.oterm(DB_DFF_IN, index), "new_node != NULL", where);
  s.register_timing(d, in_buried);
  s.clock(d, DB_CLOCK, in_buried);
  s.visitor().create_buried_to_buried_delay_edge(s.atom(), d, r, s.bur(in_buried), s.bur(out_buried),
                                                 ::DB_MAX_INPUT_PORT_TYPE);
  s.data(d, ZEP_DATA_IN, in_buried, index);
  d->set_flag(RBQ_NODE_FLAG_INVERTED_CLOCK);
}

// One combinational output of the output register block, fed by its named register and, with
// parameter 244, by input 563 of the same half.
void build_out_dff_comb(ZEP_TORVEXV_BUILD_STEPS& s, int32_t output_index, int32_t input_index, bool from_563,
                        const char* suffix, int32_t buried, std::source_location where) {
  RBQ_NODE* c = s.comb(s.oterm(::DB_DATA_OUT, output_index), "new_node != NULL", where);
  if (from_563) s.data_out(c, 563, ::DB_DATA_OUT, input_index);
  RBQ_NODE* reg = named_register(s, suffix, buried);
  s.clock(reg, DB_CLOCK, buried);
  s.data(reg, ZEP_DATA_IN, buried, input_index);
  buried_to_output(s, reg, c, buried, ::DB_DATA_OUT);
}

// One data output of the output alignment block.
void build_output_alignment_output(ZEP_TORVEXV_BUILD_STEPS& s, GNR_ATOM_OTERM* out, std::source_location where) {
  GNR_ATOM_NODE* atom = s.atom();
  const bool bypass = bool_parameter(atom, ZEP_OA_BYPASS, false);
  const int32_t m1 = cycle_delay_mode(atom, ZEP_CYCLE_DELAY_1);
  const int32_t m2 = cycle_delay_mode(atom, ZEP_CYCLE_DELAY_2);
  const int32_t m3 = cycle_delay_mode(atom, ZEP_CYCLE_DELAY_3);
  RBQ_NODE* n = s.visitor().get_or_create_comb_node_for_oterm(out);
  zep_check_at(n != nullptr, "Cannot create RBQ_NODE for OUTPUT_ALIGNMENT DATAOUT oterm", where);
  constexpr const char* pt_text = "Cannot create RBQ_NODE for OUTPUT_ALIGNMENT PHASE_TRANSFER_DFF";
  RBQ_NODE* pt = nullptr;
  if (!bypass) {
    RBQ_NODE* in0 = observable_register(s, DB_DFF_IN, 0, 18, "Cannot create RBQ_NODE for OUTPUT_ALIGNMENT IN0_DFF", where);
    clock_and_clear(s, in0, 18);
    s.data(in0, ZEP_DATA_IN, 18);
    if (m1 != 0 && m2 != 0 && m3 != 0) buried_to_output(s, in0, n, 18, ::DB_DATA_OUT);
    if (m1 != 1 && m2 != 0 && m3 != 0) {
      RBQ_NODE* in1 = observable_register(s, ZEP_PHASE_TRANSFER_OUT, 0, 19,
                                          "Cannot create RBQ_NODE for OUTPUT_ALIGNMENT IN1_DFF", where);
      clock_and_clear(s, in1, 19);
      buried_to_output(s, in1, n, 19, ::DB_DATA_OUT);
    }
    if (m2 != 1 && m3 != 0) {
      RBQ_NODE* in2 = observable_register(s, 4280, 0, 20, "Cannot create RBQ_NODE for OUTPUT_ALIGNMENT IN2_DFF", where);
      clock_and_clear(s, in2, 20);
      buried_to_output(s, in2, n, 20, ::DB_DATA_OUT);
    }
  } else {
    if (m3 != 1) {
      pt = observable_register(s, 568, 0, 166, pt_text, where);
      clock_and_clear(s, pt, 166);
      s.data(pt, ZEP_DATA_IN, 166);
    }
    if (m3 != 0) s.data_out(n, ZEP_DATA_IN, ::DB_DATA_OUT, 0);
  }
  if (m3 == 1) return;
  // The phase-transfer register feeds the output; without the bypass it has no edges of its own.
  if (pt == nullptr) pt = observable_register(s, 568, 0, 166, pt_text, where);
  buried_to_output(s, pt, n, 166, ::DB_DATA_OUT);
}

// One output of the in/out register block: a register behind DB_OUTPUT_DFF clocked by input 3204.
void build_in_out_dff_output(ZEP_TORVEXV_BUILD_STEPS& s, GNR_ATOM_OTERM* out, std::source_location where) {
  ZEP_RECURSIVE_VISITOR& v = s.visitor();
  if (out == nullptr || !v.should_build_node(v.get_netlist()->get_rbq_node_from_oterm(out), nullptr)) return;
  RBQ_NODE* reg = s.reg(out, "new_node != NULL", where);
  s.register_timing(reg, DB_OUTPUT_DFF, ::DB_DATA_OUT);
  s.clock(reg, 3204, DB_OUTPUT_DFF);
}

// The observable registers of the in/out register block: output type, buried type, clock input,
// data input.
struct ZEP_OBSERVABLE_ROW {
  int32_t output, buried, clock, data;
};
constexpr ZEP_OBSERVABLE_ROW s_in_out_observables[] = {
    {4560, 17, 3200, 19}, {4561, 17, 3200, 19}, {4562, 17, 3200, 19},
    {4563, 17, 3200, 19}, {4565, 148, 3200, 32}, {4564, 147, 3204, 44},
};

// One output of the block of atom type 216: its node, fed from its two output-side registers
// (the first of the three captures `data`), all clocked by input 3204.
struct ZEP_216_OUTPUT {
  int32_t output;
  int32_t observables[3];  // the three registers' output types
  int32_t buried[3];
  int32_t data;
};
constexpr ZEP_216_OUTPUT s_216_registered = {4559, {4566, 4567, 4568}, {149, 150, 151}, 44};
constexpr ZEP_216_OUTPUT s_216_second = {4557, {4569, 4570, 4571}, {18, 19, 20}, 3209};

void build_216_registers(ZEP_TORVEXV_BUILD_STEPS& s, const ZEP_216_OUTPUT& row, RBQ_NODE* n, std::source_location where) {
  RBQ_NODE* regs[3];
  for (int k = 0; k < 3; ++k) regs[k] = observable_register(s, row.observables[k], 0, row.buried[k], "oterm != 0", where);
  s.data(regs[0], row.data, row.buried[0]);
  for (int k = 0; k < 3; ++k) s.clock(regs[k], 3204, row.buried[k]);
  buried_to_output(s, regs[1], n, row.buried[1], row.output);
  buried_to_output(s, regs[2], n, row.buried[2], row.output);
}

// A block reached again in a full build through an output that got no node (an output the
// block does not build) is built already when another of its outputs has its node: building it
// again would double its registers' edges. The update-only modes rewrite the delays of every
// visit.
bool built_in_this_build(ZEP_RECURSIVE_VISITOR& v, GNR_ATOM_NODE* atom) {
  if (v.update_rbq_only()) return false;
  for (auto it = atom->begin_oterm(); it != atom->end_oterm(); ++it) {
    if (v.get_netlist()->get_rbq_node_from_oterm(*it) != nullptr) return true;
  }
  return false;
}

// The build step of a builder's frame for the blocks that build the whole atom on one visit: the
// steps with the atom's build steps, unless an earlier visit of this build built the atom; then
// the plain hand-over.
template <class STEPS>
void build_whole_block_once(ZEP_RECURSIVE_VISITOR& v, const ZEP_TORVEXV_FRAME& frame, GNR_ATOM_NODE* atom,
                            STEPS&& steps) {
  frame.build(ZEP_KALDO_BUILD_DEFAULT, ZEP_TORVEXV_HAND_OVER_PLAIN, [&] {
    ZEP_TORVEXV_BUILD_STEPS s(v, atom);
    if (!built_in_this_build(v, atom)) steps(s);
  });
}

// The output's node when the atom has the output and it is connected, else null.
RBQ_NODE* connected_output_node(ZEP_TORVEXV_BUILD_STEPS& s, int32_t output, std::source_location where) {
  GNR_ATOM_OTERM* oterm = s.oterm(output);
  if (oterm == nullptr || !zep_is_connected(oterm)) return nullptr;
  return s.comb(oterm, "new_node != NULL", where);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Builders

void ZEP_RECURSIVE_VISITOR::build_torvexv_input_phase_alignment(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                                                                RBQ_EDGE* original_visitor_wex_edge) {
  ZEP_TORVEXV_FRAME frame(*this, gnr_node, original_oterm, original_visitor_wex_edge);
  frame.check_entry(ZEP_KALDO_CHECKS_A);
  build_whole_block_once(*this, frame, gnr_node, [&](ZEP_TORVEXV_BUILD_STEPS& s) {
    for (auto it = gnr_node->begin_oterm(); it != gnr_node->end_oterm(); ++it) {
      GNR_ATOM_OTERM* oterm = *it;
      if (!zep_is_connected(oterm)) continue;
      if (oterm->get_any_usage_as() == ::DB_DATA_OUT) {
        build_phase_alignment_output(s, oterm, frame.where());
      } else {
        warn_unless_declared(gnr_node, oterm, original_oterm);
      }
    }
  });
}

void ZEP_RECURSIVE_VISITOR::build_torvexv_io_pad_dffin(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                                                       RBQ_EDGE* original_visitor_wex_edge) {
  ZEP_TORVEXV_FRAME frame(*this, gnr_node, original_oterm, original_visitor_wex_edge);
  frame.check_entry(ZEP_KALDO_CHECKS_B);
  frame.build(ZEP_KALDO_BUILD_DEFAULT, ZEP_TORVEXV_HAND_OVER_PLAIN, [&] {
    ZEP_TORVEXV_BUILD_STEPS s(*this, gnr_node);
    for (auto it = gnr_node->begin_oterm(); it != gnr_node->end_oterm(); ++it) {
      if (zep_is_connected(*it)) s.comb(*it, "new_node != NULL", frame.where());
    }
    RBQ_NODE* dffin = observable_or_named_register(s, DB_DFF_IN, "DFFIN", 28, frame.where());
    s.data(dffin, 369, 28);
    s.clock(dffin, DB_CLOCK, 28);
  });
}

void ZEP_RECURSIVE_VISITOR::build_torvexv_out_dff_block(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                                                        RBQ_EDGE* original_visitor_wex_edge) {
  ZEP_TORVEXV_FRAME frame(*this, gnr_node, original_oterm, original_visitor_wex_edge);
  frame.check_entry(ZEP_KALDO_CHECKS_A);
  frame.build(ZEP_KALDO_BUILD_DEFAULT, ZEP_TORVEXV_HAND_OVER_PLAIN, [&] {
    ZEP_TORVEXV_BUILD_STEPS s(*this, gnr_node);
    build_out_dff_pair(s, 0, 22, 18, frame.where());
    build_out_dff_pair(s, 1, 23, 19, frame.where());
    const bool from_563 = bool_parameter(gnr_node, ZEP_OUT_DFF_FROM_563, true);
    build_out_dff_comb(s, 2, 0, from_563, "OUT2_DFF", 167, frame.where());
    build_out_dff_comb(s, 3, 1, from_563, "OUT3_DFF", 168, frame.where());
  });
}

void zep_build_output_alignment(ZEP_RECURSIVE_VISITOR& v, GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                RBQ_EDGE* original_visitor_wex_edge, std::source_location where) {
  ZEP_TORVEXV_FRAME frame(v, atom, original_oterm, original_visitor_wex_edge, where);
  frame.check_entry(ZEP_KALDO_CHECKS_A);
  frame.require(original_oterm->get_any_usage_as() == ::DB_DATA_OUT, "Unsupported oterm type");
  build_whole_block_once(v, frame, atom, [&](ZEP_TORVEXV_BUILD_STEPS& s) {
    for (auto it = atom->begin_oterm(); it != atom->end_oterm(); ++it) {
      if (zep_is_connected(*it) && (*it)->get_any_usage_as() != ::DB_DATA_OUT) warn_unless_declared(atom, *it, original_oterm);
    }
    for (auto it = atom->begin_oterm(); it != atom->end_oterm(); ++it) {
      if (zep_is_connected(*it) && (*it)->get_any_usage_as() == ::DB_DATA_OUT) {
        build_output_alignment_output(s, *it, frame.where());
      }
    }
  });
}

void zep_build_in_out_dff_block(ZEP_RECURSIVE_VISITOR& v, GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                RBQ_EDGE* original_visitor_wex_edge, int32_t fixed_pair,
                                std::source_location where) {
  ZEP_TORVEXV_FRAME frame(v, atom, original_oterm, original_visitor_wex_edge, where);
  frame.check_entry(ZEP_KALDO_CHECKS_A);
  build_whole_block_once(v, frame, atom, [&](ZEP_TORVEXV_BUILD_STEPS& s) {
    GNR_ATOM_OTERM* first_fixed = s.oterm(::DB_DATA_OUT, fixed_pair);
    if (first_fixed == nullptr || !zep_is_connected(first_fixed)) return;
    const bool other_pair = bool_parameter(atom, ZEP_IN_OUT_DFF_LOW_OUTPUTS, false);
    for (int32_t k = 0; k < 4; ++k) {
      const bool fixed = k == fixed_pair || k == fixed_pair + 1;
      if (fixed || other_pair) build_in_out_dff_output(s, s.oterm(::DB_DATA_OUT, k), frame.where());
    }
    for (const ZEP_OBSERVABLE_ROW& row : s_in_out_observables) {
      RBQ_NODE* reg = observable_register(s, row.output, 0, row.buried, "oterm != 0", frame.where());
      s.clock(reg, row.clock, row.buried);
      s.data(reg, row.data, row.buried);
    }
  });
}

void zep_build_atom_type_216(ZEP_RECURSIVE_VISITOR& v, GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                             RBQ_EDGE* original_visitor_wex_edge, std::source_location where) {
  ZEP_TORVEXV_FRAME frame(v, atom, original_oterm, original_visitor_wex_edge, where);
  frame.check_entry(ZEP_KALDO_CHECKS_A);
  build_whole_block_once(v, frame, atom, [&](ZEP_TORVEXV_BUILD_STEPS& s) {
    if (RBQ_NODE* n = connected_output_node(s, s_216_registered.output, frame.where())) {
      if (bool_parameter(atom, ZEP_216_REGISTERED, false)) {
        build_216_registers(s, s_216_registered, n, frame.where());
      } else {
        s.data_out(n, s_216_registered.data, s_216_registered.output, 0);
      }
    }
    if (RBQ_NODE* n = connected_output_node(s, s_216_second.output, frame.where())) {
      build_216_registers(s, s_216_second, n, frame.where());
    }
  });
}

// The TorvexV class's bodies of the shared blocks: registers 2 and 3 of the in/out register block
// are its fixed pair.
void ZEP_TORVEXV_VISITOR::visit_torvexv_output_alignment(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                                         RBQ_EDGE* original_visitor_wex_edge) {
  zep_build_output_alignment(*this, atom, original_oterm, original_visitor_wex_edge);
}

void ZEP_TORVEXV_VISITOR::visit_torvexv_in_out_dff_block(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                                         RBQ_EDGE* original_visitor_wex_edge) {
  zep_build_in_out_dff_block(*this, atom, original_oterm, original_visitor_wex_edge, ZEP_IN_OUT_DFF_TORVEXV_PAIR);
}

void ZEP_TORVEXV_VISITOR::visit_atom_type_216(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                              RBQ_EDGE* original_visitor_wex_edge) {
  zep_build_atom_type_216(*this, atom, original_oterm, original_visitor_wex_edge);
}
