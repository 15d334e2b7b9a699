// Shared block handlers of the external-memory-interface blocks around the IO cell: the
// delay-locked loop with its up/down counter, the DQS delay chain with its test-select bypass,
// the DQS enable register and its control block, the plain delay chain, the clock delay block,
// the output and input phase-alignment blocks, the IO output register block and the DQS and IO
// configuration blocks. Most build every connected output of the atom on one visit. Each block
// is a frame around steps that take their delays from a delay source: the Kaldo handlers run
// them with the device database, a family with per-atom models with its own source.
#include <source_location>
#include <string>

#include "cmp/cmp_facade.h"
#include "db_gnr_atom/gnr_atom.h"
#include "kvs_rbq/rbq_netlist.h"
#include "nrv_enum_type_sys.h"
#include "yop_wuh/wuh_interface.h"
#include "zep_check.h"
#include "zep_kaldo_visitor.h"

namespace {

// Handlers pass port types as plain int32_t so that raw type numbers and DB_ enumerators can be
// mixed in one call. These casts turn them into the typed arguments the visitor and delay source
// expect, with no range check.
DB_INPUT_PORT_TYPE in(int32_t type) { return static_cast<DB_INPUT_PORT_TYPE>(type); }
DB_OUTPUT_PORT_TYPE out(int32_t type) { return static_cast<DB_OUTPUT_PORT_TYPE>(type); }
DB_BURIED_PORT_TYPE bur(int32_t type) { return static_cast<DB_BURIED_PORT_TYPE>(type); }

// Every edge between two nodes of the atom.
constexpr DB_INPUT_PORT_TYPE ZEP_INNER_EDGE = DB_MAX_INPUT_PORT_TYPE;
// Set on a register after its node is made, for the registers built here whose clock is inverted.
constexpr uint32_t ZEP_INVERTED_CLOCK_FLAG = 0x10;

// Enumerated and boolean parameters of the blocks.
enum GNR_OSK_DLL_DELAYCTRLOUT_MODE_ENUM : int32_t {};
// These enums have a fixed underlying type and no enumerators, so every int32_t is a valid value.
// They serve as distinct template arguments for enum_parameter, and callers compare the result
// with plain numbers.
enum GNR_ATOM_OUTPUT_PHASE_ALIGNMENT_OPERATION_MODE_ENUM : int32_t {};
enum GNR_ATOM_CYCLE_DELAY_MODE_ENUM : int32_t {};
// Parameter ids for the get_*_data calls of the WUH interface. Which getter is used depends on the
// id: enum for 30, 85 and 88, unsigned for 159, bool for the others.
constexpr unsigned ZEP_DLL_DELAYCTRLOUT_MODE = 30;
constexpr unsigned ZEP_OPA_OPERATION_MODE = 85;
constexpr unsigned ZEP_CYCLE_DELAY_MODE = 88;
constexpr unsigned ZEP_DQS_DFF_IN_TIMED = 120;
constexpr unsigned ZEP_DQS_TEST_SELECT = 159;
constexpr unsigned ZEP_IPA_TWO_REGISTERS = 239;
constexpr unsigned ZEP_DQS_ENABLE_CTRL_DFF_IN = 240;
constexpr unsigned ZEP_DQS_ENABLE_CTRL_SECOND_REGISTER = 241;
constexpr unsigned ZEP_IO_OUTPUT_REGISTERS_BYPASS = 244;
constexpr unsigned ZEP_DQS_TEST_SELECT_BYPASS = 273;
constexpr unsigned ZEP_OPA_PHASE_TRANSFER = 274;

// Reads an enumerated parameter as a raw number. With no current interface the result is what a
// default-constructed NRV_ENUM_TYPE reports, since there is no caller-chosen fallback as in
// bool_parameter.
template <class E>
uint32_t enum_parameter(const GNR_ATOM_NODE* atom, unsigned id) {
  NRV_ENUM_TYPE<E> value;
  if (WUH_INTERFACE* wuh = wuh_current_interface()) wuh->get_enum_data(atom, id, &value);
  return value.get_u32();
}
// A boolean parameter, `absent` when it cannot be read.
bool bool_parameter(const GNR_ATOM_NODE* atom, unsigned id, bool absent) {
  bool value = absent;
  WUH_INTERFACE* wuh = wuh_current_interface();
  // A failed read returns `absent` itself and not `value`, so the result does not depend on what
  // the failed call may have left there.
  if (wuh == nullptr || !wuh->get_bool_data(atom, id, &value)) return absent;
  return value;
}

// The build steps on one atom, with the shorthand of the handlers: node creation on the visitor,
// every delay through the source.
class ZEP_MEMIF_STEPS {
 public:
  // The visitor is taken from the delay source, so nodes and delays belong to the same visitor.
  // The references are kept, so the source must outlive this object.
  ZEP_MEMIF_STEPS(ZEP_KALDO_DELAY_SOURCE& delays, GNR_ATOM_NODE* atom)
      : m_v(delays.visitor()), m_d(delays), m_atom(atom) {}

  // The result can be null for a term the atom lacks. Callers that can go on without the term, or
  // that want their own error text, test it before building a node.
  GNR_ATOM_OTERM* term(int32_t type, int index = 0) const {
    return m_atom->get_output_term_by_type(out(type), index);
  }
  // Accepts null so that a missing observable term can be looked up directly. config_block_steps
  // relies on this: no term gives no node, which then goes to should_build_node.
  RBQ_NODE* node_of(const GNR_ATOM_OTERM* oterm) const {
    return oterm ? m_v.get_netlist()->get_rbq_node_from_oterm(oterm) : nullptr;
  }
  RBQ_NODE* comb(GNR_ATOM_OTERM* oterm) {
    RBQ_NODE* node = m_v.get_or_create_comb_node_for_oterm(oterm);
    // A missing node ends in the internal error, so callers use the result without testing it.
    check(node != NULL, "new_node != NULL");
    return node;
  }
  // The term's node when this full build made it already (an earlier term's pass), else its
  // combinational node.
  RBQ_NODE* comb_once(GNR_ATOM_OTERM* oterm) {
    RBQ_NODE* node = node_of(oterm);
    // Reuse applies to a full build only. In update mode the call goes through comb() each time,
    // so the visitor handles the existing node itself.
    return node != nullptr && !m_v.update_rbq_only() ? node : comb(oterm);
  }
  // "Register node for T with b" (b < 0: no micro delays yet).
  RBQ_NODE* reg(GNR_ATOM_OTERM* oterm, int32_t buried_type) {
    // With -1 the caller must call micro() later. This suits places where the register may come
    // either from a term or from buried_reg(), so that one micro() call serves both.
    RBQ_NODE* node = m_v.get_or_create_reg_node_for_oterm(oterm, nullptr);
    check(node != NULL, "new_node != NULL");
    if (buried_type >= 0) micro(node, buried_type);
    return node;
  }
  // A register synthesized under the atom's instance name.
  RBQ_NODE* buried_reg(const char* name) {
    // Used where a register has no output term of its own to hang the node on. It gets no micro
    // delays here, so callers follow it with micro().
    return m_v.create_buried_reg_node(m_atom, m_atom->get_instance_name(), name, false, false);
  }
  void micro(RBQ_NODE* node, int32_t buried_type) {
    m_d.set_register_micro_delays(bur(buried_type), node, m_atom, false);
  }
  void node_delay(RBQ_NODE* node, int32_t buried_type, int32_t output_type) {
    m_d.set_cell_delay_on_fanout_edges(node, bur(buried_type), out(output_type), m_atom, -1);
  }
  void data(RBQ_NODE* node, int32_t input, int32_t buried_type, int index = 0) {
    m_d.create_data_to_buried_edge(m_atom, node, in(input), bur(buried_type), index);
  }
  void clock(RBQ_NODE* node, int32_t input, int32_t buried_type) {
    m_d.create_clock_to_buried_edge(m_atom, node, in(input), bur(buried_type), 0);
  }
  void clear(RBQ_NODE* node, int32_t input, int32_t buried_type) {
    m_d.create_clear_edge(m_atom, node, in(input), bur(buried_type), 0);
  }
  void preset(RBQ_NODE* node, int32_t input, int32_t buried_type) {
    m_d.create_preset_edge(m_atom, node, in(input), bur(buried_type));
  }
  void data_out(RBQ_NODE* node, int32_t input, int32_t output_type, int index = 0) {
    m_d.create_data_to_output_edge(m_atom, node, in(input), out(output_type), index);
  }
  void clock_out(RBQ_NODE* node, int32_t output_type) {
    m_d.create_clock_input_to_output_edge(m_atom, node, DB_CLOCK, out(output_type), 0);
  }
  // Edges between two nodes of the atom: the register-to-register one always from the device
  // database, the register-to-output one from the source, or from the device database where a
  // block keeps it there whatever the source.
  void buried_to_buried(RBQ_NODE* src, RBQ_NODE* dst, int32_t src_type, int32_t dst_type) {
    // Goes to the visitor and not to the delay source, so a family with its own delays cannot
    // change this edge.
    m_v.create_buried_to_buried_delay_edge(m_atom, src, dst, bur(src_type), bur(dst_type), ZEP_INNER_EDGE);
  }
  void buried_to_output(RBQ_NODE* src, RBQ_NODE* dst, int32_t src_type, int32_t output_type) {
    m_d.create_buried_to_output_delay_edge(m_atom, src, dst, bur(src_type), out(output_type), ZEP_INNER_EDGE);
  }
  void device_buried_to_output(RBQ_NODE* src, RBQ_NODE* dst, int32_t src_type, int32_t output_type) {
    // Same edge as buried_to_output, but through the visitor. A caller must choose between the two
    // on purpose, because they differ as soon as the source is not the device database.
    m_v.create_buried_to_output_delay_edge(m_atom, src, dst, bur(src_type), out(output_type), ZEP_INNER_EDGE);
  }
  // A register's clock 7, data 29, optional clear 6 and clock enable 8 (a data edge).
  void output_register_inputs(RBQ_NODE* node, int32_t buried_type, bool with_clear) {
    clock(node, DB_CLOCK, buried_type);
    data(node, 29, buried_type);
    if (with_clear) clear(node, DB_CLEAR, buried_type);
    data(node, DB_CLOCK_ENABLE, buried_type);
  }
  // The internal error at the step's place, in the source's file.
  [[noreturn]] void fail(const char* text, std::source_location where = std::source_location::current()) const {
    // The default argument is evaluated at the call site, so the reported line is the caller's.
    // The file name passes through the source first, which lets it report the step under a file of
    // its own.
    MSG_INTERNAL_ERROR::report(text, "ZEP", m_d.report_file(where.file_name()), static_cast<int>(where.line()));
  }
  void check(bool condition, const char* text, std::source_location where = std::source_location::current()) const {
    // `where` is handed on explicitly. Without it, fail() would take this line as the place of the
    // error instead of the line that called check().
    if (!condition) fail(text, where);
  }
  [[noreturn]] void fail_formatted(const char* format, const GNR_ATOM_OTERM* oterm,
                                   std::source_location where = std::source_location::current()) const {
    // `format` must hold exactly one %s, for the name of the term's port type. The string is kept
    // in a local because both the debug output and the error use its characters.
    const std::string text = zep_format(format, m_atom->get_oport_type_name(oterm->get_any_usage_as()));
    zep_debug("%s", text.c_str());
    fail(text.c_str(), where);
  }
  void warn_unsupported(const GNR_ATOM_OTERM* oterm) const {
    // Silent when the atom accepts the output type. In both cases the phase-alignment steps then
    // leave the term without a node.
    if (m_atom->accepts_output_type(oterm->get_any_usage_as())) return;
    zep_debug(ZEP_KALDO_UNSUPPORTED_OUTPUT, m_atom->get_oport_type_name(oterm->get_any_usage_as()),
              static_cast<int>(oterm->get_index()));
  }
  ZEP_KALDO_DELAY_SOURCE& delays() const { return m_d; }

  ZEP_RECURSIVE_VISITOR& m_v;
  ZEP_KALDO_DELAY_SOURCE& m_d;
  GNR_ATOM_NODE* m_atom;
};

// Whether the atom was built on an earlier visit of this full build: a handler that builds every
// connected output of its atom is also reached through an output that got no node (the walk
// visits unconnected terms of some atoms); it then leaves the atom as it is, instead of making
// its nodes a second time.
bool built_on_earlier_visit(ZEP_RECURSIVE_VISITOR& v, const GNR_ATOM_NODE* atom) {
  // An update works on nodes that exist already, so finding one must not stop it.
  if (v.update_rbq_only()) return false;
  for (auto it = atom->begin_oterm(); it != atom->end_oterm(); ++it) {
    // One connected output with a node is proof enough, because these handlers build the connected
    // outputs together. For example, if outputs A and B got nodes on the visit through A, a later
    // visit through an unconnected term C finds A's node and stops.
    if (zep_is_connected(*it) && v.get_netlist()->get_rbq_node_from_oterm(*it) != nullptr) return true;
  }
  return false;
}

// Used for the blocks that build the whole atom in one visit. The frame's answer covers the
// visited term, the second test the rest of the atom.
bool should_build_atom(const ZEP_KALDO_FRAME& frame) {
  return frame.should_build() && !built_on_earlier_visit(frame.visitor(), frame.atom());
}

// The connected output terms of the atom, in its order.
template <class FN>
void for_each_connected_output(GNR_ATOM_NODE* atom, FN fn) {
  for (auto it = atom->begin_oterm(); it != atom->end_oterm(); ++it) {
    if (zep_is_connected(*it)) fn(*it);
  }
}

// ---------------------------------------------------------------------------------------------
// Delay-locked loop

void dll_steps(ZEP_MEMIF_STEPS& s) {
  // The loop gives each connected output its node and may find the up/down counter on the way.
  // Afterwards the counter must exist whichever output carries it, and its delays and input edges
  // are added in one place. An output type outside the switch is an internal error.
  GNR_ATOM_NODE* gnr_node = s.m_atom;
  RBQ_NODE* counter = nullptr;
  for_each_connected_output(gnr_node, [&](GNR_ATOM_OTERM* t) {
    switch (static_cast<int32_t>(t->get_any_usage_as())) {
      case 344: case 522: s.comb(t); break;
      case 521: s.clock_out(s.comb(t), 521); break;
      case 346: s.clock(s.reg(t, 163), DB_CLOCK, 163); break;
      case 251:
        // In mode 1 output 251 is itself the counter's register. In other modes it is
        // combinational and the counter goes on the observable DB_DFF_IN term below.
        if (enum_parameter<GNR_OSK_DLL_DELAYCTRLOUT_MODE_ENUM>(gnr_node, ZEP_DLL_DELAYCTRLOUT_MODE) == 1) {
          counter = s.reg(t, -1);
        } else {
          s.comb(t);
        }
        break;
      default: s.fail_formatted("Unknown DLL output port type %s", t);
    }
  });
  // Also reached when output 251 is not connected, whatever the mode, since the loop then never
  // sees it.
  if (counter == nullptr) {
    GNR_ATOM_OTERM* observable = s.term(DB_DFF_IN);
    s.check(observable != nullptr, "Cannot find observable oterm for DLL UP_DN_COUNTER");
    counter = s.reg(observable, -1);
  }
  // The counter was made with -1 on both routes, so this is where it gets its micro delays.
  s.micro(counter, 133);
  s.clock(counter, DB_CLOCK, 133);
  // The cast gives the braced list one element type. An int mixed with a DB_ enumerator would not
  // deduce.
  for (int32_t input : {370, 371, static_cast<int32_t>(DB_ASYNCH_LOAD)}) s.data(counter, input, 133);
}

// ---------------------------------------------------------------------------------------------
// DQS blocks

void dqs_delay_chain_steps(ZEP_MEMIF_STEPS& s) {
  // Works in three stages that depend on each other: the chain's combinational output `d`, then
  // the optional register `r`, then the test-select bypass into `d`, which starts from `r` if
  // there is one. The bypass has to come last because it uses both nodes.
  GNR_ATOM_NODE* gnr_node = s.m_atom;
  ZEP_RECURSIVE_VISITOR& v = s.m_v;
  const bool dff_in_timed = bool_parameter(gnr_node, ZEP_DQS_DFF_IN_TIMED, false);
  RBQ_NODE* d = nullptr;
  for_each_connected_output(gnr_node, [&](GNR_ATOM_OTERM* t) {
    switch (static_cast<int32_t>(t->get_any_usage_as())) {
      case 260:
        d = s.comb(t);
        s.data_out(d, DB_DQS_IN, 260);
        break;
      case DB_DFF_IN:
        zep_debug("Observable oterm DB_DFF_IN of DQS_DELAY_CHAIN should not be connected");
        // When the register is timed, the term is left to the register step below. A combinational
        // node made here would take its place.
        if (!dff_in_timed) s.comb(t);
        break;
      default: s.fail_formatted("Unknown DQS_DELAY_CHAIN output port type %s", t);
    }
  });
  RBQ_NODE* r = nullptr;
  // Both the atom's parameter and the delay source must agree. If the source declines, `r` stays
  // null and the bypass starts from the atom's inputs.
  if (dff_in_timed && s.delays().dqs_delay_chain_builds_dff_in(gnr_node)) {
    GNR_ATOM_OTERM* observable = s.term(DB_DFF_IN);
    s.check(observable != nullptr, "Cannot find observable oterm for DB_DFF_IN");
    r = s.node_of(observable);
    // If the visitor does not want the node built, the existing one stays in `r` without new edges
    // and still serves as the start of the bypass.
    if (v.should_build_node(r, nullptr)) {
      r = s.reg(observable, -1);
      s.data(r, 269, 28);
      s.clock(r, DB_DQS_UPDATE_ENA, 28);
      s.micro(r, 28);
    }
  }
  bool bypass = false;
  WUH_INTERFACE* wuh = wuh_current_interface();
  const bool bypass_read = wuh != nullptr && wuh->get_bool_data(gnr_node, ZEP_DQS_TEST_SELECT_BYPASS, &bypass);
  unsigned test_select = 0;
  // The order of the tests matters. bypass_read implies that `wuh` is not null, `d` is null when
  // output 260 is not connected, and the test select is read last. If any test fails, no bypass
  // edge is made.
  if (bypass_read && bypass && d != nullptr && wuh->get_uint_data(gnr_node, ZEP_DQS_TEST_SELECT, &test_select)) {
    // Zero-delay edges into the delay chain's output from the source the test select picks.
    auto from_input = [&](int32_t input, int index) {
      // With a register in place the selected value is taken from it, so `input` and `index` have
      // no effect. Without it the edge starts at the selected input pin.
      if (r != nullptr) {
        v.create_buried_to_buried_edge_fixed_delay(0, gnr_node, r, d, bur(28), bur(260), ZEP_INNER_EDGE);
      } else {
        v.create_data_edge_fixed_delay_unate(0, gnr_node, d, in(input), out(260), index, 0);
      }
    };
    // The value picks a port and an index in it: 0 to 5 are input 269 at the same index, and 6 to
    // 11 are input 270 counted from 0, so 8 gives 270 index 2. Both 12 and 14 pick
    // DB_DQS_UPDATE_ENA. The values 13 and 15 upwards end in the error.
    if (test_select <= 5) {
      from_input(269, static_cast<int>(test_select));
    } else if (test_select <= 11) {
      from_input(270, static_cast<int>(test_select) - 6);
    } else if (test_select == 12 || test_select == 14) {
      from_input(DB_DQS_UPDATE_ENA, 0);
    } else {
      zep_debug("Test select = %d", static_cast<int>(test_select));
      s.fail("Unknown test_select setting in DQS_DELAY_CHAIN.  Should be in [0-12].");
    }
  }
}

// Builds the visited term and the enable register beside it. DB_DQS_IN is used twice, as the data
// path to output 260 and as the register's clock. The register gets no data edge; DB_DQS_ENABLE
// acts on it as a preset.
void dqs_enable_steps(ZEP_MEMIF_STEPS& s, GNR_ATOM_OTERM* original_oterm) {
  GNR_ATOM_NODE* gnr_node = s.m_atom;
  s.data_out(s.comb(original_oterm), DB_DQS_IN, 260);
  // implements_output is asked before the term is fetched, so an atom type without this output and
  // an atom without the term end in the same error.
  GNR_ATOM_OTERM* observable = gnr_node->implements_output(DB_DFF_IN) ? s.term(DB_DFF_IN) : nullptr;
  s.check(observable != nullptr, "Cannot find observable oterm for DQS_ENABLE FF");
  RBQ_NODE* r = s.reg(observable, 28);
  s.clock(r, DB_DQS_IN, 28);
  s.preset(r, DB_DQS_ENABLE, 28);
}

// Takes its terms by type instead of walking the connected outputs. One register, or two, drive
// output 525, and the parameters decide whether the second exists and which register receives
// input 560.
void dqs_enable_ctrl_steps(ZEP_MEMIF_STEPS& s) {
  GNR_ATOM_NODE* gnr_node = s.m_atom;
  RBQ_NODE* o = s.comb(s.term(525));
  const bool second_register = bool_parameter(gnr_node, ZEP_DQS_ENABLE_CTRL_SECOND_REGISTER, false);
  const bool separate_dff_in = bool_parameter(gnr_node, ZEP_DQS_ENABLE_CTRL_DFF_IN, false);
  RBQ_NODE* r1 = s.buried_reg("DQS_ENABLE_OUT_DFF");
  s.micro(r1, 164);
  s.buried_to_output(r1, o, 164, 525);
  s.clock(r1, DB_CLOCK, 164);
  // The second register sits on term 526 and runs on the inverted clock. Output 525 then has two
  // incoming register edges, one with type 164 and one with 165.
  if (second_register) {
    RBQ_NODE* r2 = s.reg(s.term(526), 165);
    s.buried_to_output(r2, o, 165, 525);
    s.clock(r2, DB_CLOCK, 165);
    r2->set_flag(ZEP_INVERTED_CLOCK_FLAG);
  }
  // Input 560 gets one data edge: into the observable register when it is separate, otherwise
  // straight into the first register. In the separate case the first register keeps its clock edge
  // but has no data edge from here.
  if (separate_dff_in) {
    GNR_ATOM_OTERM* observable = s.term(DB_DFF_IN);
    s.check(observable != nullptr, "Cannot find observable oterm for DFF_IN");
    RBQ_NODE* r3 = s.reg(observable, 28);
    s.data(r3, 560, 28);
    s.clock(r3, DB_CLOCK, 28);
  } else {
    s.data(r1, 560, 164);
  }
}

// ---------------------------------------------------------------------------------------------
// Clock delay block

void clock_delay_block_steps(ZEP_MEMIF_STEPS& s) {
  // The entry check covers the visited term alone. The other connected outputs are checked here,
  // and a type other than 384 or 549 is an internal error.
  for_each_connected_output(s.m_atom, [&](GNR_ATOM_OTERM* t) {
    switch (static_cast<int32_t>(t->get_any_usage_as())) {
      case 384: s.clock_out(s.comb(s.term(384)), 384); break;
      case 549: s.comb(t); break;  // a timing start point
      default: s.fail("Unsupported type");
    }
  });
}

// ---------------------------------------------------------------------------------------------
// Phase alignment

void output_phase_alignment_steps(ZEP_MEMIF_STEPS& s, bool family_51) {
  GNR_ATOM_NODE* gnr_node = s.m_atom;
  // Outside family 51 the node delay applies whatever the source. Within it the source decides,
  // and the Kaldo source says no.
  const bool out0_node_delay = !family_51 || s.delays().output_phase_alignment_node_delay_in_family_51();
  for_each_connected_output(gnr_node, [&](GNR_ATOM_OTERM* t) {
    if (t->get_any_usage_as() != DB_DATA_OUT) return s.warn_unsupported(t);
    const uint32_t mode =
        enum_parameter<GNR_ATOM_OUTPUT_PHASE_ALIGNMENT_OPERATION_MODE_ENUM>(gnr_node, ZEP_OPA_OPERATION_MODE);
    // Kept beyond the mode switch because the cycle-delay step at the end may add data edges to
    // these registers. `out1` is set in mode 1 alone.
    RBQ_NODE* out0 = nullptr;
    RBQ_NODE* out1 = nullptr;
    // The first output register: the observable term's, or one synthesized with a warning.
    auto first_register = [&](const char* warning, const char* name) {
      // Asks whether the atom type has output 253 before fetching it. A register from either route
      // comes back without micro delays, which the mode branches add with type 22.
      GNR_ATOM_OTERM* observable = gnr_node->implements_output(out(253)) ? s.term(253) : nullptr;
      if (observable != nullptr) return s.reg(observable, -1);
      zep_debug("%s", warning);
      // The synthesized register is named under the atom's instance, so the name must exist before
      // buried_reg() uses it.
      s.check(gnr_node->get_instance_name() != NULL, "gnr_node->get_instance_name() != NULL");
      return s.buried_reg(name);
    };
    // Unlike the first register this one has no synthesized substitute: a missing term is an
    // error. Its micro delays are set here already, so callers add just the inputs.
    auto second_register = [&]() {
      GNR_ATOM_OTERM* observable = s.term(255);
      s.check(observable != nullptr, "No observable DFF_DDIODATAOUT");
      return s.reg(observable, 23);
    };
    switch (mode) {
      case 0: case 2: case 4:
        // In these modes the output term is the register itself, so there is no combinational node
        // and no register-to-output edge. The delay to the output goes on the node's fanout edges
        // instead.
        out0 = s.reg(t, -1);
        if (out0_node_delay) s.node_delay(out0, 22, DB_DATA_OUT);
        s.micro(out0, 22);
        s.output_register_inputs(out0, 22, true);
        break;
      // The output is combinational, with two registers behind it that both have a clear. The
      // clock edge into the output is made for every family.
      case 1: {
        RBQ_NODE* y = s.comb(t);
        out0 = first_register(
            "Warning: NULL observable oterm for DB_DFF_DATA_OUT in Kaldo OUTPUT_PHASE_ALIGNMENT atom; "
            "synthesizing one for WEX.",
            "DATAOUT_DFF");
        s.micro(out0, 22);
        s.output_register_inputs(out0, 22, true);
        out1 = second_register();
        s.output_register_inputs(out1, 23, true);
        // The two register-to-output edges belong to family 51. Elsewhere the clock edge below is
        // the one edge this branch makes into the output.
        if (family_51) {
          s.buried_to_output(out0, y, 22, DB_DATA_OUT);
          s.buried_to_output(out1, y, 23, DB_DATA_OUT);
        }
        s.clock_out(y, DB_DATA_OUT);
        break;
      }
      // Here the registers have no clear, the second one runs on the inverted clock, and both
      // drive the output in every family. There is no clock-to-output edge.
      case 3: case 5: {
        RBQ_NODE* y = s.comb(t);
        out0 = first_register(
            "Warning: NULL observable oterm for DB_OUTPUT0_DFF in Kaldo OUTPUT_PHASE_ALIGNMENT atom; "
            "synthesizing one for WEX.",
            "DFFDATAOUT");
        s.micro(out0, 22);
        s.output_register_inputs(out0, 22, false);
        // Held in a local and not in `out1`, since the code that reads `out1` later runs in mode
        // 1.
        RBQ_NODE* second = second_register();
        s.output_register_inputs(second, 23, false);
        second->set_flag(ZEP_INVERTED_CLOCK_FLAG);
        s.buried_to_output(second, y, 23, DB_DATA_OUT);
        s.buried_to_output(out0, y, 22, DB_DATA_OUT);
        break;
      }
      default: s.fail("Unknown OUTPUT_PHASE_ALIGNMENT operation mode");
    }
    const bool phase_transfer = bool_parameter(gnr_node, ZEP_OPA_PHASE_TRANSFER, false);
    const uint32_t cycle_delay = enum_parameter<GNR_ATOM_CYCLE_DELAY_MODE_ENUM>(gnr_node, ZEP_CYCLE_DELAY_MODE);
    // Mode 1 takes two data bits, so the input side below is built twice, with index 0 and 1. The
    // other modes take one.
    const int inputs = mode == 1 ? 2 : 1;
    // Without phase transfer each data bit goes into its own DB_DFF_IN register: bit 0 with type
    // 18 and bit 1 with type 19. The cycle delay plays no part then, hence the early return.
    if (!phase_transfer) {
      for (int i = 0; i < inputs; ++i) {
        const int32_t b = i == 0 ? 18 : 19;
        RBQ_NODE* r = s.reg(s.term(DB_DFF_IN, i), b);
        s.data(r, 19, b, i);
        s.clock(r, DB_CLOCK, b);
        s.clear(r, DB_CLEAR, b);
      }
      return;
    }
    // The cycle delay chooses the route of input 19: 0 goes through an inverted-clock register on
    // term 568, 1 goes directly into the output registers, and 4 builds both. Other values add
    // nothing here.
    if (cycle_delay == 0 || cycle_delay == 4) {
      for (int i = 0; i < inputs; ++i) {
        RBQ_NODE* r = s.reg(s.term(568, i), 166);
        r->set_flag(ZEP_INVERTED_CLOCK_FLAG);
        s.data(r, 19, 166, i);
        s.clock(r, DB_CLOCK, 166);
        s.clear(r, DB_CLEAR, 166);
      }
    }
    if (cycle_delay == 1 || cycle_delay == 4) {
      s.check(out0 != nullptr, "OUT0_DFF timing node not created yet");
      // This edge comes on top of the one from input 29 that output_register_inputs made. In mode
      // 1, bit 0 goes to the first register and bit 1 to the second, so both must exist by now.
      s.data(out0, 19, 22);
      if (mode == 1) {
        s.check(out1 != nullptr, "OUT1_DFF timing node not created yet");
        s.data(out1, 19, 23, 1);
      }
    }
  });
}

void input_phase_alignment_steps(ZEP_MEMIF_STEPS& s) {
  // Each connected DB_DATA_OUT starts from an input register fed by pin 19. Then either the output
  // is itself one more register, or it is combinational and driven by the registers behind it.
  GNR_ATOM_NODE* gnr_node = s.m_atom;
  for_each_connected_output(gnr_node, [&](GNR_ATOM_OTERM* t) {
    if (t->get_any_usage_as() != DB_DATA_OUT) return s.warn_unsupported(t);
    const bool two_registers = bool_parameter(gnr_node, ZEP_IPA_TWO_REGISTERS, false);
    const uint32_t cycle_delay = enum_parameter<GNR_ATOM_CYCLE_DELAY_MODE_ENUM>(gnr_node, ZEP_CYCLE_DELAY_MODE);
    // Cycle delays 0 and 4 call for the additional DFFPHASETRANSFER register in the two-register
    // form. In the one-register form this value is not used.
    const bool x = cycle_delay == 0 || cycle_delay == 4;
    auto register_or_synthesized = [&](int32_t type, const char* name) {
      // Falls back to a synthesized register without a warning. Either way the micro delays are
      // still to be set by the caller.
      GNR_ATOM_OTERM* observable = s.term(type);
      return observable != nullptr ? s.reg(observable, -1) : s.buried_reg(name);
    };
    RBQ_NODE* input = register_or_synthesized(DB_DFF_IN, "DFFIN");
    s.micro(input, 18);
    s.data(input, 19, 18);
    s.clock(input, DB_CLOCK, 18);
    s.clear(input, DB_CLEAR, 18);
    // In this form the output term becomes the register, with type 21, and the steps for this term
    // end here.
    if (!two_registers) {
      RBQ_NODE* r = s.reg(t, 21);
      s.clock(r, DB_CLOCK, 21);
      s.clear(r, DB_CLEAR, 21);
      return;
    }
    RBQ_NODE* y = s.comb(t);
    RBQ_NODE* r1 = register_or_synthesized(527, "DFF1T");
    s.micro(r1, 19);
    s.clock(r1, DB_CLOCK, 19);
    s.clear(r1, DB_CLEAR, 19);
    RBQ_NODE* p = nullptr;
    if (x) {
      p = s.buried_reg("DFFPHASETRANSFER");
      s.micro(p, 166);
      s.clock(p, DB_CLOCK, 166);
      s.clear(p, DB_CLEAR, 166);
      s.buried_to_output(p, y, 166, DB_DATA_OUT);
    }
    s.buried_to_output(input, y, 18, DB_DATA_OUT);
    // The delay of type 19 leaves from the phase-transfer register when there is one, otherwise
    // from `r1`. With cycle delay 4, for example, `p` has two edges into the output, types 166 and
    // 19, and `r1` has none.
    s.buried_to_output(x ? p : r1, y, 19, DB_DATA_OUT);
  });
}

// ---------------------------------------------------------------------------------------------
// IO output registers

void io_output_registers_steps(ZEP_MEMIF_STEPS& s) {
  GNR_ATOM_NODE* gnr_node = s.m_atom;
  // When the source declines the link, the output registers get a clock edge but no data edge in
  // the loop below.
  const bool link_input_registers = s.delays().io_output_registers_link_input_registers();
  // Two register pairs: input register (524, i) into output register (3, i).
  for (int i = 0; i < 2; ++i) {
    // Pair 0 uses types 22 and 18, pair 1 uses 23 and 19. The pair number is also the index of the
    // terms and of input 19.
    const int32_t out_b = i == 0 ? 22 : 23;
    const int32_t in_b = i == 0 ? 18 : 19;
    RBQ_NODE* out_reg = s.reg(s.term(DB_DATA_OUT, i), out_b);
    s.clock(out_reg, DB_CLOCK, out_b);
    RBQ_NODE* in_reg = s.reg(s.term(DB_DFF_IN, i), in_b);
    s.clock(in_reg, DB_CLOCK, in_b);
    // Both registers must have been made before they can be linked, which is why the output
    // register comes first although data flows the other way.
    if (link_input_registers) s.buried_to_buried(in_reg, out_reg, in_b, out_b);
    s.data(in_reg, 19, in_b, i);
    // The second pair captures its input on the inverted clock. The flag goes on the input
    // register; the output register keeps the plain clock.
    if (i == 1) in_reg->set_flag(ZEP_INVERTED_CLOCK_FLAG);
  }
  // The fallback is true here, unlike for the other boolean parameters: if the setting cannot be
  // read, the bypass edges are built.
  const bool bypass = bool_parameter(gnr_node, ZEP_IO_OUTPUT_REGISTERS_BYPASS, true);
  // Outputs 2 and 3: the bypass from input 563 and a register of their own.
  struct EXTRA {
    // Index of the DB_DATA_OUT term. Subtracting 2 gives the index of the data input, so output 3
    // takes bit 1 of inputs 19 and 563.
    int index;
    const char* name;
    int32_t buried_type;
  };
  for (const EXTRA& e : {EXTRA{2, "OUT2_DFF", 167}, EXTRA{3, "OUT3_DFF", 168}}) {
    // The output is combinational because two paths can meet in it: the optional bypass and the
    // edge from its own register. The register is synthesized, as the term already belongs to the
    // combinational node.
    RBQ_NODE* node = s.comb(s.term(DB_DATA_OUT, e.index));
    if (bypass) s.data_out(node, 563, DB_DATA_OUT, e.index - 2);
    RBQ_NODE* r = s.buried_reg(e.name);
    s.micro(r, e.buried_type);
    s.clock(r, DB_CLOCK, e.buried_type);
    s.data(r, 19, e.buried_type, e.index - 2);
    s.buried_to_output(r, node, e.buried_type, DB_DATA_OUT);
  }
}

// ---------------------------------------------------------------------------------------------
// Configuration blocks

// The steps both configuration blocks share: the block's special output (type `special_output`,
// index 0) is timed through its registers even when configuration arcs are off. The two arcs
// between registers of the atom ("FF" to the configuration register and to the data-out node)
// always take the device database's delays.
void config_block_steps(ZEP_MEMIF_STEPS& s, int32_t special_output, const char* missing_register_warning,
                        bool build_config_arcs, bool config_arc_clock_enable) {
  ZEP_RECURSIVE_VISITOR& v = s.m_v;
  GNR_ATOM_NODE* gnr_node = s.m_atom;
  // Such a source builds the full set of arcs whatever the visitor's settings say, including the
  // clock enable edge.
  if (s.delays().config_blocks_ignore_arc_flags()) build_config_arcs = config_arc_clock_enable = true;
  for_each_connected_output(gnr_node, [&](GNR_ATOM_OTERM* t) {
    // The observable term is the register's own, never a combinational node.
    if (t->is_used_as(DB_DFF_IN)) return;
    const bool special = t->get_any_usage_as() == special_output && t->get_index() == 0;
    // With arcs off, an ordinary output gets a bare node with no edges. The special output passes
    // this test and is timed through the registers.
    if (!build_config_arcs && !special) {
      s.comb_once(t);
      return;
    }
    // Several outputs share this one observable register, so it is looked up for each of them. If
    // its node needs no building, the output just gets its own node and the registers are not made
    // again.
    GNR_ATOM_OTERM* observable = s.term(DB_DFF_IN);
    if (!v.should_build_node(s.node_of(observable), nullptr)) {
      s.comb_once(t);
      return;
    }
    GNR_ATOM_OTERM* register_term = observable;
    // With an observable term the register goes there and the output stays combinational. Without
    // one the output term itself carries the register, so it must not get a combinational node
    // first.
    if (observable != nullptr) {
      s.comb_once(t);
    } else {
      zep_debug("%s", missing_register_warning);
      register_term = t;
    }
    // Two registers are built: `r` takes input 565, and the synthesized "FF" takes input 19 and
    // feeds `r`. Both run on DB_CLOCK.
    RBQ_NODE* r = s.reg(register_term, 21);
    s.clock(r, DB_CLOCK, 21);
    s.data(r, 565, 21);
    RBQ_NODE* ff = s.buried_reg("FF");
    s.micro(ff, 28);
    s.clock(ff, DB_CLOCK, 28);
    s.data(ff, 19, 28);
    if (config_arc_clock_enable) s.data(ff, DB_CLOCK_ENABLE, 28);
    s.buried_to_buried(ff, r, 28, 21);
    GNR_ATOM_OTERM* data_out = s.term(DB_DATA_OUT);
    // A special output built with arcs off stops before this edge. The data-out term must also be
    // connected, since unconnected terms get no node in this walk.
    if (build_config_arcs && data_out != nullptr && zep_is_connected(data_out)) {
      RBQ_NODE* node = s.node_of(data_out);
      // The data-out term may come later in the walk than the output being handled, so its node
      // may have to be made now. comb_once() then finds it in a full build.
      if (v.should_build_node(node, nullptr)) node = s.comb(data_out);
      s.device_buried_to_output(ff, node, 21, DB_DATA_OUT);
    }
  });
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The frames

void zep_check_kaldo_memif_entry(const ZEP_KALDO_FRAME& frame, ZEP_KALDO_MEMIF_BLOCK block) {
  // Runs before anything is built. Two blocks restrict the visited term here; for the others the
  // steps decide which output types they accept.
  frame.check_entry(ZEP_KALDO_CHECKS_A);
  const int32_t visited_type = frame.visited_term()->get_any_usage_as();
  if (block == ZEP_MEMIF_CLOCK_DELAY_BLOCK) {
    frame.check(visited_type == 384 || visited_type == 549, "Unsupported oterm type");
  } else if (block == ZEP_MEMIF_OUTPUT_PHASE_ALIGNMENT) {
    frame.check(visited_type == DB_DATA_OUT, "Unsupported oterm type");
  }
}

// Common path of the blocks: decide whether to build, let the runner supply a delay source, run
// the block's steps with it, then hand over. The caller has to run the entry check first.
void zep_run_kaldo_memif(const ZEP_KALDO_FRAME& frame, ZEP_KALDO_MEMIF_BLOCK block, ZEP_KALDO_STEPS_RUNNER& runner) {
  ZEP_RECURSIVE_VISITOR& v = frame.visitor();
  // The DQS enable builds the visited term's node only; the others every connected output once.
  const bool build = block == ZEP_MEMIF_DQS_ENABLE ? frame.should_build() : should_build_atom(frame);
  if (build) {
    // Read before the steps: the facade's family for the output phase alignment.
    const bool family_51 =
        block == ZEP_MEMIF_OUTPUT_PHASE_ALIGNMENT && v.get_facade()->get_config_arc_family() == 51;
    // The steps take their delays from steps.delays() and not from a fixed object, so the same
    // switch serves the device database and a family's own models.
    runner.run(frame, [&](ZEP_KALDO_STEPS& steps) {
      ZEP_MEMIF_STEPS s(steps.delays(), frame.atom());
      switch (block) {
        case ZEP_MEMIF_DLL: return dll_steps(s);
        case ZEP_MEMIF_DQS_DELAY_CHAIN: return dqs_delay_chain_steps(s);
        case ZEP_MEMIF_DQS_ENABLE: return dqs_enable_steps(s, frame.visited_term());
        case ZEP_MEMIF_DQS_ENABLE_CTRL: return dqs_enable_ctrl_steps(s);
        case ZEP_MEMIF_CLOCK_DELAY_BLOCK: return clock_delay_block_steps(s);
        case ZEP_MEMIF_OUTPUT_PHASE_ALIGNMENT: return output_phase_alignment_steps(s, family_51);
        case ZEP_MEMIF_INPUT_PHASE_ALIGNMENT: return input_phase_alignment_steps(s);
        case ZEP_MEMIF_IO_OUTPUT_REGISTERS: return io_output_registers_steps(s);
        // The two configuration blocks share their steps. They differ in the special output, 542
        // here and 529 for the IO block, and in the warning text.
        case ZEP_MEMIF_DQS_CONFIG:
          return config_block_steps(s, 542, "Warning: Cannot get DQS_CONFIG DB_DFF_IN observable oterm",
                                    v.builds_config_arcs(),
                                    v.builds_config_arc_clock_enable());
        case ZEP_MEMIF_IO_CONFIG:
          return config_block_steps(s, 529, "Warning: Cannot get IO_CONFIG DB_DFF_IN observable oterm",
                                    v.builds_config_arcs(),
                                    v.builds_config_arc_clock_enable());
      }
    });
  }
  // Done whether or not anything was built, so a visit that finds the atom already built still
  // hands over.
  frame.hand_over();
}

// ---------------------------------------------------------------------------------------------
// The source's answers for these blocks: the Kaldo handlers' behaviour.

bool ZEP_KALDO_DELAY_SOURCE::dqs_delay_chain_builds_dff_in(GNR_ATOM_NODE*) { return true; }
// Makes the data path of each pair run from its input register to its output register.
bool ZEP_KALDO_DELAY_SOURCE::io_output_registers_link_input_registers() { return true; }
// Leaves the decision to the visitor's two configuration-arc flags, which zep_run_kaldo_memif
// passes in.
bool ZEP_KALDO_DELAY_SOURCE::config_blocks_ignore_arc_flags() { return false; }
// In family 51, modes 0, 2 and 4 of the output phase alignment therefore skip the delay on the
// register's fanout edges.
bool ZEP_KALDO_DELAY_SOURCE::output_phase_alignment_node_delay_in_family_51() { return false; }

// ---------------------------------------------------------------------------------------------
// The handlers: each block's frame with the device database's delays.

#define ZEP_KALDO_MEMIF_HANDLER(handler, block)                                                  \
  void ZEP_RECURSIVE_VISITOR::handler(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,   \
                                      RBQ_EDGE* original_visitor_wex_edge) {                     \
    ZEP_KALDO_FRAME frame(*this, gnr_node, original_oterm, original_visitor_wex_edge);           \
    zep_check_kaldo_memif_entry(frame, block);                                                   \
    ZEP_KALDO_DEVICE_DELAYS delays(*this);                                                       \
    ZEP_KALDO_GIVEN_SOURCE_RUNNER runner(delays);                                                \
    zep_run_kaldo_memif(frame, block, runner);                                                   \
  }

// Each line defines one visitor member function. They differ in the name and the block, which
// selects the entry check and the steps. The delay source and the runner are locals, so they last
// exactly as long as the run that refers to them.
ZEP_KALDO_MEMIF_HANDLER(build_kaldo_dll, ZEP_MEMIF_DLL)
ZEP_KALDO_MEMIF_HANDLER(build_kaldo_dqs_delay_chain, ZEP_MEMIF_DQS_DELAY_CHAIN)
ZEP_KALDO_MEMIF_HANDLER(build_kaldo_dqs_enable, ZEP_MEMIF_DQS_ENABLE)
ZEP_KALDO_MEMIF_HANDLER(build_kaldo_dqs_enable_ctrl, ZEP_MEMIF_DQS_ENABLE_CTRL)
ZEP_KALDO_MEMIF_HANDLER(build_kaldo_clock_delay_block, ZEP_MEMIF_CLOCK_DELAY_BLOCK)
ZEP_KALDO_MEMIF_HANDLER(build_kaldo_output_phase_alignment, ZEP_MEMIF_OUTPUT_PHASE_ALIGNMENT)
ZEP_KALDO_MEMIF_HANDLER(build_kaldo_input_phase_alignment, ZEP_MEMIF_INPUT_PHASE_ALIGNMENT)
ZEP_KALDO_MEMIF_HANDLER(build_kaldo_io_output_registers, ZEP_MEMIF_IO_OUTPUT_REGISTERS)
ZEP_KALDO_MEMIF_HANDLER(build_kaldo_dqs_config, ZEP_MEMIF_DQS_CONFIG)
ZEP_KALDO_MEMIF_HANDLER(build_kaldo_io_config, ZEP_MEMIF_IO_CONFIG)

#undef ZEP_KALDO_MEMIF_HANDLER

// ---------------------------------------------------------------------------------------------
// Delay chain: no other family runs its steps with other delays.

void ZEP_RECURSIVE_VISITOR::build_kaldo_delay_chain(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                                                    RBQ_EDGE* original_visitor_wex_edge) {
  // Has the same order as the other handlers: check, build if needed, hand over. It uses the steps
  // object directly, since the delays come from the device database and no runner has to choose a
  // source.
  ZEP_KALDO_FRAME frame(*this, gnr_node, original_oterm, original_visitor_wex_edge);
  frame.check_entry(ZEP_KALDO_CHECKS_A);
  ZEP_CHECK(original_oterm->is_used_as(DB_DATA_OUT), "Unsupported oterm");
  // The frame's answer is enough here, because the handler builds the visited term alone and
  // leaves the atom's other outputs to their own visits.
  if (frame.should_build()) {
    ZEP_KALDO_DEVICE_DELAYS delays(*this);
    ZEP_MEMIF_STEPS s(delays, gnr_node);
    // The whole block is one combinational node with a single data edge from input 19.
    s.data_out(s.comb(original_oterm), 19, DB_DATA_OUT);
  }
  frame.hand_over();
}
