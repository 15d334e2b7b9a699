// The error and debug texts of the PYM family's writers, generic atoms and model operations,
// exact, each from the smallest design or call that shows it.
#include <gtest/gtest.h>

#include "pym_test_support.h"

namespace {

// Term 1.3.0 is the one signal these designs have to offer, so every data, clock and control input
// under test reads it.
const char* const k_source = "atom 1 110 top|src\n  out 3 0\n";

// The end of a path: an output buffer reading `source` and its pad.
std::string reader(uint32_t id, const std::string& source) {
  // The number goes into the atom names and the pad's connection, and the pad takes the next id,
  // so a caller has to leave both `id` and `id` + 1 free.
  const std::string a = std::to_string(id);
  // For example, reader(3, "2.10.0") makes atom 3 read output 10 of atom 2, and atom 4 read
  // 3.114.0. Without such a path a full build would have no pad at the end through which to reach
  // the atom under test.
  return "atom " + a + " 35 top|obuf" + a + "\n  in 9 0 <- " + source + "\n  out 114 0\n" + "atom " +
         std::to_string(id + 1) + " 36 top|pad" + a + "\n  bit 5\n  in 117 0 <- " + a +
         ".114.0\n  out 116 0\n  p enum 17 0\n";
}

// A register (33) read through `out`, with a model unless `model` is false.
std::string ff(const std::string& lines, int32_t out, bool model = true) {
  // The caller's `lines` come before the fixed inputs 7 and 1, inside atom 2, so they can add
  // properties, inputs or device arcs to the register. The reader takes atoms 3 and 4.
  std::string d = std::string(k_source) + "atom 2 33 top|ff\n" + lines + "  in 7 0 <- 1.3.0\n  in 1 0 <- 1.3.0\n  out " +
                  std::to_string(out) + " 0\n" + reader(3, "2." + std::to_string(out) + ".0");
  // With `model` false no tm line is written: atom 2 then ends in the missing-model error while
  // Liberty delays are on, and is timed from the device database when the case switches them off.
  if (model) {
    // The output record is for term 10 whatever `out` is, and input 7 is the only input with a
    // record. Input 1 is connected but has none, which the asynchronous arc cases below rely on to
    // reach the fallback.
    d += "tm pym 2\ntm pym_model 2 ib 7.0 28 " + pym_record(1) + "\ntm pym_model 2 bo 28 10.0 " + pym_record(2) + "\n";
    // Every parameter starts out legal; a case spoils one by appending a later line for the same
    // id, as the TCLKH case does with 15.
    for (int32_t id : {7, 8, 9, 15, 16, 24}) d += "tm pym_param 2 28 " + std::to_string(id) + " = 1\n";
  }
  return d;
}

GNR_ATOM_OTERM* oterm_of(PYM_HOST& h, uint32_t atom, int32_t type) { return h.oterm(atom, type); }
// Each call adds a new node that belongs to no atom of the design, so a direct call can be given a
// node of the right or the wrong kind without a build.
RBQ_NODE* comb_node(PYM_HOST& h) { return h.netlist().create_node(RBQ_COMB_NODE, MEM_NEW("TEST", STA_NODE_INFO), false, 0); }
RBQ_NODE* reg_node(PYM_HOST& h) { return h.netlist().create_node(RBQ_REG_NODE, MEM_NEW("TEST", STA_NODE_INFO), false, 0); }

// A case passes through one of two routes: a full build of `design` when `call` is left empty, or
// the direct call alone. Both yield the error text to compare.
struct TEXT_CASE {
  const char* what;
  std::string design;  // the atoms and header lines after the catalogue and the family
  // Compared as a whole with the text returned, so an extra word fails the case, and "" demands
  // that the run succeeds.
  const char* error;       // "" for none
  // Null skips the check on debug output; it does not demand that none is printed.
  const char* debug_line;  // a debug line the run prints, or null
  std::function<std::string(PYM_HOST&)> call;  // instead of a full build
};

}  // namespace

TEST(PymTexts, EveryErrorAndDebugTextOfTheFamily) {
  // The generic atom has no model here, so cases append the tm or switch lines they need.
  const auto generic = std::string(k_source) + "atom 2 39 top|gen\n  in 13 0 <- 1.3.0\n  out 9 0\n" + reader(3, "2.9.0");
  const TEXT_CASE cases[] = {
      // Entry checks in their three wordings.
      {"generic atom without its term", generic, "oterm != 0", nullptr,
       [](PYM_HOST& h) { return h.with_pym([&](ZEP_PYM_VISITOR& v) { v.visit_pym_generic_comb(h.atom(2), nullptr, nullptr); }); }},
      {"register without its atom", ff("  impl 52\n", 10), "gnr_node != NULL", nullptr,
       [](PYM_HOST& h) { return h.with_pym([&](ZEP_PYM_VISITOR& v) { v.visit_pym_ff(nullptr, oterm_of(h, 2, 10), nullptr); }); }},
      {"register without its term", ff("  impl 52\n", 10), "original_oterm != NULL", nullptr,
       [](PYM_HOST& h) { return h.with_pym([&](ZEP_PYM_VISITOR& v) { v.visit_pym_ff(h.atom(2), nullptr, nullptr); }); }},
      {"zero-delay atom without its term", ff("", 10), "original_oterm != 0", nullptr,
       [](PYM_HOST& h) { return h.with_pym([&](ZEP_PYM_VISITOR& v) { v.create_generic_atom_edges(h.atom(2), nullptr, nullptr); }); }},
      {"annotation without Liberty delays", generic + "switch ZEP_USE_PYM_LIBERTY_DELAYS off\n", "m_use_liberty_delays",
       nullptr, [](PYM_HOST& h) {
         // The visitor is made after the design text is read, which is how the switch line in the
         // design reaches it before the call.
         return h.with_pym([&](ZEP_PYM_VISITOR& v) {
           v.annotate_generic_atom_with_liberty_delays(h.atom(2), oterm_of(h, 2, 9), nullptr);
         });
       }},
      // The register.
      {"register of the device database read through another output",
       ff("  impl 52\n", 9, false) + "switch ZEP_USE_PYM_LIBERTY_DELAYS off\n", "otype == ::DB_REG_OUT", nullptr, nullptr},
      {"register with a model read through another output", ff("  impl 390\n", 9), "otype == DB_REG_OUT", nullptr, nullptr},
      {"register implementation", ff("  impl 400\n", 10) + "switch ZEP_USE_PYM_LIBERTY_DELAYS off\n",
       "Invalid physical implementation of the FF atom", nullptr, nullptr},
      {"register without a model to take Liberty delays from", ff("  impl 52\n", 10, false), "atom_model != NULL",
       nullptr, nullptr},
      {"register model without an input record", ff("  impl 390\n  in 6 0 <- 1.3.0\n", 10), "delays != NULL", nullptr,
       nullptr},
      {"register model without a figure", ff("  impl 390\n", 10) + "tm pym_param 2 28 15 = illegal\n",
       "Invalid flip-flop parameter for BPORT_28: TCLKH", nullptr, nullptr},
      // Liberty arcs of the generic atoms.
      {"failed query reported",
       std::string(k_source) + "atom 2 39 top|gen\n  p int 191 7\n  in 13 0 <- 1.3.0\n  out 9 0\n" + reader(3, "2.9.0") +
           "switch ZEP_DUMP_PYM_LIBERTY_ERRORS on\n",
       "", "Warning: Could not get IPORT_13[0]->OPORT_9[0] liberty delay for kz_id 7", nullptr},
      {"independent arc", generic + "tm pym_unate 2 13.0 9.0 3\ntm pym_arc 2 13.0 9.0 " + pym_record(3) + "\n", "",
       "Trying to add a INDEPENDENT_UNATE delay (assuming UNK_UNATE)", nullptr},
      {"missing record with the fallback", ff("  impl 390\n", 10), "",
       "Warning: Invalid Liberty delay supplied.  Falling back to KDQ Tnodes.  (Atom ATOM_TYPE_33 IPORT_1->BPORT_28)",
       [](PYM_HOST& h) {
         return h.with_model(2, [&](ZEP_PYM_VISITOR& v, GUMB_PYM_ATOM_MODEL* m) {
           h.expect_edges_without_source(1);
           v.add_register_async_arc_from_model(m, h.atom(2), reg_node(h), DB_ASYNCH_LOAD, static_cast<DB_BURIED_PORT_TYPE>(28));
         });
       }},
      // Model operations.
      {"illegal device delay of an asynchronous arc, printed", ff("  impl 390\n  arc ib 1 28 u 0 = illegal illegal\n", 10) +
                                                                   "switch zep_show_illegal_delay_debug_message on\n",
       "", "Illegal delay for ATOM_TYPE_33: IPORT_1 --> BPORT_28", [](PYM_HOST& h) {
         // The model has no record for input 1, so the delay comes from the atom's own device row,
         // which is illegal. That is only printed: the call still returns no error.
         return h.with_model(2, [&](ZEP_PYM_VISITOR& v, GUMB_PYM_ATOM_MODEL* m) {
           h.expect_edges_without_source(1);
           v.add_register_async_arc_from_model(m, h.atom(2), reg_node(h), DB_ASYNCH_LOAD, static_cast<DB_BURIED_PORT_TYPE>(28));
         });
       }},
      {"asynchronous arc of a device without new device data", ff("  impl 390\n", 10) + "new_vke 0\n",
       "Unsupported device", nullptr, [](PYM_HOST& h) {
         // The appended new_vke 0 follows the new_vke 1 that pym_design writes and takes its
         // place. The edge without a source is announced here too, although the call ends in an
         // error.
         return h.with_model(2, [&](ZEP_PYM_VISITOR& v, GUMB_PYM_ATOM_MODEL* m) {
           h.expect_edges_without_source(1);
           v.add_register_async_arc_from_model(m, h.atom(2), reg_node(h), DB_ASYNCH_LOAD, static_cast<DB_BURIED_PORT_TYPE>(28));
         });
       }},
      {"node delay without its node", ff("  impl 390\n", 10), "node != 0 && gnr_node != 0", nullptr, [](PYM_HOST& h) {
         // The atom is valid and only the node is null, so the first half of the joint check is
         // what fails.
         return h.with_model(2, [&](ZEP_PYM_VISITOR& v, GUMB_PYM_ATOM_MODEL* m) {
           v.add_node_delay_from_model(nullptr, static_cast<DB_BURIED_PORT_TYPE>(28), ::DB_REG_OUT, h.atom(2), m, 0);
         });
       }},
      {"register inputs of a node that is no register", ff("  impl 390\n", 10), "reg_node->cast_to_reg() != NULL",
       nullptr, [](PYM_HOST& h) {
         return h.with_model(2, [&](ZEP_PYM_VISITOR& v, GUMB_PYM_ATOM_MODEL* m) {
           // The null entry has to be stepped over for the error to come from the combinational
           // node behind it.
           ZEP_NODE_VECTOR nodes = {nullptr, comb_node(h)};
           v.add_register_input_arcs_from_model(m, h.atom(2), nodes, static_cast<DB_BURIED_PORT_TYPE>(28), DB_CLOCK_ENABLE,
                                                DB_CLOCK, DB_CLEAR);
         });
       }},
      {"register-to-register arcs into a node that is no register", ff("  impl 390\n", 10),
       "out_node->cast_to_reg() != NULL", nullptr, [](PYM_HOST& h) {
         return h.with_model(2, [&](ZEP_PYM_VISITOR& v, GUMB_PYM_ATOM_MODEL* m) {
           // The source is a real register, so only the destination can break the rule.
           ZEP_NODE_VECTOR nodes = {comb_node(h)};
           v.add_register_to_register_arcs_from_model(m, h.atom(2), reg_node(h), static_cast<DB_BURIED_PORT_TYPE>(28), nodes,
                                                      static_cast<DB_BURIED_PORT_TYPE>(28));
         });
       }},
      {"register-to-output arcs into a register", ff("  impl 390\n", 10), "out_node->cast_to_reg() == NULL", nullptr,
       [](PYM_HOST& h) {
         return h.with_model(2, [&](ZEP_PYM_VISITOR& v, GUMB_PYM_ATOM_MODEL* m) {
           // The reverse of the case above: an output node must not be a register, while the
           // buried source is a valid one.
           ZEP_NODE_VECTOR nodes = {reg_node(h)};
           v.add_buried_to_output_arcs_from_model(m, h.atom(2), reg_node(h), static_cast<DB_BURIED_PORT_TYPE>(28), nodes,
                                                  ::DB_REG_OUT);
         });
       }},
      // Atom types the family does not route.
      {"a Kaldo clock buffer", "atomtype 250 out 3\natom 2 250 top|clkbuf\n  out 3 0\n" + reader(3, "2.3.0"),
       "unknown atom for this family", nullptr, nullptr},
  };
  for (const TEXT_CASE& c : cases) {
    // All cases share the same expectations, so the trace is what tells which one failed.
    SCOPED_TRACE(c.what);
    // A new host for each case keeps switches, models and debug lines from leaking into the next.
    PYM_HOST host(pym_design(c.design));
    // The direct calls hand the handler an edge of the test's own or queue a source they never
    // visit: the edge keeps no source.
    EXPECT_EQ(c.call ? c.call(host) : host.build(), c.error);
    if (c.debug_line) {
      // Exactly one line may match, so a warning printed twice fails as well as a missing one.
      EXPECT_EQ(host.debug_lines_with(c.debug_line).size(), 1u);
    }
    // Checked while the host is still alive: models must be released by the end of the build or
    // call, including one cut short by an error, and not merely when the host is destroyed.
    EXPECT_EQ(mem_live_count_of("GUMB", "GUMB_PYM_ATOM_MODEL"), 0u);
  }
}
