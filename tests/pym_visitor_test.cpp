// The PYM visitor: its routing, its appended operations, its switches, and its generic atoms
// built through the exports (LUT cells and generic combinational atoms from the timing
// manager's Liberty arcs or a fixed delay, the register, the two-register block and type 45
// from the atom's model or the device database). Values: model and Liberty record m has minimum
// m and maximum 2000 + m ps; the catalogue's row n maximum 10000 + n and minimum n; a register
// timing value 30000 + 100 * buried type + id, a model parameter 70000 + 100 * buried type + id.
#include <gtest/gtest.h>

#include <cstdio>

#include "jov_cfg_ini/jov_cfg_ini.h"
#include "pym_test_support.h"
#include "zep_family_factory.h"

namespace {

const char* const k_source = "atom 1 110 top|src\n  out 3 0\n";

// A LUT (atom `id`) reading `source` on input 12, and the output buffer and pad it drives.
std::string reader(uint32_t id, const std::string& source) {
  const std::string a = std::to_string(id);
  return "atom " + a + " 38 top|reader" + a + "\n  in 12 0 <- " + source + "\n  out 9 0\n" + "atom " +
         std::to_string(id + 1) + " 35 top|obuf" + a + "\n  in 9 0 <- " + a + ".9.0\n  out 114 0\n" + "atom " +
         std::to_string(id + 2) + " 36 top|pad" + a + "\n  bit 5\n  in 117 0 <- " + std::to_string(id + 1) +
         ".114.0\n  out 116 0\n  p enum 17 0\n";
}

// The six figures of a register's model parameters (Tco .. the minimum period).
std::string model_parameters(uint32_t atom, int32_t buried) {
  std::string d;
  for (int32_t id : {7, 8, 9, 15, 16, 24}) {
    char line[96];
    std::snprintf(line, sizeof line, "tm pym_param %u %d %d = %d\n", static_cast<unsigned>(atom), static_cast<int>(buried),
                  static_cast<int>(id), static_cast<int>(70000 + 100 * buried + id));
    d += line;
  }
  return d;
}

void expect_micro_delays(const RBQ_NODE* node, int32_t base) {
  pym_expect_register_micro_delays(node, base);
  if (node != nullptr) {
    EXPECT_EQ(node->get_micro_delay(RBQ_TMIN_PERIOD), base + 24);
  }
}

std::vector<int32_t> node_delay(PYM_HOST& host, const RBQ_NODE* node) {
  const RBQ_DELAY* d = host.netlist().get_node_delay_for_sta(node);
  return d ? pym_cell_values(d) : std::vector<int32_t>{};
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The class

TEST(PymVisitor, RoutingRows) {
  EXPECT_EQ(zep_pym_route_count(), 54u);
  uint32_t counts[4] = {0, 0, 0, 0};
  for (uint32_t type = 0; type < ZEP_ROUTED_ATOM_TYPE_COUNT; ++type) counts[zep_pym_route_of_atom_type(type).handling]++;
  EXPECT_EQ(counts[ZEP_PYM_FORWARDED], 22u);
  EXPECT_EQ(counts[ZEP_PYM_OWN_BUILT] + counts[ZEP_PYM_OWN_LATER], 32u);
  EXPECT_EQ(counts[ZEP_PYM_OWN_BUILT], 32u);
  struct CASE {
    uint32_t type;
    ZEP_PYM_HANDLING handling;
    const char* handler;  // forwarded rows
  } cases[] = {
      {27, ZEP_PYM_OWN_BUILT, nullptr},          {33, ZEP_PYM_OWN_BUILT, nullptr},
      {40, ZEP_PYM_OWN_BUILT, nullptr},          {106, ZEP_PYM_OWN_BUILT, nullptr},
      {274, ZEP_PYM_OWN_BUILT, nullptr},
      {43, ZEP_PYM_FORWARDED, "build_pym_mac_mult"}, {44, ZEP_PYM_FORWARDED, "build_pym_mac_out"},
      {32, ZEP_PYM_OWN_BUILT, nullptr},          {111, ZEP_PYM_FORWARDED, "build_kaldo_tsdblock"},
      {186, ZEP_PYM_FORWARDED, "build_kaldo_lutram"}, {153, ZEP_PYM_FORWARDED, "build_kaldo_ff"},
      {273, ZEP_PYM_FORWARDED, "build_kaldo_delay_chain"}, {269, ZEP_PYM_OWN_BUILT, nullptr},
      {279, ZEP_PYM_OWN_BUILT, nullptr},         {250, ZEP_PYM_NOT_ROUTED, nullptr},
      {154, ZEP_PYM_NOT_ROUTED, nullptr},        {245, ZEP_PYM_NOT_ROUTED, nullptr},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.type);
    const ZEP_PYM_ROUTE r = zep_pym_route_of_atom_type(c.type);
    EXPECT_EQ(r.handling, c.handling);
    if (c.handler) {
      EXPECT_STREQ(ZEP_RECURSIVE_VISITOR::s_operation_names[r.handler_slot], c.handler);
    }
  }
}

TEST(PymVisitor, AtomTypesWhoseHandlingIsNotThereYet) {
  struct CASE {
    int32_t type;
    const char* error;
  } cases[] = {
      {250, "unknown atom for this family"},  // a Kaldo clock buffer
      {154, "unknown atom for this family"},  // a KDQ JTAG tap
      {274, "Unsupported oterm type"},  // the Kaldo group's clock delay block: its twin's entry checks
      {166, ""},  // the clock management unit: output 3 plain, a boundary IO node
      {168, ""},  // the KDQ transceiver PLL handler, which the class reaches unchanged
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.type);
    const std::string t = std::to_string(c.type);
    PYM_HOST host(pym_design("atomtype " + t + " out 3\natom 1 " + t + " top|blk\n  out 3 0\n" + reader(2, "1.3.0")));
    EXPECT_EQ(host.build(), c.error);
  }
}

TEST(PymVisitor, AppendedOperationsFollowTheBaseOperations) {
  EXPECT_EQ(static_cast<uint32_t>(ZEP_PYM_OP_END), 851u);
  EXPECT_EQ(zep_pym_operation_name(826), nullptr);
  EXPECT_STREQ(zep_pym_operation_name(827), "annotate_generic_atom_with_liberty_delays");
  EXPECT_STREQ(zep_pym_operation_name(828), "create_generic_atom_edges");
  EXPECT_STREQ(zep_pym_operation_name(829), "create_model_output_nodes");
  EXPECT_STREQ(zep_pym_operation_name(841), "set_register_micro_delays_from_model");
  EXPECT_STREQ(zep_pym_operation_name(850), "add_data_to_output_arc_from_model");
  EXPECT_EQ(zep_pym_operation_name(851), nullptr);
}

TEST(PymVisitor, FamiliesAndSwitchesReadAtEveryConstruction) {
  for (const int32_t family : {31, 32}) {
    SCOPED_TRACE(family);
    PYM_HOST host(pym_design("", "switch ZEP_USE_PYM_LIBERTY_DELAYS off\nswitch ZEP_DUMP_PYM_LIBERTY_ERRORS on\n"));
    host.design().set_family(family);
    host.design().install();
    const uint32_t reads = cfg_read_count("ZEP_USE_PYM_LIBERTY_DELAYS");
    for (int k = 0; k < 2; ++k) {
      EXPECT_EQ(host.with_pym([](ZEP_PYM_VISITOR& v) {
        EXPECT_FALSE(v.uses_liberty_delays());
        EXPECT_TRUE(v.dumps_liberty_errors());
      }),
                "");
    }
    EXPECT_EQ(cfg_read_count("ZEP_USE_PYM_LIBERTY_DELAYS"), reads + 2);
    EXPECT_EQ(zep_family_classes[zep_family_class_of(family)].name, std::string("ZEP_PYM_VISITOR"));
  }
}

// ---------------------------------------------------------------------------------------------
// Combinational atoms

TEST(PymVisitor, GenericAtomWithoutLibertyDelaysHas200PsOnEveryConnectedInput) {
  PYM_HOST host(pym_design(std::string(k_source) +
                               "atom 2 39 top|gen\n  in 12 0 <- 1.3.0\n  in 13 0 <- 1.3.0\n  in 14 0\n  out 9 0\n" +
                               reader(3, "2.9.0") + "tm pym_arc 2 12.0 9.0 " + pym_record(901) + "\n",
                           "switch ZEP_USE_PYM_LIBERTY_DELAYS off\n"));
  ASSERT_EQ(host.build(), "");
  RBQ_NODE* node = host.onode(2, 9);
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->get_node_type(), RBQ_COMB_NODE);
  EXPECT_EQ(host.edge_types_into(node), (std::vector<int32_t>{12, 13}));
  for (int32_t input : {12, 13}) {
    RBQ_EDGE* e = host.edge_from(2, input, node);
    EXPECT_EQ(kaldo_cell_values(e), kaldo_same4(200, 200));
    EXPECT_EQ(e->get_delay()->get_unateness(RBQ_CELL), RBQ_UNK_UNATE);
  }
  EXPECT_EQ(host.tm().pym_arc_query_count(), 0u);
}

TEST(PymVisitor, GenericAtomTakesTheManagersLibertyArcsAndAFailedQueryGivesIllegalDelays) {
  // Inputs 12 and 14 fail their queries; 13's succeeds in between.
  PYM_HOST host(pym_design(std::string(k_source) + "name out 9 COMBOUT\n" +
                           "atom 2 39 top|gen\n  in 12 0 <- 1.3.0\n  in 13 0 <- 1.3.0\n  in 14 0 <- 1.3.0\n"
                           "  out 9 0\n" +
                           reader(3, "2.9.0") + "tm pym_arc 2 13.0 9.0 " + pym_record(902) + "\n"));
  ASSERT_EQ(host.build(), "");
  RBQ_NODE* node = host.onode(2, 9);
  EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 12, node)), k_pym_all_illegal);
  EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 13, node)), pym_values(902));
  // The record starts empty for every arc: 13's values do not reach 14's edge.
  EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 14, node)), k_pym_all_illegal);
  // The unateness of the arc: the device row's (13 is negative; the manager answers the row).
  EXPECT_EQ(host.edge_from(2, 13, node)->get_delay()->get_unateness(RBQ_CELL), RBQ_NEG_UNATE);
  // The query's settings as passed, and the annotation context set for the atom and cleared.
  const float* settings = host.tm().last_pym_arc_query_settings();
  EXPECT_EQ(settings[0], -1.0f);
  EXPECT_EQ(settings[1], -3e38f);
  EXPECT_EQ(settings[2], -3e38f);
  const std::vector<GUMB_ANNOTATION_CONTEXT_CHANGE>& log = host.tm().annotation_context_log();
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log[0].level, 1);
  EXPECT_EQ(log[0].text, "annotating generic PYM atom id=2, type=COMBOUT[0]");
  EXPECT_EQ(log[1].level, 0);
  EXPECT_FALSE(log[1].has_text);
  EXPECT_EQ(host.tm().get_annotation_context(), nullptr);
  // No warning without the dump switch.
  EXPECT_TRUE(host.debug_lines_with("liberty delay").empty());
}

TEST(PymVisitor, FailedQueriesAreReportedWithTheCellIdWhenAskedTo) {
  // The reader's own arc is there: only the generic atom's query fails.
  const std::string atoms = std::string(k_source) + "atom 2 39 top|gen\n  p int 191 5\n  in 13 0 <- 1.3.0\n  out 9 0\n" +
                            reader(3, "2.9.0") + "tm pym_arc 3 12.0 9.0 " + pym_record(904) + "\n";
  PYM_HOST host(pym_design(atoms, "switch ZEP_DUMP_PYM_LIBERTY_ERRORS on\n"));
  ASSERT_EQ(host.build(), "");
  EXPECT_EQ(host.debug_lines_with("liberty delay"),
            std::vector<std::string>{"Warning: Could not get IPORT_13[0]->OPORT_9[0] liberty delay for kz_id 5"});
}

TEST(PymVisitor, AFailedQueryOfAnAtomWithoutCellIdStopsAndClearsTheContext) {
  PYM_HOST host(pym_design(std::string(k_source) + "atom 2 39 top|gen\n  in 13 0 <- 1.3.0\n  out 9 0\n" +
                               reader(3, "2.9.0"),
                           "switch ZEP_DUMP_PYM_LIBERTY_ERRORS on\n"));
  EXPECT_EQ(host.build(), "wuh_iface->get_int_data(gnr_node, WUH_INT_DEV_KZ_ID, &cell_id)");
  EXPECT_EQ(host.tm().get_annotation_context(), nullptr);
}

TEST(PymVisitor, AnIllegalCellIdStops) {
  PYM_HOST host(pym_design(std::string(k_source) + "atom 2 39 top|gen\n  p int 191 -1\n  in 13 0 <- 1.3.0\n  out 9 0\n" +
                               reader(3, "2.9.0"),
                           "switch ZEP_DUMP_PYM_LIBERTY_ERRORS on\n"));
  EXPECT_EQ(host.build(), "cell_id != DEV_ILLEGAL_KZ_ID");
  EXPECT_EQ(host.tm().get_annotation_context(), nullptr);
}

TEST(PymVisitor, LutCellIsAnnotatedOrBuiltByTheKaldoHandler) {
  const std::string atoms = std::string(k_source) + "atom 2 38 top|lut\n  p int 191 5\n  in 13 0 <- 1.3.0\n  out 9 0\n" +
                            reader(3, "2.9.0") + "tm pym_arc 2 13.0 9.0 " + pym_record(903) + "\n";
  struct CASE {
    const char* header;
    std::vector<int32_t> values;
  } cases[] = {{"", pym_values(903)}, {"switch ZEP_USE_PYM_LIBERTY_DELAYS off\n", kaldo_arc(7102)}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.header);
    PYM_HOST host(pym_design(atoms, std::string("kz 5 9\n") + c.header));
    ASSERT_EQ(host.build(), "");
    RBQ_NODE* node = host.onode(2, 9);
    EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 13, node)), c.values);
    // Either way a wire LUT marks its cell.
    EXPECT_TRUE(host.netlist().get_cell_from_atom_node_id(2)->is_pass_through());
  }
}

// ---------------------------------------------------------------------------------------------
// Registers

namespace {

// The register (33) of an implementation with every input driven, read by a LUT; with
// `model` its model: records 911 (7), 912 (6), 913 (19), 914 (30), 915 (1), 916 (the output).
std::string ff_design(int32_t impl, bool model, const std::string& header = "") {
  std::string d = std::string(k_source) + "atom 2 33 top|ff\n  impl " + std::to_string(impl) + "\n";
  for (int in : {7, 6, 19, 30, 1}) d += "  in " + std::to_string(in) + " 0 <- 1.3.0\n";
  d += "  out 10 0\n" + reader(3, "2.10.0");
  if (model) {
    d += "tm pym 2\n";
    const int32_t records[][2] = {{7, 911}, {6, 912}, {19, 913}, {30, 914}, {1, 915}};
    for (const auto& r : records)
      d += "tm pym_model 2 ib " + std::to_string(r[0]) + ".0 28 " + pym_record(r[1]) + "\n";
    d += "tm pym_model 2 bo 28 10.0 " + pym_record(916) + "\n" + model_parameters(2, 28);
  }
  return pym_design(d, header);
}

}  // namespace

TEST(PymVisitor, RegisterByImplementationModelAndSwitch) {
  const char* liberty_off = "switch ZEP_USE_PYM_LIBERTY_DELAYS off\n";
  struct CASE {
    const char* what;
    int32_t impl;
    bool model;
    const char* header;
    const char* error;
    std::vector<int32_t> edge_types;  // into the register
  } cases[] = {
      {"390 without a model: the Kaldo register", 390, false, "", "", {7, 6, 19, 30}},
      {"553 without a model: the Kaldo register with its preset", 553, false, "", "", {7, 6, 19, 30, 26}},
      {"52 without Liberty delays: the device database", 52, false, liberty_off, "", {7, 6, 19, 30}},
      {"394 with a model, without Liberty delays: with the preset", 394, true, liberty_off, "", {7, 6, 19, 30, 26}},
      {"553 with a model, without Liberty delays", 553, true, liberty_off,
       "Invalid physical implementation of the FF atom", {}},
      {"52 without a model, with Liberty delays: no model to take them from", 52, false, "", "atom_model != NULL", {}},
      {"390 with a model: every driven input by its usage", 390, true, "", "", {7, 6, 19, 30, 26}},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    PYM_HOST host(ff_design(c.impl, c.model, c.header));
    EXPECT_EQ(host.build(), c.error);
    if (*c.error) {
      EXPECT_EQ(mem_live_count_of("GUMB", "GUMB_PYM_ATOM_MODEL"), 0u);
      continue;
    }
    EXPECT_EQ(host.edge_types_into(host.onode(2, 10)), c.edge_types);
  }
}

TEST(PymVisitor, RegisterWithDeviceDelaysBuiltHere) {
  PYM_HOST host(ff_design(52, false, "switch ZEP_USE_PYM_LIBERTY_DELAYS off\n"));
  ASSERT_EQ(host.build(), "");
  RBQ_NODE* reg = host.onode(2, 10);
  // The catalogue's register 28: micro delays not derated, the node delay 7309.
  expect_micro_delays(reg, 32800);
  EXPECT_EQ(node_delay(host, reg), kaldo_arc(7309));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 7, reg)), kaldo_arc(7301));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 6, reg)), kaldo_same4(17302 + 32810, 7302 + 32810));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 30, reg)), kaldo_arc(7304));
}

TEST(PymVisitor, RegisterWithItsModel) {
  PYM_HOST host(ff_design(394, true));
  ASSERT_EQ(host.build(), "");
  RBQ_NODE* reg = host.onode(2, 10);
  expect_micro_delays(reg, 72800);
  EXPECT_EQ(node_delay(host, reg), pym_values(916));
  // Zero-delay edges by usage (clock, clear, preset, data) that take the model's records.
  const int32_t records[][2] = {{7, 911}, {6, 912}, {19, 913}, {30, 914}, {1, 915}};
  for (const auto& r : records) {
    EXPECT_EQ(kaldo_cell_values(host.edge_from(2, r[0], reg)), pym_values(r[1])) << r[0];
  }
  EXPECT_EQ(reg->get_clock_edges()->size(), 1u);
  EXPECT_EQ(reg->get_fanin_edges().size(), 2u);  // clear and preset
  // The model for the atom and its visited term, and gone again.
  const std::vector<GUMB_PYM_MODEL_REQUEST>& requests = host.tm().pym_model_requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].atom_id, 2u);
  EXPECT_EQ(requests[0].oterm, host.oterm(2, 10));
  EXPECT_EQ(mem_live_count_of("GUMB", "GUMB_PYM_ATOM_MODEL"), 0u);
}

TEST(PymVisitor, RegisterModelWithoutAnArcRecordStops) {
  struct CASE {
    const char* dropped;
    const char* error;
  } cases[] = {{"tm pym_model 2 bo 28 10.0", "output_delays != NULL"}, {"tm pym_model 2 ib 30.0 28", "delays != NULL"}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.dropped);
    std::string d = ff_design(390, true);
    const size_t at = d.find(c.dropped);
    d.erase(at, d.find('\n', at) - at + 1);
    PYM_HOST host(d);
    EXPECT_EQ(host.build(), c.error);
    EXPECT_EQ(mem_live_count_of("GUMB", "GUMB_PYM_ATOM_MODEL"), 0u);
  }
}

TEST(PymVisitor, TwoRegisterBlockWithAModel) {
  // Output 520 (register 160) with clock 385 and data 386; output 357 (register 144) from 387.
  const std::string block = "atom 2 109 top|blk\n  in 385 0 <- 1.3.0\n  in 386 0 <- 1.3.0\n  out 520 0\n";
  const std::string model = "tm pym 2\ntm pym_model 2 ib 385.0 160 " + pym_record(921) + "\ntm pym_model 2 ib 386.0 160 " +
                            pym_record(922) + "\n" + model_parameters(2, 160);
  {
    PYM_HOST host(pym_design(std::string(k_source) + block + reader(3, "2.520.0") + model));
    ASSERT_EQ(host.build(), "");
    RBQ_NODE* reg = host.onode(2, 520);
    // Micro delays and input arcs from the model, the node delay from the device database.
    expect_micro_delays(reg, 86000);
    EXPECT_EQ(node_delay(host, reg), kaldo_arc(6105));
    EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 385, reg)), pym_values(921));
    EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 386, reg)), pym_values(922));
    // The model is made for the atom alone.
    EXPECT_EQ(host.tm().pym_model_requests().at(0).oterm, nullptr);
  }
  {
    // Without the clock input the 520 register is not built; nothing is printed but the removal
    // of the waiting edge.
    std::string no_clock = block;
    no_clock.erase(no_clock.find("  in 385"), std::string("  in 385 0 <- 1.3.0\n").size());
    PYM_HOST host(pym_design(std::string(k_source) + no_clock + reader(3, "2.520.0") + model));
    ASSERT_EQ(host.build(), "");
    EXPECT_EQ(host.onode(2, 520), nullptr);
    EXPECT_TRUE(host.debug_lines_with("Unsupported output type").empty());
    EXPECT_EQ(host.debug_lines_with("Warning: no timing node for OPORT_520[0] of top|blk").size(), 1u);
  }
  {
    // Through 357 the device database's register 144.
    PYM_HOST host(pym_design(std::string(k_source) +
                             "atom 2 109 top|blk\n  in 385 0 <- 1.3.0\n  in 387 0 <- 1.3.0\n  out 357 0\n" +
                             reader(3, "2.357.0") + model));
    ASSERT_EQ(host.build(), "");
    RBQ_NODE* reg = host.onode(2, 357);
    expect_micro_delays(reg, 44400);
    EXPECT_EQ(node_delay(host, reg), kaldo_arc(6110));
    EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 385, reg)), kaldo_arc(6106));
    EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 387, reg)), kaldo_arc(6108));
  }
}

TEST(PymVisitor, TypeFortyFiveWithAndWithoutItsModel) {
  const std::string atom = "atom 2 45 top|blk\n  in 69 0 <- 1.3.0\n  in 70 0 <- 1.3.0\n  in 914 0 <- 1.3.0\n  out 910 0\n";
  const std::string model = "tm pym 2\ntm pym_model 2 ib 69.0 201 " + pym_record(931) + "\ntm pym_model 2 ib 70.0 201 " +
                            pym_record(932) + "\ntm pym_model 2 ib 914.0 201 " + pym_record(933) +
                            "\ntm pym_model 2 bo 201 910.0 " + pym_record(934) + "\n" + model_parameters(2, 201);
  {
    PYM_HOST host(pym_design(std::string(k_source) + atom + reader(3, "2.910.0")));
    ASSERT_EQ(host.build(), "");
    RBQ_NODE* node = host.onode(2, 910);
    EXPECT_EQ(node->get_node_type(), RBQ_COMB_NODE);
    EXPECT_EQ(host.edge_types_into(node), (std::vector<int32_t>{69, 70, 914}));
    for (int32_t input : {69, 70, 914}) {
      EXPECT_EQ(kaldo_cell_values(host.edge_from(2, input, node)), kaldo_same4(0, 0));
      EXPECT_EQ(host.edge_from(2, input, node)->get_delay()->get_unateness(RBQ_CELL), RBQ_UNK_UNATE);
    }
  }
  {
    PYM_HOST host(pym_design(std::string(k_source) + atom + reader(3, "2.910.0") + model));
    ASSERT_EQ(host.build(), "");
    RBQ_NODE* reg = host.onode(2, 910);
    EXPECT_TRUE(reg->is_reg());
    expect_micro_delays(reg, 90100);
    EXPECT_EQ(node_delay(host, reg), pym_values(934));
    EXPECT_EQ(host.edge_types_into(reg), (std::vector<int32_t>{7, 70, 914}));
    EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 69, reg)), pym_values(931));
    EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 914, reg)), pym_values(933));
  }
  {
    // With a model but without its clock input: nothing built, no warning of its own.
    std::string no_clock = atom;
    no_clock.erase(no_clock.find("  in 69"), std::string("  in 69 0 <- 1.3.0\n").size());
    PYM_HOST host(pym_design(std::string(k_source) + no_clock + reader(3, "2.910.0") + model));
    ASSERT_EQ(host.build(), "");
    EXPECT_EQ(host.onode(2, 910), nullptr);
    EXPECT_TRUE(host.debug_lines_with("Unsupported output type").empty());
  }
}
