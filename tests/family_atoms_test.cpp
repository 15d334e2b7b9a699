// The family atom classes and the compiler utilities answering from per-atom data: each atom type
// of the early families is made as its class, the class getters and CUT_* answer the design's
// `fact` and `pllint` lines (absent values without them), and the loader rejects malformed ones.
#include <gtest/gtest.h>

#include <string>

#include "db_cut/db_cut.h"
#include "db_gnr_mgr/db_gnr_mgr.h"
#include "db_gnr_atom_bdl/gnr_atom_bdl.h"
#include "db_gnr_atom_kaldo/gnr_atom_kaldo.h"
#include "db_gnr_atom_osk/gnr_atom_osk.h"
#include "db_gnr_atom_prevan/gnr_atom_prevan.h"
#include "fx_design/fx_design.h"
#include "visitor_test_support.h"
#include "vke_dev/vke_dev.h"

namespace {

// Equals -2147483647 as a signed number, far from real negative facts such as the delay of -250
// below. Period, clock and delay getters return it when the atom has no such fact. Other getters
// have their own absent answers (0, false, -1), so check which one applies before reusing this
// constant.
constexpr int32_t ILL = static_cast<int32_t>(0x80000001u);

std::unique_ptr<FX_DESIGN> load(const std::string& text, std::string* error) {
  // The early families' atom types come from one catalogue on the first line.
  return fx_load_text(("include early_family_types.fx\n" + text).c_str(), "design.fx", error, ZEP_FIXTURE_DIR);
}

// Checks the class in two ways: through the atom's own cast and through dynamic_cast, which goes
// by the real C++ type of the object. An atom that merely claims type T without being built as T
// fails the second check.
template <class T>
bool made_as(int32_t type) {
  std::string error;
  // The family stays 6 for every type, so the type number is the only thing that varies between
  // calls.
  auto d = load("family 6\natom 1 " + std::to_string(type) + " top|a\n", &error);
  EXPECT_TRUE(d) << error;
  // EXPECT_TRUE records a failed load but does not stop the function, so the test of `d` has to
  // come first to keep a null design from being dereferenced.
  return d && d->netlist().get_atom(1)->cast_to_atom_type_T<T>() != nullptr &&
         dynamic_cast<T*>(d->netlist().get_atom(1)) != nullptr;
}

// Every line loads a design of its own, and a mismatch is recorded without ending the test, so one
// run shows all the wrong types.
TEST(FamilyAtoms, EachTypeIsMadeAsItsClass) {
  EXPECT_TRUE(made_as<GNR_ATOM_BDL_IO>(11));
  EXPECT_TRUE(made_as<GNR_ATOM_BRIMOT_IO>(12));
  EXPECT_TRUE(made_as<GNR_ATOM_BDL_EC>(15));
  EXPECT_TRUE(made_as<GNR_ATOM_BDL_PLL>(16));
  EXPECT_TRUE(made_as<GNR_ATOM_BDL_LVDS_RX>(17));
  EXPECT_TRUE(made_as<GNR_ATOM_BDL_LVDS_TX>(18));
  EXPECT_TRUE(made_as<GNR_ATOM_BDL_CDR_RX>(19));
  EXPECT_TRUE(made_as<GNR_ATOM_KALDO_PLL>(262));
  EXPECT_TRUE(made_as<GNR_ATOM_VIRN_PLL>(289));
  EXPECT_TRUE(made_as<GNR_ATOM_OSK_PLL>(298));
  EXPECT_TRUE(made_as<GNR_ATOM_OSK_LVDS_RX>(301));
  EXPECT_TRUE(made_as<GNR_ATOM_OSK_LVDS_TX>(302));
  EXPECT_TRUE(made_as<GNR_ATOM_OSK_IO>(304));
  EXPECT_TRUE(made_as<GNR_ATOM_MERLOKII_IO>(315));
  EXPECT_TRUE(made_as<GNR_ATOM_MERLOKII_PLL>(320));
  EXPECT_TRUE(made_as<GNR_ATOM_MERLOKII_CLOCK_OUTPUT>(324));
  EXPECT_TRUE(made_as<GNR_ATOM_PREVAN_IO>(333));
  EXPECT_TRUE(made_as<GNR_ATOM_PREVAN_PLL>(338));
  EXPECT_TRUE(made_as<GNR_ATOM_PREVAN_EC>(350));
  EXPECT_TRUE(made_as<GNR_ATOM_PREVAN_LVDS_RX>(353));
  EXPECT_TRUE(made_as<GNR_ATOM_PREVAN_LVDS_TX>(356));
  EXPECT_TRUE(made_as<GNR_ATOM_TORVEXIIGX_HSSI_REFCLK_DIVIDER>(363));
  EXPECT_TRUE(made_as<GNR_ATOM_TORVEXIIGX_HSSI_CMU_CLOCK_DIVIDER>(364));
  EXPECT_TRUE(made_as<GNR_ATOM_TORVEXIIGX_HSSI_CMU>(366));
  EXPECT_TRUE(made_as<GNR_ATOM_TORVEXIIGX_HSSI_CMU_PLL>(367));
  EXPECT_TRUE(made_as<GNR_ATOM_TORVEXIIGX_HSSI_TX>(368));
  EXPECT_TRUE(made_as<GNR_ATOM_TORVEXIIGX_HSSI_RX>(369));
}

// Atom 1 carries facts and atom 2, of the same type, has none; the same getters are asked on both,
// so a default cannot pass for a fact.
TEST(FamilyAtoms, PllGettersAndCutPllUtilAnswerTheFactsAndLoopParameters) {
  std::string error;
  // Keys come before the value: `inclk_period 1 10000` is index 1 with 10000, and `counter 22 1 7`
  // is output type 22, index 1, value 7. The literals are joined into one string, so every design
  // line needs its own \n.
  auto d = load(
      "family 6\natom 1 298 top|pll\n  fact primary_clock 1\n  fact inclk_period 1 10000\n"
      "  fact max_lock_period 900\n  fact min_lock_period 100\n  fact hssi_pll 1\n"
      "  fact nominal_vco_period 800\n  fact vco_post_scale_supported 1\n"
      "  pllint m 12 n 3 post_scale 2 icp 30 r 4000 counter 22 1 7\n  pllout 22 1 div 2 mul 3 duty 40\n"
      "atom 2 298 top|bare\n",
      &error);
  // ASSERT rather than EXPECT, because everything after it dereferences the design.
  ASSERT_TRUE(d) << error;
  auto* pll = d->netlist().get_atom(1)->cast_to_atom_type_T<GNR_ATOM_OSK_PLL>();
  EXPECT_EQ(pll->get_primary_clock(), 1);
  EXPECT_EQ(pll->get_inclk_input_period(1), 10000);
  // Only index 1 has a period, so index 0 is absent although the fact exists on the same atom.
  EXPECT_EQ(pll->get_inclk_input_period(0), ILL);
  EXPECT_EQ(pll->get_max_lock_period(), 900);
  EXPECT_EQ(pll->get_min_lock_period(), 100);
  EXPECT_TRUE(pll->is_used_as_hssi_pll());
  const GNR_ATOM_PLL_INTERNAL_PARAMETERS loop = pll->get_real_internal_parameters();
  EXPECT_EQ(loop.get_m(), 12);
  EXPECT_EQ(loop.get_n(), 3);
  EXPECT_EQ(loop.get_vco_post_scale(), 2);
  EXPECT_EQ(loop.get_charge_pump_current(), 30);
  EXPECT_EQ(loop.get_loop_filter_r(), 4000);
  EXPECT_EQ(loop.get_clk_counter(22, 1), 7);
  // A loop counter that is not given reads 0, unlike an absent period, which reads ILL.
  EXPECT_EQ(loop.get_clk_counter(22, 0), 0);
  EXPECT_EQ(pll->get_real_external_parameters().get_clk_multiply_by(22, 1), 3);
  // The compiler utilities answer the same facts.
  EXPECT_EQ(CUT_PLL_UTIL::get_primary_clock(pll), 1);
  EXPECT_EQ(CUT_PLL_UTIL::get_inclk_input_period(pll, 1), 10000);
  EXPECT_EQ(CUT_PLL_UTIL::get_max_lock_period(pll), 900);
  // The last argument is the answer for a missing fact. The VCO period has a fact, so 800 comes
  // back and -3 is ignored; the next check has no PFD fact and gets -3 itself.
  EXPECT_EQ(CUT_PLL_UTIL::get_nominal_vco_period(pll, -3), 800);
  EXPECT_EQ(CUT_PLL_UTIL::get_nominal_pfd_period(pll, -3), -3);
  EXPECT_TRUE(CUT_PLL_UTIL::is_vco_post_scale_supported(pll));
  EXPECT_EQ(CUT_PLL_UTIL::get_real_internal_parameters(pll)->get_m(), 12);
  // A value set through the utilities' own API wins over the fact.
  cut_set_pll_value(pll, CUT_PLL_PRIMARY_CLOCK, 0, 0);
  // The answer goes from the 1 read earlier to 0, so a stored zero counts as a value and is not
  // taken for an absent one. This step must stay after the checks that expect the fact.
  EXPECT_EQ(CUT_PLL_UTIL::get_primary_clock(pll), 0);

  // Without facts: the absent answers.
  auto* bare = d->netlist().get_atom(2)->cast_to_atom_type_T<GNR_ATOM_OSK_PLL>();
  EXPECT_EQ(bare->get_primary_clock(), ILL);
  EXPECT_EQ(bare->get_max_lock_period(), ILL);
  EXPECT_FALSE(bare->is_used_as_hssi_pll());
  // The class getter hands back a parameter object with zeros when there is no `pllint` line; the
  // utility below treats the same lack as an internal error.
  EXPECT_EQ(bare->get_real_internal_parameters().get_m(), 0);
  EXPECT_EQ(bare->get_real_external_parameters().get_clk_time_delay(22, 0), ILL);
  EXPECT_EQ(CUT_PLL_UTIL::get_primary_clock(bare), ILL);
  EXPECT_FALSE(CUT_PLL_UTIL::is_vco_post_scale_supported(bare));
  // A try block instead of EXPECT_THROW, so that the message can be compared too. ADD_FAILURE is
  // reached only if the call returns normally.
  try {
    CUT_PLL_UTIL::get_real_internal_parameters(bare);
    ADD_FAILURE() << "no internal error";
  } catch (const MSG_INTERNAL_ERROR_EXCEPTION& e) {
    // The 2 in the message is the atom's id from the design text, so renumbering the atoms changes
    // the expected string.
    EXPECT_EQ(e.text(), "CUT_PLL_UTIL::get_real_internal_parameters: atom 2 has no PLL loop parameters");
  }
}

// Atoms 6 and 7 repeat the types of atoms 1 and 2 without facts, to show the answers of an IO and
// a transmitter that have no data.
TEST(FamilyAtoms, IoLvdsReceiverAndClockOutputGettersAnswerTheFacts) {
  std::string error;
  auto d = load(
      "family 6\natom 1 304 top|io\n  fact output_register_mode 1\n  fact oe_register_mode 1\n"
      "  fact extend_oe_disable 1\n  fact gated_dqs 1\n  fact ddioinclk_from_ndqsbus 1\n  fact dft_delayctrl_select 3\n"
      "atom 2 302 top|tx\n  fact data_width 8\n  fact bypass_serializer 1\n  fact outclk 1\n  fact falling_clock_edge "
      "1\n"
      "atom 3 17 top|rx\n  fact dpa 1\n  fact enable1 1\n"
      "atom 4 19 top|cdr\n  fact generic_fifo_mode 1\n  fact fast_clk_period 400\n  fact input_clock_period 8000\n"
      "  fact second_clock_period 1600\n  fact divide_factor 5\n  fact flag_word 0x19\n  fact rate_matcher_word 7\n"
      "atom 5 324 top|clkout\n  fact delay_value -250\n"
      "atom 6 304 top|bare_io\natom 7 302 top|bare_tx\n",
      &error);
  ASSERT_TRUE(d) << error;
  auto* io = d->netlist().get_atom(1)->cast_to_atom_type_T<GNR_ATOM_OSK_IO>();
  EXPECT_EQ(io->output_register_mode(), GNR_IO_REGISTER_MODE_USED);
  EXPECT_EQ(io->oe_register_mode(), GNR_IO_REGISTER_MODE_USED);
  // The output and oe modes are set on this atom but the input mode is not, so one register fact
  // must not spill over to its neighbours.
  EXPECT_EQ(io->input_register_mode(), GNR_IO_REGISTER_MODE_NONE);
  EXPECT_TRUE(io->get_extend_oe_disable());
  EXPECT_TRUE(io->get_gated_dqs());
  EXPECT_TRUE(io->get_ddioinclk_from_ndqsbus());
  EXPECT_EQ(io->get_dft_delayctrl_select(), 3);
  auto* bare_io = d->netlist().get_atom(6)->cast_to_atom_type_T<GNR_ATOM_OSK_IO>();
  EXPECT_EQ(bare_io->output_register_mode(), GNR_IO_REGISTER_MODE_NONE);
  EXPECT_FALSE(bare_io->get_gated_dqs());

  auto* tx = d->netlist().get_atom(2)->cast_to_atom_type_T<GNR_ATOM_OSK_LVDS_TX>();
  EXPECT_EQ(tx->get_data_width(), 8);
  EXPECT_TRUE(tx->bypass_serializer());
  EXPECT_TRUE(tx->is_used_as_outclk());
  EXPECT_TRUE(tx->use_falling_clock_edge());
  auto* bare_tx = d->netlist().get_atom(7)->cast_to_atom_type_T<GNR_ATOM_OSK_LVDS_TX>();
  // An absent width is 0 here, not ILL.
  EXPECT_EQ(bare_tx->get_data_width(), 0);
  EXPECT_FALSE(bare_tx->bypass_serializer());
  auto* rx = d->netlist().get_atom(3)->cast_to_atom_type_T<GNR_ATOM_BDL_LVDS_RX>();
  EXPECT_TRUE(rx->is_dpa_enabled());
  EXPECT_TRUE(rx->use_enable1());

  auto* cdr = d->netlist().get_atom(4)->cast_to_atom_type_T<GNR_ATOM_BDL_CDR_RX>();
  EXPECT_TRUE(cdr->in_generic_fifo_mode());
  EXPECT_EQ(cdr->get_fast_clk_period(), 400);
  EXPECT_EQ(cdr->get_input_clock_period(), 8000);
  EXPECT_EQ(cdr->get_second_clock_period(), 1600);
  EXPECT_EQ(cdr->get_divide_factor(), 5);
  // The fact is written as 0x19 in the design text, so this also covers hexadecimal input to the
  // loader.
  EXPECT_EQ(cdr->get_flag_word(), 0x19u);
  EXPECT_EQ(cdr->get_rate_matcher_word(), 7u);
  // A negative fact must come through with its sign.
  EXPECT_EQ(d->netlist().get_atom(5)->cast_to_atom_type_T<GNR_ATOM_MERLOKII_CLOCK_OUTPUT>()->get_delay_value(), -250);
}

// The first number of a per-port fact selects the port: 0 answers for GNR_RAM_PORT_A and 1 for
// GNR_RAM_PORT_B. `ram_flag 0 80 1` thus sets flag 80 on port A.
TEST(FamilyAtoms, RamGettersAndCutRamUtilAnswerTheFactsPerPort) {
  std::string error;
  auto d = load(
      "family 56\natom 1 15 top|ram\n  fact ram_flag 0 3 1\n  fact ram_flag 0 80 1\n  fact ram_flag 1 9 1\n"
      "  fact ram_flag 1 44 0\n  fact ram_data_width 0 32\n  fact ram_data_width 1 16\n  fact ram_address_width 1 9\n"
      "  fact ram_byte_enable_width 0 4\n  fact ram_mode 29\n  fact ram_physical_port 1\n  fact ram_in_clock 107 33\n"
      "  fact ram_out_clear 41 38\n  in 107 0\n"
      "atom 2 350 top|prevan_ram\n  fact ram_logical_width 0 18\n  fact ram_logical_depth 0 512\n"
      "  fact ram_data_width_mode 1 2\n  fact ram_flag 0 86 1\n",
      &error);
  ASSERT_TRUE(d) << error;
  auto* ram = d->netlist().get_atom(1)->cast_to_atom_type_T<GNR_ATOM_BDL_EC>();
  // Lets the checks use the same raw flag numbers as the fact lines.
  auto flag = [](int32_t f) { return static_cast<GNR_RAM_FLAG_ENUM>(f); };
  EXPECT_TRUE(ram->ram_mode_is(flag(3), GNR_RAM_PORT_A));
  // Flag 3 was given for port 0 only, so port B must not see it.
  EXPECT_FALSE(ram->ram_mode_is(flag(3), GNR_RAM_PORT_B));
  EXPECT_TRUE(ram->ram_mode_is(flag(9), GNR_RAM_PORT_B));
  EXPECT_FALSE(ram->ram_mode_is(flag(44), GNR_RAM_PORT_B));  // set to 0
  EXPECT_EQ(ram->get_data_width(GNR_RAM_PORT_A), 32);
  EXPECT_EQ(ram->get_data_width(GNR_RAM_PORT_B), 16);
  EXPECT_EQ(ram->get_address_width(GNR_RAM_PORT_B), 9);
  EXPECT_EQ(ram->get_address_width(GNR_RAM_PORT_A), 0);
  // The design gives no logical name for this atom, and the getter then answers with the instance
  // name.
  EXPECT_EQ(ram->get_logical_name(), ram->get_instance_name());
  // The list holds just the flags whose fact is nonzero: port 0 gives 3 and 80, while port 1 gives
  // 9 and leaves out 44, which is set to 0.
  EXPECT_EQ(CUT_RAM_UTIL::get_ram_mode_flags(ram, 0), (std::vector<int32_t>{3, 80}));
  EXPECT_EQ(CUT_RAM_UTIL::get_ram_mode_flags(ram, 1), (std::vector<int32_t>{9}));
  EXPECT_TRUE(CUT_RAM_UTIL::ram_mode_is(ram, 0, flag(80)));
  EXPECT_EQ(CUT_RAM_UTIL::get_data_width(ram, 1), 16);
  EXPECT_EQ(CUT_RAM_UTIL::get_byte_enable_mask_width(ram, 0), 4);
  EXPECT_EQ(CUT_RAM_UTIL::get_byte_enable_mask_width(ram, 1), 0);
  EXPECT_EQ(CUT_RAM_UTIL::get_ram_mode(ram), 29);
  EXPECT_EQ(CUT_RAM_UTIL::get_physical_port(ram), 1);
  EXPECT_EQ(CUT_RAM_UTIL::get_physical_port_clock(ram, static_cast<DB_INPUT_PORT_TYPE>(107)), 33);
  // Input type 108 has no clock fact. The absent answer of this call is 9662, neither 0 nor ILL.
  EXPECT_EQ(CUT_RAM_UTIL::get_physical_port_clock(ram, static_cast<DB_INPUT_PORT_TYPE>(108)), 9662);
  EXPECT_EQ(CUT_RAM_UTIL::get_physical_port_clear(ram, static_cast<DB_OUTPUT_PORT_TYPE>(41)), 38);
  // Flags set through the utilities' own API for a port replace the facts of that port.
  cut_set_ram_mode_flag(ram, 0, 5, true);
  // The list is {5} and not {3, 5, 80}: one flag set by hand hides all the port's facts. Checks
  // that rely on the facts of port 0 must therefore come before the call above.
  EXPECT_EQ(CUT_RAM_UTIL::get_ram_mode_flags(ram, 0), (std::vector<int32_t>{5}));

  auto* pram = d->netlist().get_atom(2)->cast_to_atom_type_T<GNR_ATOM_PREVAN_EC>();
  EXPECT_EQ(pram->get_logical_width(GNR_RAM_PORT_A), 18);
  EXPECT_EQ(pram->get_logical_depth(GNR_RAM_PORT_A), 512);
  EXPECT_EQ(pram->get_data_width_mode(GNR_RAM_PORT_B), 2);
  EXPECT_EQ(pram->get_physical_port(), ILL);
  // The vector has 87 bits, numbered 0 to 86, so flag 86 of the fact line is the last one. The
  // loop checks that it is set and that no other bit is.
  const NRV_BOOL_VECTOR mode = pram->get_ram_mode(GNR_RAM_PORT_A);
  EXPECT_EQ(mode.size(), 87u);
  for (uint32_t k = 0; k < 87; ++k) EXPECT_EQ(mode.test(k), k == 86) << k;
}

TEST(FamilyAtoms, CutMacAndCutUtilAnswerTheFacts) {
  std::string error;
  // The `asm_special_iterm` line reads family 6, input type 65, index 1, value 1. Both terms of
  // type 65 are created so that the index can be told apart.
  auto d = load(
      "family 6\natom 1 299 top|mac\n  fact mac_in_registered 500 1\n  fact mac_in_width 500 18\n"
      "  fact mac_in_clock 500 2\n  fact mac_out_width 3 36\n"
      "atom 2 304 top|dqs\n  fact dqs 1\n  in 65 0\n  in 65 1\n  fact asm_special_iterm 6 65 1 1\n",
      &error);
  ASSERT_TRUE(d) << error;
  const GNR_ATOM_NODE* mac = d->netlist().get_atom(1);
  const auto a = static_cast<DB_INPUT_PORT_TYPE>(500);
  EXPECT_TRUE(CUT_MAC_UTIL::is_input_port_registered(mac, a));
  // Being registered at the input says nothing about the pipeline, which has no fact and answers
  // false.
  EXPECT_FALSE(CUT_MAC_UTIL::is_pipeline_registered(mac, a));
  EXPECT_EQ(CUT_MAC_UTIL::get_input_port_width(mac, a), 18);
  EXPECT_EQ(CUT_MAC_UTIL::get_input_port_clock(mac, a), 2);
  // An absent clear is -1 for this utility, so a test for ILL would miss it.
  EXPECT_EQ(CUT_MAC_UTIL::get_input_port_clear(mac, a), -1);
  EXPECT_EQ(CUT_MAC_UTIL::get_output_port_width(mac, static_cast<DB_OUTPUT_PORT_TYPE>(3)), 36);
  GNR_ATOM_NODE* dqs = d->netlist().get_atom(2);
  EXPECT_TRUE(CUT_UTIL::is_dqs(dqs));
  EXPECT_FALSE(CUT_UTIL::is_dqs(mac));
  // The family given here takes part in the lookup. Of the three checks below only family 6 with
  // index 1 matches; index 0 fails on the term and family 56 fails on the family.
  const CUT_UTIL osk(6, nullptr);
  const CUT_UTIL bdl(56, nullptr);
  EXPECT_TRUE(osk.is_special_iterm_for_asm(dqs->get_input_term_by_type(static_cast<DB_INPUT_PORT_TYPE>(65), 1)));
  EXPECT_FALSE(osk.is_special_iterm_for_asm(dqs->get_input_term_by_type(static_cast<DB_INPUT_PORT_TYPE>(65), 0)));
  EXPECT_FALSE(bdl.is_special_iterm_for_asm(dqs->get_input_term_by_type(static_cast<DB_INPUT_PORT_TYPE>(65), 1)));
}

// The part and family managers are asked through static calls with no design argument, so they
// answer from the installed design. The order is load, install, ask, uninstall.
TEST(FamilyAtoms, PartFamilyJunctionAndFamilyTemperaturesAnswerWhileInstalled) {
  std::string error;
  auto d = load("family 30\npart 100 family 31\njunction -5 90\ntemperature 31 2 0 85\n", &error);
  ASSERT_TRUE(d) << error;
  // Ownership moves into the call and leaves `d` empty, so the returned pointer is the one to use
  // from here on.
  FX_DESIGN* installed = fx_install_design(std::move(d));
  GNR_CHIP_DB_ENTRY* chip = installed->facade().get_cmp_entry()->get_db_entries()->get_chip_db_entry();
  EXPECT_EQ(chip->get_part_enum(), 100);
  EXPECT_EQ(chip->get_min_junction_temperature(), -5);
  EXPECT_EQ(chip->get_max_junction_temperature(), 90);
  // The design itself is of family 30; 31 comes from the `part 100 family 31` line.
  EXPECT_EQ(DEV_PART_MANAGER::get_family_of(100), 31);
  EXPECT_EQ(DEV_FAMILY_MANAGER::get_min_temperature_of(31, 2), 0);
  EXPECT_EQ(DEV_FAMILY_MANAGER::get_max_temperature_of(31, 2), 85);
  // Removes the design so that later tests in the process do not see it. The checks since the
  // install are all EXPECTs, which do not return early; an ASSERT among them could skip this line.
  fx_install_design(nullptr);
  EXPECT_EQ(DEV_PART_MANAGER::get_family_of(100), DEV_FAMILY_INVALID);
  EXPECT_EQ(DEV_FAMILY_MANAGER::get_max_temperature_of(31, 2), DEV_ILLEGAL_TEMPERATURE);
}

// Line numbers in the expected messages count the include line that `load` puts in front: a fault
// on the first line of a case is reported at 2, on the second line at 3.
TEST(FamilyAtoms, MalformedFactsAndLoopParametersNameFileAndLine) {
  struct CASE {
    const char* text;
    const char* error;
  } cases[] = {
      {"atom 1 298 a\n  fact no_such_fact 1\n", "design.fx:3: unknown fact 'no_such_fact'"},
      {"atom 1 298 a\n  fact inclk_period 10000\n", "design.fx:3: missing fact value"},
      {"atom 1 298 a\n  fact primary_clock 1 2\n", "design.fx:3: unexpected '2' in fact 'primary_clock'"},
      {"atom 1 15 a\n  fact ram_flag 0 70000 1\n", "design.fx:3: number '70000' out of range"},
      {"fact dqs 1\n", "design.fx:2: 'fact' outside an atom"},
      {"atom 1 298 a\n  pllint m\n", "design.fx:3: missing value"},
      {"atom 1 298 a\n  pllint q 3\n", "design.fx:3: unexpected 'q' in pllint"},
      {"part 5 family\n", "design.fx:2: missing family"},
      {"part 5 device 3\n", "design.fx:2: unexpected 'device' in part"},
      {"temperature 6 2 0\n", "design.fx:2: missing maximum temperature"},
      {"junction 0\n", "design.fx:2: missing maximum temperature"},
  };
  for (const CASE& c : cases) {
    // A fresh string for each case, so a message left by the previous one cannot satisfy the
    // comparison.
    std::string error;
    EXPECT_FALSE(load(c.text, &error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

}  // namespace
