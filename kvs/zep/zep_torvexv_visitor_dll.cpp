// The generation-five external-memory interface blocks: the delay-locked loop, the DQS delay
// chain with its test-select paths, the DQS enable control, the DQS and IO configuration
// registers, and the post-process that adds the DLL phase shift to the clock output of a
// model-built clock-delay chain (atom type 203).
#include <string>

#include "db_gnr_atom/gnr_atom.h"
#include "jov_big/big_time.h"
#include "kvs_rbq/rbq_netlist.h"
#include "nrv_enum_type_sys.h"
#include "yop_wuh/wuh_interface.h"
#include "zep_check.h"
#include "zep_torvexv_build_steps.h"
#include "zep_torvexv_visitor.h"

namespace {

// The enumerations; their values belong to the atom library.
enum GNR_OSK_DLL_DELAYCTRLOUT_MODE_ENUM : int32_t {};
// It has no enumerators, so code here can only compare the stored number: the post-process asks
// whether it is non-zero.
enum GNR_DLL_PHASE_UNATENESS_ENUM : int32_t {};

// Parameters.
constexpr unsigned ZEP_DLL_DELAYCTRLOUT_MODE = 30;
constexpr unsigned ZEP_DQS_OBSERVABLE_INPUT = 120;  // bool
constexpr unsigned ZEP_DQS_TEST_PATH = 273;         // bool
constexpr unsigned ZEP_DQS_TEST_SELECT = 159;       // unsigned
constexpr unsigned ZEP_DQS_ENABLE_FALLING = 241;    // bool
constexpr unsigned ZEP_DQS_ENABLE_OBSERVABLE = 240; // bool
constexpr unsigned ZEP_PHASE_CONTROL_IN_USE = 234;  // bool
// Counted in phase steps of the DLL, not in time; zep_dll_phase_delay turns it into a delay with
// the DLL's step count and period.
constexpr unsigned ZEP_PHASE_SETTING = 324;         // int
constexpr unsigned ZEP_PHASE_UNATENESS = 90;        // enum
constexpr unsigned ZEP_DLL_PERIOD = 2;              // time
constexpr unsigned ZEP_DLL_PHASE_STEPS = 55;        // unsigned
// Not a parameter id like its neighbours but a step count, used when the DLL block gives no value
// for ZEP_DLL_PHASE_STEPS.
constexpr unsigned ZEP_DLL_DEFAULT_PHASE_STEPS = 8;

// Ports.
constexpr int32_t ZEP_DQS_CHAIN_OUT = 260;
constexpr int32_t ZEP_DQS_IN = 556;
// Inputs A and B are each addressed with an index from 0 to 5 by the test select; A is also the
// data input of the observable input register.
constexpr int32_t ZEP_DQS_TEST_IN_A = 269;
constexpr int32_t ZEP_DQS_TEST_IN_B = 270;
constexpr int32_t ZEP_DQS_UPDATE_ENA = 74;
constexpr int32_t ZEP_DQS_ENABLE_OUT = 525;
constexpr int32_t ZEP_DQS_ENABLE_FALLING_OUT = 526;
constexpr int32_t ZEP_DQS_ENABLE_IN = 560;
constexpr int32_t ZEP_CONFIG_DATA_IN = 565;

// False stands for three cases: no interface, a parameter that can't be read, and a parameter that
// is false. A caller that must tell a missing parameter from a false one has to call get_bool_data
// itself, as the phase post-process does.
bool bool_parameter(GNR_ATOM_NODE* atom, unsigned id) {
  WUH_INTERFACE* wuh = wuh_current_interface();
  bool value = false;
  return wuh != nullptr && wuh->get_bool_data(atom, id, &value) && value;
}

// A formatted error text naming the visited term's type: debug text first, then the report.
[[noreturn]] void fail_with_type_name(const char* format, GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* oterm) {
  const std::string text = zep_format(format, atom->get_oport_type_name(oterm->get_any_usage_as()));
  zep_debug("%s", text.c_str());
  ZEP_INTERNAL_ERROR(text.c_str());
}

// Called once for each connected output of the DLL, and the output's own type picks the node. The
// visited term is used only for the error text. A new output type needs its own case here, since
// the default reports an error and does not return.
void build_dll_output(ZEP_TORVEXV_BUILD_STEPS& s, GNR_ATOM_OTERM* oterm, GNR_ATOM_OTERM* visited) {
  switch (static_cast<int32_t>(oterm->get_any_usage_as())) {
    case 344:
    case 522:
    case 13:
      s.comb(oterm);
      return;
    case 521:
      // The node is made while the arguments are evaluated, so it exists before the
      // clock-to-output edge is attached to it.
      s.visitor().create_clock_input_to_output_edge(s.atom(), s.comb(oterm), DB_CLOCK,
                                                    static_cast<DB_OUTPUT_PORT_TYPE>(521), 0);
      return;
    case 346: {
      // This output is a register in its own right: buried type 163 carries both its register
      // timing and the end of its clock edge.
      RBQ_NODE* reg = s.reg(oterm);
      s.register_timing(reg, 163);
      s.clock(reg, DB_CLOCK, 163);
      return;
    }
    case 251: {
      NRV_ENUM_TYPE<GNR_OSK_DLL_DELAYCTRLOUT_MODE_ENUM> mode;
      WUH_INTERFACE* wuh = wuh_current_interface();
      // The mode is looked at only after a successful read. No interface, an unreadable parameter
      // or any value other than 1 all give the combinational node.
      const bool registered = wuh != nullptr && wuh->get_enum_data(s.atom(), ZEP_DLL_DELAYCTRLOUT_MODE, &mode) &&
                              mode.get_value() == 1;
      if (registered) {
        s.reg(oterm);
      } else {
        s.comb(oterm);
      }
      return;
    }
    default:
      fail_with_type_name("Unknown DLL output port type %s", s.atom(), visited);
  }
}

// The DQS delay chain's zero-delay test path into the chain output, from the observable input
// register when there is one, else from the selected input term.
void dqs_test_edge(ZEP_TORVEXV_BUILD_STEPS& s, RBQ_NODE* chain_out, RBQ_NODE* input_register, int32_t input,
                   int32_t index) {
  // With an input register the path starts at that register, buried type 28, and the input and
  // index arguments play no part. Without one it starts at the input term given by input and
  // index. Both forms pass a fixed delay of 0.
  if (input_register != nullptr) {
    s.visitor().create_buried_to_buried_edge_fixed_delay(0, s.atom(), input_register, chain_out, s.bur(28),
                                                         s.bur(ZEP_DQS_CHAIN_OUT), ::DB_MAX_INPUT_PORT_TYPE);
  } else {
    s.visitor().create_data_edge_fixed_delay_unate(0, s.atom(), chain_out, s.in(input), ZEP_DQS_CHAIN_OUT, index, 0);
  }
}

// Works in three steps whose order matters: nodes for the connected outputs, then the observable
// input register, then the test path. The last step looks up the chain output's node and passes on
// the register, so both must have been dealt with by then.
void build_dqs_delay_chain(ZEP_TORVEXV_BUILD_STEPS& s, GNR_ATOM_OTERM* visited, std::source_location where) {
  ZEP_RECURSIVE_VISITOR& v = s.visitor();
  GNR_ATOM_NODE* atom = s.atom();
  const bool observable_input = bool_parameter(atom, ZEP_DQS_OBSERVABLE_INPUT);
  for (auto it = atom->begin_oterm(); it != atom->end_oterm(); ++it) {
    GNR_ATOM_OTERM* oterm = *it;
    if (!zep_is_connected(oterm)) continue;
    const int32_t type = oterm->get_any_usage_as();
    if (type == ZEP_DQS_CHAIN_OUT) {
      s.data_out(s.comb(oterm, "new_node != NULL", where), ZEP_DQS_IN, ZEP_DQS_CHAIN_OUT);
    } else if (type == DB_DFF_IN) {
      zep_debug("Observable oterm DB_DFF_IN of DQS_DELAY_CHAIN should not be connected");
      // With the observable input on, this term is left to the step after the loop, which builds
      // it as a register instead of a combinational node.
      if (!observable_input) s.comb(oterm, "new_node != NULL", where);
    } else {
      fail_with_type_name("Unknown DQS_DELAY_CHAIN output port type %s", atom, visited);
    }
  }
  RBQ_NODE* input_register = nullptr;
  // This does not depend on the term being connected: the loop above skips unconnected outputs,
  // but the observable register is wanted whenever the parameter is on, and a missing term is
  // reported.
  if (observable_input) {
    GNR_ATOM_OTERM* dff_in = s.oterm(DB_DFF_IN);
    zep_check_at(dff_in != nullptr, "Cannot find observable oterm for DB_DFF_IN", where);
    RBQ_NODE* existing = v.get_netlist()->get_rbq_node_from_oterm(dff_in);
    // The data edge, clock edge and timing are added only along with a new register. A node that
    // need not be built is taken as it stands, so its edges are not made a second time.
    if (v.should_build_node(existing, nullptr)) {
      input_register = s.reg(dff_in, "new_node != NULL", where);
      s.data(input_register, ZEP_DQS_TEST_IN_A, 28);
      s.clock(input_register, ZEP_DQS_UPDATE_ENA, 28);
      s.register_timing(input_register, 28);
    } else {
      input_register = existing;
    }
  }
  GNR_ATOM_OTERM* chain_oterm = s.oterm(ZEP_DQS_CHAIN_OUT);
  // The loop makes no node for an unconnected chain output, so the lookup can come back null; the
  // test path then has no end point and is left out.
  RBQ_NODE* chain_out = chain_oterm != nullptr ? v.get_netlist()->get_rbq_node_from_oterm(chain_oterm) : nullptr;
  if (!bool_parameter(atom, ZEP_DQS_TEST_PATH) || chain_out == nullptr) return;
  unsigned test_select = 0;
  WUH_INTERFACE* wuh = wuh_current_interface();
  // A select that can't be read ends the build quietly without a test edge, unlike a select that
  // is read but has no input, which is reported below.
  if (wuh == nullptr || !wuh->get_uint_data(atom, ZEP_DQS_TEST_SELECT, &test_select)) return;
  const int32_t select = static_cast<int32_t>(test_select);
  // Selects 0 to 5 are used directly as the index on input A. Selects 6 to 11 go to input B less
  // 6, so 8 gives index 2 there. 12 and 14 both lead to the update-enable input at index 0, and 13
  // or anything above 14 is reported.
  if (select <= 5) {
    dqs_test_edge(s, chain_out, input_register, ZEP_DQS_TEST_IN_A, select);
  } else if (select <= 11) {
    dqs_test_edge(s, chain_out, input_register, ZEP_DQS_TEST_IN_B, select - 6);
  } else if (select == 12 || select == 14) {
    dqs_test_edge(s, chain_out, input_register, ZEP_DQS_UPDATE_ENA, 0);
  } else {
    zep_debug("Test select = %d", select);
    zep_check_at(false, "Unknown test_select setting in DQS_DELAY_CHAIN.  Should be in [0-12].", where);
  }
}

// Handles one connected output per call. Only the enable output gets the register structure behind
// it; every other type gets a bare combinational node.
void build_dqs_enable_output(ZEP_TORVEXV_BUILD_STEPS& s, GNR_ATOM_OTERM* oterm, std::source_location where) {
  ZEP_RECURSIVE_VISITOR& v = s.visitor();
  GNR_ATOM_NODE* atom = s.atom();
  if (oterm->get_any_usage_as() != ZEP_DQS_ENABLE_OUT) {
    s.comb(oterm, "new_node != NULL", where);
    return;
  }
  RBQ_NODE* out = s.comb(oterm, "new_node != NULL", where);
  const auto out_type = static_cast<DB_OUTPUT_PORT_TYPE>(ZEP_DQS_ENABLE_OUT);
  // The enable output itself is combinational, so the register that launches it has no output term
  // and is made as a named buried node. The edge from buried type 164 to the output joins the two.
  RBQ_NODE* reg = v.create_buried_reg_node(atom, atom->get_instance_name(), "DQS_ENABLE_OUT_DFF", false, false);
  s.register_timing(reg, 164);
  v.create_buried_to_output_delay_edge(atom, reg, out, s.bur(164), out_type, ::DB_MAX_INPUT_PORT_TYPE);
  s.clock(reg, DB_CLOCK, 164);
  // Adds a second launching register to the same output node, which then has a path from buried
  // type 164 and one from 165. The inverted-clock flag sets the second apart from the first, as
  // both take their clock from DB_CLOCK.
  if (bool_parameter(atom, ZEP_DQS_ENABLE_FALLING)) {
    RBQ_NODE* falling = s.reg(s.oterm(ZEP_DQS_ENABLE_FALLING_OUT), "new_node != NULL", where);
    s.register_timing(falling, 165);
    v.create_buried_to_output_delay_edge(atom, falling, out, s.bur(165), out_type, ::DB_MAX_INPUT_PORT_TYPE);
    s.clock(falling, DB_CLOCK, 165);
    falling->set_flag(RBQ_NODE_FLAG_INVERTED_CLOCK);
  }
  // The enable input ends at one register only: the observable one at buried type 28 when the
  // parameter is on, otherwise the launching register at 164.
  if (bool_parameter(atom, ZEP_DQS_ENABLE_OBSERVABLE)) {
    GNR_ATOM_OTERM* dff_in = s.oterm(DB_DFF_IN);
    zep_check_at(dff_in != nullptr, "Cannot find observable oterm for DFF_IN", where);
    RBQ_NODE* input_register = s.reg(dff_in, "new_node != NULL", where);
    s.register_timing(input_register, 28);
    s.data(input_register, ZEP_DQS_ENABLE_IN, 28);
    s.clock(input_register, DB_CLOCK, 28);
  } else {
    s.data(reg, ZEP_DQS_ENABLE_IN, 164);
  }
}

// The DQS and IO configuration blocks: the configuration output is a register fed by a second,
// named register, which also times the data output.
void build_config_block(ZEP_TORVEXV_BUILD_STEPS& s, int32_t config_output, const char* warning,
                        std::source_location where) {
  // Walks the connected outputs in whatever order the atom lists them. The configuration output
  // may also build the data output's node, so both branches have to cope with a node that is
  // already there.
  ZEP_RECURSIVE_VISITOR& v = s.visitor();
  GNR_ATOM_NODE* atom = s.atom();
  for (auto it = atom->begin_oterm(); it != atom->end_oterm(); ++it) {
    GNR_ATOM_OTERM* oterm = *it;
    if (!zep_is_connected(oterm)) continue;
    // Only index 0 of the configuration type gets the registers; a further index of that type is
    // treated like any other output.
    if (oterm->get_any_usage_as() != config_output || oterm->get_index() != 0) {
      // The data output that the configuration register times keeps its edge from it.
      if (v.get_netlist()->get_rbq_node_from_oterm(oterm) == nullptr) s.comb(oterm, "new_node != NULL", where);
      continue;
    }
    zep_debug("%s", warning);
    // r1 sits on the output term and r2 is buried behind it. Both take DB_CLOCK, and the edge made
    // from r2 to r1 below is the register-to-register path between them.
    RBQ_NODE* r1 = s.reg(oterm, "new_node != NULL", where);
    s.register_timing(r1, DB_OUTPUT_DFF);
    s.clock(r1, DB_CLOCK, DB_OUTPUT_DFF);
    s.data(r1, ZEP_CONFIG_DATA_IN, DB_OUTPUT_DFF);
    RBQ_NODE* r2 = v.create_buried_reg_node(atom, atom->get_instance_name(), "FF", false, false);
    s.register_timing(r2, 28);
    s.clock(r2, DB_CLOCK, 28);
    s.data(r2, 19, 28);
    // The clock enable is entered as a data edge, so it is timed into r2 at buried type 28 just as
    // input 19 is.
    s.data(r2, DB_CLOCK_ENABLE, 28);
    v.create_buried_to_buried_delay_edge(atom, r2, r1, s.bur(28), s.bur(DB_OUTPUT_DFF), ::DB_MAX_INPUT_PORT_TYPE);
    GNR_ATOM_OTERM* data_out = s.oterm(::DB_DATA_OUT);
    // Moves on to the next output instead of returning, because outputs later in the list still
    // need their nodes.
    if (data_out == nullptr || !zep_is_connected(data_out)) continue;
    RBQ_NODE* data_node = v.get_netlist()->get_rbq_node_from_oterm(data_out);
    // If the loop reached the data output first, its node is reused and only gains the edge from
    // r2. If not, the node is made here, and the loop later finds it and leaves it alone.
    if (v.should_build_node(data_node, nullptr)) data_node = s.comb(data_out, "new_node != NULL", where);
    v.create_buried_to_output_delay_edge(atom, r2, data_node, s.bur(DB_OUTPUT_DFF), ::DB_DATA_OUT,
                                         ::DB_MAX_INPUT_PORT_TYPE);
  }
}

// The frame of the five blocks: the preconditions, the should-build check without the term, the
// plain hand-over.
template <class STEPS>
void run_memory_block(ZEP_RECURSIVE_VISITOR& v, GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                      RBQ_EDGE* original_visitor_wex_edge, std::source_location where, STEPS&& steps) {
  // The location is handed in by the builder, so that failed checks point at the block being built
  // and not at this shared helper.
  ZEP_TORVEXV_FRAME frame(v, gnr_node, original_oterm, original_visitor_wex_edge, where);
  frame.check_entry(ZEP_KALDO_CHECKS_A);
  frame.build(ZEP_KALDO_BUILD_DEFAULT, ZEP_TORVEXV_HAND_OVER_PLAIN, [&] {
    // The step object lives only as long as this callback, so the steps must not keep a reference
    // to it.
    ZEP_TORVEXV_BUILD_STEPS s(v, gnr_node);
    steps(s);
  });
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Builders

void ZEP_RECURSIVE_VISITOR::build_torvexv_dll(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                                              RBQ_EDGE* original_visitor_wex_edge) {
  run_memory_block(*this, gnr_node, original_oterm, original_visitor_wex_edge, std::source_location::current(),
                   [&](ZEP_TORVEXV_BUILD_STEPS& s) {
                     // One visit builds nodes for all connected outputs of the atom, not just for
                     // the term that was visited.
                     for (auto it = gnr_node->begin_oterm(); it != gnr_node->end_oterm(); ++it) {
                       if (zep_is_connected(*it)) build_dll_output(s, *it, original_oterm);
                     }
                   });
}

void ZEP_RECURSIVE_VISITOR::build_torvexv_dqs_delay_chain(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                                                          RBQ_EDGE* original_visitor_wex_edge) {
  // Taken once here and captured by the steps, so that the frame and the helpers report the same
  // place.
  const std::source_location where = std::source_location::current();
  run_memory_block(*this, gnr_node, original_oterm, original_visitor_wex_edge, where,
                   [&](ZEP_TORVEXV_BUILD_STEPS& s) { build_dqs_delay_chain(s, original_oterm, where); });
}

void ZEP_RECURSIVE_VISITOR::build_torvexv_dqs_enable(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                                                     RBQ_EDGE* original_visitor_wex_edge) {
  const std::source_location where = std::source_location::current();
  run_memory_block(*this, gnr_node, original_oterm, original_visitor_wex_edge, where, [&](ZEP_TORVEXV_BUILD_STEPS& s) {
    for (auto it = gnr_node->begin_oterm(); it != gnr_node->end_oterm(); ++it) {
      if (zep_is_connected(*it)) build_dqs_enable_output(s, *it, where);
    }
  });
}

void ZEP_RECURSIVE_VISITOR::build_torvexv_dqs_config(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                                                     RBQ_EDGE* original_visitor_wex_edge) {
  const std::source_location where = std::source_location::current();
  run_memory_block(*this, gnr_node, original_oterm, original_visitor_wex_edge, where, [&](ZEP_TORVEXV_BUILD_STEPS& s) {
    // The two configuration blocks share their structure and differ only in the output type, 542
    // here and 529 for IO, and in the debug text.
    build_config_block(s, 542, "Warning: Cannot get DQS_CONFIG DB_DFF_IN observable oterm", where);
  });
}

void ZEP_RECURSIVE_VISITOR::build_torvexv_io_config(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                                                    RBQ_EDGE* original_visitor_wex_edge) {
  const std::source_location where = std::source_location::current();
  run_memory_block(*this, gnr_node, original_oterm, original_visitor_wex_edge, where, [&](ZEP_TORVEXV_BUILD_STEPS& s) {
    build_config_block(s, 529, "Warning: Cannot get IO_CONFIG DB_DFF_IN observable oterm", where);
  });
}

// ---------------------------------------------------------------------------------------------
// The DLL phase of a model-built clock-delay chain

bool zep_dll_phase_delay(GNR_ATOM_NODE* block, int32_t& phase_delay) {
  // Cleared first, so a caller that ignores the result still gets a phase of 0 when no DLL is
  // found. False means just that; a missing phase setting or period goes through the checks
  // instead.
  phase_delay = 0;
  WUH_INTERFACE* wuh = wuh_current_interface();
  int phase = 0;
  ZEP_CHECK(wuh != nullptr && wuh->get_int_data(block, ZEP_PHASE_SETTING, &phase), "is_phase_setting_available");
  // The DLL: the source of the phase-control input, then the source of that block's input 269.
  GNR_ATOM_ITERM* phase_in = block->get_input_term_by_type(static_cast<DB_INPUT_PORT_TYPE>(3079), 0);
  // Each link is null when the one before it is, so a break anywhere along the path ends as a null
  // dll and needs only the one test below.
  GNR_ATOM_OTERM* phase_source = phase_in != nullptr ? phase_in->get_source() : nullptr;
  GNR_ATOM_NODE* delay_block = phase_source != nullptr ? phase_source->get_my_node() : nullptr;
  GNR_ATOM_ITERM* dll_in =
      delay_block != nullptr ? delay_block->get_input_term_by_type(static_cast<DB_INPUT_PORT_TYPE>(269), 0) : nullptr;
  GNR_ATOM_OTERM* dll_source = dll_in != nullptr ? dll_in->get_source() : nullptr;
  GNR_ATOM_NODE* dll = dll_source != nullptr ? dll_source->get_my_node() : nullptr;
  if (dll == nullptr) return false;
  BIG_TIME period;
  // The period and the step count are read from the DLL found above, whereas the phase setting
  // belongs to the delay-chain block.
  ZEP_CHECK(wuh->get_time_data(dll, ZEP_DLL_PERIOD, &period), "is_dll_frequency_available");
  const int32_t dll_clk_period = period.convert_to_kvs_delay();
  // Tested before the multiplication, which would otherwise turn the illegal marker into an
  // ordinary-looking delay.
  ZEP_CHECK(dll_clk_period != LQR_ILLEGAL_DELAY, "dll_clk_period != LQR_ILLEGAL_DELAY");
  unsigned steps = ZEP_DLL_DEFAULT_PHASE_STEPS;
  // The default is assigned again on failure, so the result does not depend on what a failed read
  // leaves in the variable.
  if (!wuh->get_uint_data(dll, ZEP_DLL_PHASE_STEPS, &steps)) steps = ZEP_DLL_DEFAULT_PHASE_STEPS;
  // A DLL without phase steps has no phase to add (the division would have no value).
  if (steps != 0) {
    // The division is done in floating point because the fraction is usually below one: phase 2 of
    // 8 steps at a period of 4000 gives 0.25 * 4000 = 1000, where integer division would give 0.
    // The cast drops the fraction, so phase 1 of 8 at 2500 gives 312, not 312.5.
    phase_delay = static_cast<int32_t>(static_cast<double>(phase) / static_cast<double>(steps) *
                                       static_cast<double>(dll_clk_period));
  }
  return true;
}

// Needs the clock output's node and its fan-in edges to exist already, since it changes edges and
// makes none. The visited term is only checked for null; the output to change is looked up by
// type.
void ZEP_RECURSIVE_VISITOR::postprocess_torvexv_dll_phase_clock(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm) {
  ZEP_CHECK(gnr_node != 0, "gnr_node != 0");
  ZEP_CHECK(original_oterm != 0, "original_oterm != 0");
  ZEP_CHECK(m_netlist != NULL, "this->m_netlist != NULL");
  WUH_INTERFACE* wuh = wuh_current_interface();
  bool phase_control_in_use = false;
  ZEP_CHECK(wuh != nullptr && wuh->get_bool_data(gnr_node, ZEP_PHASE_CONTROL_IN_USE, &phase_control_in_use),
            "is_phasectrlin_setting_available");
  int32_t phase_delay = 0;
  // With phase control in use the static phase is not looked up and stays 0. The result can be
  // ignored because a failed search leaves 0 as well.
  if (!phase_control_in_use) zep_dll_phase_delay(gnr_node, phase_delay);
  NRV_ENUM_TYPE<GNR_DLL_PHASE_UNATENESS_ENUM> unateness_mode;
  // An unreadable parameter counts as not positive, the same as a stored 0, and leads to the value
  // 2 below.
  const bool positive = wuh->get_enum_data(gnr_node, ZEP_PHASE_UNATENESS, &unateness_mode) && unateness_mode.get_value() != 0;
  GNR_ATOM_OTERM* clk_out_oterm = gnr_node->get_output_term_by_type(static_cast<DB_OUTPUT_PORT_TYPE>(384), 0);
  ZEP_CHECK(clk_out_oterm != 0, "clk_out_oterm != 0");
  RBQ_NODE* clk_out_rbq_node = m_netlist->get_rbq_node_from_oterm(clk_out_oterm);
  ZEP_CHECK(clk_out_rbq_node != NULL, "clk_out_rbq_node != NULL");
  // Every edge into the clock output is changed alike, whichever input or register it comes from.
  // The unateness is set even when the phase is 0 and no delay is added.
  for (auto it = clk_out_rbq_node->begin_fanin(); it != clk_out_rbq_node->end_fanin(); ++it) {
    RBQ_DELAY* delay = m_netlist->get_edge_by_id(*it)->get_delay();
    if (phase_delay != 0) delay->add_delay(0, phase_delay);
    delay->set_unateness(1, positive ? 1 : 2);
  }
}
