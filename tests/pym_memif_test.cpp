// The PYM twins of the Kaldo memory-interface blocks: without a model each is the Kaldo handler;
// with a model each runs the Kaldo block's steps with the model's delays, so a model repeating
// the device database builds the Kaldo netlist but for the family's listed differences. Model
// values are the records and parameters the designs give (record m: minimum m, maximum 2000 + m).
#include <gtest/gtest.h>

#include "pym_test_support.h"

namespace {

struct BLOCK {
  uint32_t id;
  int32_t type;
  const char* lines;  // inputs from the source, outputs, parameters
  std::vector<const char*> read;
};

// One atom of every type, each visited through the outputs it times.
const std::vector<BLOCK> k_blocks = {
    {2, 268, "  in 7 0 <- 1.3.0\n  in 370 0 <- 1.3.0\n  in 371 0 <- 1.3.0\n  in 1 0 <- 1.3.0\n"
             "  out 251 0\n  out 346 0\n  out 521 0\n  out 524 0\n", {"251.0", "346.0", "521.0"}},
    {3, 270, "  in 556 0 <- 1.3.0\n  in 269 0 <- 1.3.0\n  in 269 3 <- 1.3.0\n  in 74 0 <- 1.3.0\n"
             "  out 260 0\n  out 524 0\n  p bool 120 1\n  p bool 273 1\n  p uint 159 3\n", {"260.0"}},
    {4, 271, "  in 556 0 <- 1.3.0\n  in 558 0 <- 1.3.0\n  out 260 0\n  out 524 0\n", {"260.0"}},
    {5, 272, "  in 7 0 <- 1.3.0\n  in 560 0 <- 1.3.0\n  out 525 0\n  out 526 0\n  out 524 0\n  p bool 241 1\n",
     {"525.0"}},
    {6, 274, "  in 7 0 <- 1.3.0\n  out 384 0\n  out 549 0\n", {"384.0", "549.0"}},
    {7, 275, "  in 7 0 <- 1.3.0\n  in 29 0 <- 1.3.0\n  in 6 0 <- 1.3.0\n  in 8 0 <- 1.3.0\n  in 19 0 <- 1.3.0\n"
             "  out 3 0\n  out 524 0\n", {"3.0"}},
    {8, 276, "  in 19 0 <- 1.3.0\n  in 7 0 <- 1.3.0\n  in 6 0 <- 1.3.0\n  out 3 0\n  out 524 0\n", {"3.0"}},
    {9, 277, "  in 7 0 <- 1.3.0\n  in 19 0 <- 1.3.0\n  in 19 1 <- 1.3.0\n  in 563 0 <- 1.3.0\n  in 563 1 <- 1.3.0\n"
             "  out 3 0\n  out 3 1\n  out 3 2\n  out 3 3\n  out 524 0\n  out 524 1\n", {"3.0", "3.1", "3.2", "3.3"}},
    {10, 278, "  in 7 0 <- 1.3.0\n  in 565 0 <- 1.3.0\n  in 19 0 <- 1.3.0\n  in 8 0 <- 1.3.0\n"
              "  out 3 0\n  out 529 0\n  out 524 0\n", {"529.0", "3.0"}},
    {11, 279, "  in 7 0 <- 1.3.0\n  in 565 0 <- 1.3.0\n  in 19 0 <- 1.3.0\n  in 8 0 <- 1.3.0\n"
              "  out 3 0\n  out 542 0\n  out 524 0\n", {"542.0", "3.0"}},
};

std::string atoms_of(const std::vector<BLOCK>& blocks) {
  std::string d = k_pym_sources;
  uint32_t reader = 20;
  for (const BLOCK& b : blocks) {
    d += "atom " + std::to_string(b.id) + " " + std::to_string(b.type) + " top|blk" + std::to_string(b.id) + "\n" +
         b.lines;
  }
  for (const BLOCK& b : blocks) {
    for (const char* t : b.read) {
      d += pym_reader(reader, std::to_string(b.id) + "." + t);
      reader += 2;
    }
  }
  return d;
}

// A record with the catalogue's values of arc n (minimum n, maximum 10000 + n picoseconds).
std::string catalogue_record(uint32_t atom, const std::string& arc, int32_t n) {
  const std::string lo = std::to_string(n) + "e-12 ";
  const std::string hi = std::to_string(10000 + n) + "e-12";
  return "tm pym_model " + std::to_string(atom) + " " + arc + " f " + lo + lo + lo + lo + hi + " " + hi + " " + hi +
         " " + hi + "\n";
}

// Models repeating the catalogue; the IO output registers also have the records of their terms
// at other indices (the catalogue's rows name index 0 only).
std::string models_of(const std::vector<BLOCK>& blocks) {
  std::vector<std::pair<uint32_t, int32_t>> atoms;
  std::string more;
  for (const BLOCK& b : blocks) {
    atoms.emplace_back(b.id, b.type);
    if (b.type != 277) continue;
    more += catalogue_record(b.id, "ib 19.1 19", 3308) + catalogue_record(b.id, "ib 19.1 168", 3314) +
            catalogue_record(b.id, "io 563.0 3.2", 3309) + catalogue_record(b.id, "io 563.1 3.3", 3309) +
            catalogue_record(b.id, "bo 167 3.2", 3312) + catalogue_record(b.id, "bo 168 3.3", 3315);
  }
  return pym_models_repeating_the_catalogue(atoms) + more;
}

// One block of the list with other lines.
BLOCK with_lines(int32_t type, const char* lines) {
  for (const BLOCK& b : k_blocks) {
    if (b.type == type) return {b.id, b.type, lines, b.read};
  }
  return {};
}

std::string model_line(uint32_t atom, const std::string& arc, int32_t m) {
  return "tm pym_model " + std::to_string(atom) + " " + arc + " " + pym_record(m) + "\n";
}
// The register timing parameters of buried type b: base + 7, 8, 9, 15, 16.
std::string register_parameters(uint32_t atom, int32_t b, int32_t base) {
  std::string out;
  for (int32_t id : {7, 8, 9, 15, 16}) {
    out += "tm pym_param " + std::to_string(atom) + " " + std::to_string(b) + " " + std::to_string(id) + " = " +
           std::to_string(base + id) + "\n";
  }
  return out;
}

const char* const k_config_arcs = "switch ZEP_FORCE_CREATE_CONFIG_ARC on\nconfig_arc_family 7\n";

}  // namespace

TEST(PymMemif, WithoutAModelEachTwinIsTheKaldoHandler) {
  for (const char* header : {"config_arc_family 7\n", k_config_arcs, "config_arc_family 51\n"}) {
    SCOPED_TRACE(header);
    std::vector<std::vector<std::string>> shapes;
    for (int32_t family : {51, 31}) {
      PYM_HOST host(pym_design(atoms_of(k_blocks), header));
      host.design().set_family(family);
      host.design().install();
      ASSERT_EQ(host.build(), "");
      shapes.push_back(host.shape());
    }
    EXPECT_EQ(shapes[1], shapes[0]);
  }
}

TEST(PymMemif, AModelRepeatingTheDeviceDatabaseBuildsTheKaldoNetlistButWithoutTheIoRegisterLinks) {
  std::vector<std::string> kaldo;
  {
    PYM_HOST host(pym_design(atoms_of(k_blocks), k_config_arcs));
    host.design().set_family(51);
    host.design().install();
    ASSERT_EQ(host.build(), "");
    // The IO output registers' edges from their input registers, which the PYM twin leaves out.
    for (int i : {0, 1}) {
      const std::vector<RBQ_EDGE*> link = host.edges(host.onode(9, 524, i), host.onode(9, 3, i));
      ASSERT_EQ(link.size(), 1u);
      host.netlist().delete_edge(link[0]);
    }
    kaldo = host.shape();
  }
  PYM_HOST host(pym_design(atoms_of(k_blocks) + models_of(k_blocks), k_config_arcs));
  ASSERT_EQ(host.build(), "");
  EXPECT_EQ(host.shape(), kaldo);
  std::vector<uint32_t> modelled;
  for (const GUMB_PYM_MODEL_REQUEST& r : host.tm().pym_model_requests()) {
    EXPECT_NE(r.oterm, nullptr);
    if (modelled.empty() || modelled.back() != r.atom_id) modelled.push_back(r.atom_id);
  }
  EXPECT_EQ(modelled, (std::vector<uint32_t>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
}

TEST(PymMemif, DqsEnableRegisterTakesItsClockPresetAndMicroDelaysFromTheModel) {
  const BLOCK b = k_blocks[2];
  const std::string models = "tm pym 4\n" + model_line(4, "ib 556.0 28", 901) + model_line(4, "ib 558.0 28", 902) +
                             model_line(4, "io 556.0 260.0", 903) + register_parameters(4, 28, 900);
  PYM_HOST host(pym_design(atoms_of({b}) + models));
  ASSERT_EQ(host.build(), "");
  RBQ_NODE* reg = host.onode(4, 524);
  ASSERT_NE(reg, nullptr);
  EXPECT_TRUE(reg->is_reg());
  pym_expect_register_micro_delays(reg, 900);
  EXPECT_EQ(kaldo_cell_values(host.edge_from(4, 556, reg)), pym_values(901));
  // The preset arc is the model's operation, which takes a legal device-database delay (arc 2703)
  // with the register's preset path (timing value 17 of buried type 28: 32817) in place of the
  // record.
  EXPECT_EQ(kaldo_cell_values(host.edge_from(4, 558, reg)), kaldo_same4(12703 + 32817, 2703 + 32817));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(4, 556, host.onode(4, 260))), pym_values(903));
}

TEST(PymMemif, DqsDelayChainWithAModelHasNoDffInRegisterWithoutTheUpdateEnableInput) {
  const BLOCK b = with_lines(270, "  in 556 0 <- 1.3.0\n  in 269 0 <- 1.3.0\n  in 269 3 <- 1.3.0\n"
                                  "  out 260 0\n  out 524 0\n  p bool 120 1\n  p bool 273 1\n  p uint 159 3\n");
  for (bool model : {false, true}) {
    SCOPED_TRACE(model);
    PYM_HOST host(pym_design(atoms_of({b}) + (model ? models_of({b}) : "")));
    ASSERT_EQ(host.build(), "");
    RBQ_NODE* d = host.onode(3, 260);
    ASSERT_NE(d, nullptr);
    RBQ_NODE* reg = host.onode(3, 524);
    if (!model) {
      // The Kaldo handler builds the register and draws the bypass from it.
      ASSERT_NE(reg, nullptr);
      EXPECT_TRUE(reg->is_reg());
      EXPECT_EQ(host.edges(reg, d).size(), 1u);
      continue;
    }
    EXPECT_EQ(reg, nullptr);
    // Test select 3: the zero-delay bypass from input 269, index 3.
    RBQ_EDGE* bypass = host.edge_from(3, 269, d, 3);
    ASSERT_NE(bypass, nullptr);
    EXPECT_EQ(kaldo_cell_values(bypass), kaldo_same4(0, 0));
  }
}

TEST(PymMemif, ConfigurationBlockWithAModelBuildsTheRegisterPathWhateverTheConfigurationArcFlags) {
  const BLOCK b = k_blocks[9];  // DQS configuration, outputs 542 and 3 read
  for (bool model : {false, true}) {
    SCOPED_TRACE(model);
    const std::string models = model ? models_of({b}) : "";
    // Configuration-arc family 9: both flags off.
    PYM_HOST host(pym_design(atoms_of({b}) + models, "config_arc_family 9\n"));
    ASSERT_EQ(host.build(), "");
    RBQ_NODE* ff = host.netlist().find_node_by_name("top|blk11~FF");
    ASSERT_NE(ff, nullptr);
    RBQ_NODE* data_out = host.onode(11, 3);
    ASSERT_NE(data_out, nullptr);
    // Flags off: the Kaldo handler has neither the FF's clock-enable arc nor its data-out edge.
    EXPECT_EQ(host.edges(ff, data_out).size(), model ? 1u : 0u);
    EXPECT_EQ(host.edge_from(11, 8, ff) != nullptr, model);
    if (model) {
      // The edge between registers of the atom keeps the device database's delay (arc 3507).
      EXPECT_EQ(kaldo_cell_values(host.edges(ff, data_out)[0]), kaldo_arc(3507));
    }
  }
}

TEST(PymMemif, OutputPhaseAlignmentDataOutRegisterHasTheModelNodeDelayInFamily51) {
  const BLOCK b = k_blocks[5];  // mode 0
  for (bool model : {false, true}) {
    SCOPED_TRACE(model);
    PYM_HOST host(pym_design(atoms_of({b}) + (model ? models_of({b}) : ""), "config_arc_family 51\n"));
    ASSERT_EQ(host.build(), "");
    RBQ_NODE* out0 = host.onode(7, 3);
    ASSERT_NE(out0, nullptr);
    const RBQ_DELAY* d = host.netlist().get_node_delay_for_sta(out0);
    if (!model) {
      // The Kaldo handler skips the node delay in family 51.
      EXPECT_TRUE(d == nullptr || pym_cell_values(d) == k_pym_all_illegal);
      continue;
    }
    // The model's record of the arc 22 -> 3 (the catalogue's arc 3101).
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(pym_cell_values(d), kaldo_same4(13101, 3101));
  }
}

TEST(PymMemif, UnsupportedVisitedTermStopsBeforeTheModelIsAsked) {
  // Clock delay block and output phase alignment, each read through a term they do not time.
  for (const BLOCK& b : {BLOCK{6, 274, "  in 7 0 <- 1.3.0\n  out 384 0\n  out 3 0\n", {"3.0"}},
                         BLOCK{7, 275, "  in 7 0 <- 1.3.0\n  out 3 0\n  out 253 0\n", {"253.0"}}}) {
    SCOPED_TRACE(b.type);
    PYM_HOST host(pym_design(atoms_of({b}) + models_of({b})));
    EXPECT_EQ(host.build(), "Unsupported oterm type");
    EXPECT_TRUE(host.tm().pym_model_requests().empty());
  }
}

TEST(PymMemif, ModelBranchFailuresNameThePymSource) {
  // A DLL without its counter's observable term.
  const BLOCK b{2, 268, "  in 7 0 <- 1.3.0\n  out 344 0\n", {"344.0"}};
  PYM_HOST host(pym_design(atoms_of({b}) + models_of({b})));
  EXPECT_EQ(host.build(), "Cannot find observable oterm for DLL UP_DN_COUNTER");
  ASSERT_FALSE(msg_internal_error_reports().empty());
  EXPECT_NE(msg_internal_error_reports().back().file.find("zep_pym_visitor"), std::string::npos);
}
