// The `.fx` design reader: every shipped design parses, bad designs give "file:line" errors and
// install nothing, installing fills the process-wide answers, and loading time grows linearly.
#include <algorithm>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "cmp/cmp_facade.h"
#include "db_gnr_atom_zumo/gnr_atom_zumo.h"
#include "db_cut/cut_ffpll_info.h"
#include "db_cut/db_cut.h"
#include "db_gnr_mgr/db_gnr_mgr.h"
#include "db_voj/db_voj.h"
#include "db_mzo/mzo_names.h"
#include "fx_design/fx_design.h"
#include "jov_cfg_ini/jov_cfg_ini.h"
#include "vke_dev/vke_dev.h"
#include "vke_kwol/vke_kwol.h"
#include "yop_wuh/wuh_interface.h"
#include "zep_call_args.h"

namespace {

// The name "design.fx" is what the expected messages in the tests below start with. The fixture
// folder is passed as the place for includes, so an inline design can say "include zumo_types.fx".
std::unique_ptr<FX_DESIGN> load(const std::string& text, std::string* error) {
  return fx_load_text(text.c_str(), "design.fx", error, ZEP_FIXTURE_DIR);
}

// Walks both folders and loads what it finds in one of three ways: a change file on top of its
// design, a complete design by itself, or a catalogue through a small design that includes it.
TEST(FxLoader, EveryShippedDesignParses) {
  int count = 0;
  for (const char* dir : {ZEP_FIXTURE_DIR, ZEP_EXAMPLE_DIR}) {
    // A folder that does not exist is passed over. The count at the end catches the case where
    // nothing was found at all.
    if (!std::filesystem::is_directory(dir)) continue;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
      if (entry.path().extension() != ".fx") continue;
      std::string error;
      // A change file "<design>_changes.fx" applies to its design.
      const std::string name = entry.path().filename().string();
      // The suffix "_changes.fx" has 11 characters, so the match counts only where it ends the
      // name: "a_changes.fx" has 12 characters, the match starts at 1, and 1 + 11 = 12.
      const size_t changes = name.rfind("_changes.fx");
      if (changes != std::string::npos && changes + 11 == name.size()) {
        // The design belonging to a change file is looked for in the same folder: "a_changes.fx"
        // leads to "a.fx".
        const std::string base = (entry.path().parent_path() / (name.substr(0, changes) + ".fx")).string();
        auto d = fx_load_file(base.c_str(), &error, {ZEP_FIXTURE_DIR, ZEP_EXAMPLE_DIR});
        // This has to be an assertion that ends the test, since the next line dereferences the
        // design.
        ASSERT_TRUE(d) << error;
        EXPECT_TRUE(fx_apply_file(*d, entry.path().string().c_str(), &error)) << error;
        ++count;
        continue;
      }
      auto d = fx_load_file(entry.path().string().c_str(), &error, {ZEP_FIXTURE_DIR, ZEP_EXAMPLE_DIR});
      // A catalogue is no design of its own: it parses as the include of one.
      if (!d && error == entry.path().string() + ":1: the design has no 'family' line") {
        // The one-line family makes up for what the catalogue lacks, and the folder being walked
        // is passed so that the bare file name resolves. The message is compared in full
        // beforehand, so a catalogue with any other error is not retried and fails below with its
        // own message.
        const std::string includer = "family 0\ninclude " + entry.path().filename().string() + "\n";
        d = fx_load_text(includer.c_str(), "includer.fx", &error, dir);
      }
      EXPECT_TRUE(d) << error;
      ++count;
    }
  }
  // Without a lower bound the test would pass on empty folders. Change files count as well as
  // designs.
  EXPECT_GE(count, 4);
}

// Each text is compared with the complete message, so a wrong line number fails as surely as a
// wrong reason. Many of the texts have no 'family' line and still report the faulty line: that
// check comes after the lines have been read.
TEST(FxLoader, BadDesignsNameFileAndLine) {
  struct CASE {
    const char* text;
    const char* error;
  } cases[] = {
      {"family 7\natm 1 2 x\n", "design.fx:2: unknown keyword 'atm'"},
      {"family 7x\n", "design.fx:1: malformed number '7x'"},
      {"atomtype 1\natom 1 1 a\n  arc io 1 2 = 10 ten\n", "design.fx:3: malformed number 'ten'"},
      {"atomtype 1\natom 1 1 a\n  in 12 0 <- 9.10.0\n", "design.fx:3: no atom 9"},
      {"atomtype 1\natom 1 1 a\n  out 9 0\natom 2 1 b\n  in 12 0 <- 1.10.0\n",
       "design.fx:5: no output term 10[0] of atom 1"},
      {"atomtype 1\natom 1 1 a\natom 1 1 b\n", "design.fx:3: duplicate atom id 1"},
      {"include no_such_catalogue.fx\n", "design.fx:1: cannot open include 'no_such_catalogue.fx'"},
      {"include ../outside.fx\n",
       "design.fx:1: include '../outside.fx' must name a file below the design's folders"},
      {"atomtype 1\natom 1 1 a\n  out 9 0\natom 2 1 b\n  in 12 0 <- 1.9.0 <- 1.9.0\n",
       "design.fx:5: input term 12[0] of atom 2 is connected twice"},
      {"atomtype 1\natom 1 1 a\n  out 9 0\n  in 12 0\n  in 12 0\n",
       "design.fx:5: input term 12[0] of atom 1 defined twice"},
      {"arc io 1 2 = 1 1\n", "design.fx:1: 'arc' outside an atom or atom type"},
      {"atomtype 1\natom 1 1 a\n  p real 3 1\n", "design.fx:3: unknown parameter kind 'real'"},
      {"tm bcm 4\n", "design.fx:1: no atom 4"},
      {"atomtype 1\natom 99999999 1 a\n", "design.fx:2: number '99999999' out of range"},
      {"flag turbo 1\n", "design.fx:1: unknown flag 'turbo'"},
      {"location 7 x_quad 3 w 1\n", "design.fx:1: unknown location component 'w'"},
      {"location 7 x_quad 3 y\n", "design.fx:1: missing component value"},
      {"die place soon\n", "design.fx:1: unknown die data state 'soon'"},
      {"device float 50 1\n", "design.fx:1: unknown device item kind 'float'"},
      {"atomtype 1\natom 1 1 a\ntm delays 1 638 637 = 1 2 3\n", "design.fx:3: missing delay"},
      {"atomtype 1\natom 1 1 a\ntm delay 1 638 65535 61 = 1\n", "design.fx:3: number '65535' out of range"},
  };
  for (const CASE& c : cases) {
    std::string error;
    // A fresh error string for each case keeps a message from an earlier case from satisfying the
    // comparison.
    auto d = load(c.text, &error);
    EXPECT_FALSE(d) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

// Input that used to load silently, or lose its place: each is an error at its line.
TEST(FxLoader, MalformedInputIsAnErrorAtItsLine) {
  const std::string a = "family 3\natomtype 1 in 12 out 9\natom 1 1 top|a\n";
  // Long tokens are shortened in messages: of these 100 characters the error quotes the first 80,
  // followed by "...".
  const std::string long_name(100, 'x');
  // The members are std::string here because the texts and messages are put together at run time,
  // from the prefix and the long name. A const char* would point into temporaries that are already
  // gone.
  struct CASE {
    std::string text;
    std::string error;
  } cases[] = {
      // '#' inside a token is part of it: the two atoms share one instance path.
      {a + "atom 2 1 top|a#1\natom 3 1 top|a#1\n", "design.fx:5: instance path 'top|a#1' is atom 2's already"},
      {a + "atom 2 1 top|a  # a comment\n", "design.fx:4: instance path 'top|a' is atom 1's already"},
      {"family 3\nsync 1 2\n", "design.fx:2: unexpected '2' after a complete 'sync' line"},
      {"family 3\nnew_vke 1 0\n", "design.fx:2: unexpected '0' after a complete 'new_vke' line"},
      {"family 3\nswitch a b c\n", "design.fx:2: unexpected 'c' after a complete 'switch' line"},
      {"family 3\nre_name 900 a b\n", "design.fx:2: unexpected 'b' after a complete 're_name' line"},
      {"family 3\nre_capacity 900\n", "design.fx:2: missing capacity"},
      {"family 3\nzolp ff 1.9.0 comb\n", "design.fx:2: expected out, in or re, not 'ff'"},
      {"family 3\nzolp in 1.9 reg\n", "design.fx:2: malformed term reference '1.9'"},
      {"family 3\nzolp re 900 register\n", "design.fx:2: expected reg or comb, not 'register'"},
      {"family 3\nzolp re 900\n", "design.fx:2: missing reg or comb"},
      {"family 3\nzolp re 900 reg invert clock 5\n", "design.fx:2: unexpected 'clock' in zolp"},
      {"family 3\nzolp re 900 reg clock\n", "design.fx:2: missing clock global id"},
      {"family 3\nclock 1 pin 1.9.0\n", "design.fx:2: expected out or node, not 'pin'"},
      {"family 3\nclock 1 node 1 a period 5 x\n", "design.fx:2: unexpected 'x' in clock"},
      {"family 3\nclock 1 out 1.9.0 ref 1.3.0\n", "design.fx:2: missing out or node"},
      {"family 3\ninclude a.fx b.fx\n", "design.fx:2: unexpected 'b.fx' after a complete 'include' line"},
      {a + "  tv 1 5 6\n", "design.fx:4: unexpected '6' after a complete 'tv' line"},
      {a + "  p int 1 2 3\n", "design.fx:4: unexpected '3' after a complete 'p' line"},
      {"family 3\ntm rf_unate 1 2\n", "design.fx:2: unexpected '2' after a complete 'tm rf_unate' line"},
      {"family 3\ratomtype 1\r", "design.fx:1: carriage return inside the line (lines end with LF or CR LF)"},
      {a + "  in 12 0 ic 0xFFFFFFFFFFFFFF9C 10\n", "design.fx:4: number '0xFFFFFFFFFFFFFF9C' out of range"},
      {a + "  in 12 0 ic -2147483647 10\n",
       "design.fx:4: number '-2147483647' is the illegal-delay marker: write 'illegal'"},
      {a + "  out 9 0\n  in 12 0\ntm arc 1 in.12.0 out.9.0 f 1e39 - - - - - - -\n",
       "design.fx:6: number '1e39' out of range"},
      {"atomtype 1\natom 1 1 a\n", "design.fx:1: the design has no 'family' line"},
      {"family 3\natom 1 12 a\n", "design.fx:2: atom type 12 has no 'atomtype' line"},
      {"family 3\nflag " + long_name + " 1\n", "design.fx:2: unknown flag '" + long_name.substr(0, 80) + "...'"},
      {"family 3\nname enum 179 0\n", "design.fx:2: missing name"},
      {"family 3\nsubblock 5\n", "design.fx:2: missing sub-block name"},
      {"family 3\ntime_option 208 top|p 5ns x\n", "design.fx:2: unexpected 'x' after a complete 'time_option' line"},
      {"family 3\ntime_option 208 top|p 5fs\n", "design.fx:2: malformed number '5fs'"},
      {a + "tm scale 1 673 911 = abc\n", "design.fx:4: malformed number 'abc'"},
      {a + "tm parameter 1 911 1 2 = 3\n", "design.fx:4: expected '=' and the value"},
      {a + "  in 12 0\ntm iterm_ic 1.12.0 f 1e-10 2e-10\n", "design.fx:5: missing delay"},
  };
  for (const CASE& c : cases) {
    std::string error;
    // The text is printed on failure, because the table entry is otherwise hard to tell from the
    // message alone.
    EXPECT_FALSE(load(c.text, &error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

// What the stricter reading still accepts: CR LF line ends, hexadecimal within range, a '#' token
// after a complete line, and the markers written as words.
TEST(FxLoader, WellFormedNeighboursOfTheErrorsLoad) {
  // One design holds all the accepted forms together, so a failure here shows a rule of the error
  // table reaching too far.
  std::string error;
  auto d = load("family 3\r\natomtype 1 in 12 out 9\r\natom 1 1 top|a#1 # comment\r\n"
                "  in 12 0 ic 0x64 illegal\r\n  out 9 0\r\ntm arc 1 in.12.0 out.9.0 f 1e-12 - - - - - - -\n",
                &error);
  ASSERT_TRUE(d) << error;
  GNR_ATOM_NODE* atom = d->netlist().get_atom(1);
  // The '#' in "top|a#1" stays in the path because it is inside a token, while the '#' after the
  // blank starts a comment that is dropped.
  EXPECT_EQ(atom->get_string_hpath(), "top|a#1");
  // The line "ic 0x64 illegal" gives the maximum first and the minimum second. 0x64 is 100, and
  // the word "illegal" is the accepted way to write the marker whose plain number is refused.
  const GNR_ATOM_IC_DELAY& ic = atom->get_input_term_by_type(static_cast<DB_INPUT_PORT_TYPE>(12), 0)->get_delay();
  EXPECT_EQ(ic.max[0], 100);
  // Looking at entry 3 of the minimum, and not at entry 0, shows that a single value written in
  // the line also reaches the later entries.
  EXPECT_EQ(ic.min[3], GNR_ILLEGAL_KVS_DELAY);
  std::vector<GUMB_TIMING_EDGE_ARC> arcs;
  d->timing_manager().get_timing_edge_arcs(1, arcs);
  // The size is asserted before the element is read, so an empty result ends the test instead of
  // reading past the vector.
  ASSERT_EQ(arcs.size(), 1u);
  // A '-' in the list of delays keeps its position and reads back as the undefined marker: entry 0
  // is 1e-12 and entry 1 is undefined.
  EXPECT_EQ(arcs[0].delays[1], GUMB_UNDEFINED_DELAY);
}

// A scratch folder of one test, removed at its end.
struct SCRATCH_DIR {
  // The name is fixed, so a folder left behind by an aborted run may still be there. It is emptied
  // first, or old files could take part in the new run. Each test must bring a name of its own.
  explicit SCRATCH_DIR(const char* name) : path(std::filesystem::temp_directory_path() / name) {
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
  }
  // Being a destructor, this also runs when an ASSERT leaves the test early.
  ~SCRATCH_DIR() { std::filesystem::remove_all(path); }
  // Binary mode writes the bytes as given, which matters for texts with a zero byte and for line
  // ends on Windows. The stream is a temporary that closes at the end of its statement, so the
  // content is on disk before the path is returned. A folder inside the name must exist already.
  std::string file(const char* name, const std::string& text) const {
    std::ofstream((path / name).string(), std::ios::binary) << text;
    return (path / name).string();
  }
  std::filesystem::path path;
};

// Covers faults of the file itself, not of a statement in it: a zero byte, an include that is a
// folder, and a folder given as the design.
TEST(FxLoader, FileErrorsNameTheirPlace) {
  SCRATCH_DIR dir("fx_loader_file_errors_test");
  std::filesystem::create_directories(dir.path / "sub");
  const std::string nul = dir.file("with_zero_byte.fx", std::string("family 3\natomtype 1\natom 1 1 a\0b\natom 2 1 c\n", 40));
  const std::string inc = dir.file("inc.fx", "family 3\ninclude sub\n");
  struct CASE {
    std::string path;
    std::string error;
  } cases[] = {
      {nul, nul + ":3: NUL byte in the line"},
      {inc, inc + ":2: include 'sub' is a folder, not a design file"},
      {(dir.path / "sub").string(), (dir.path / "sub").string() + ":0: is a folder, not a design file"},
  };
  for (const CASE& c : cases) {
    std::string error;
    EXPECT_FALSE(fx_load_file(c.path.c_str(), &error)) << c.path;
    EXPECT_EQ(error, c.error);
  }
}

TEST(FxLoader, AnIncludeLinkMustLeadIntoTheDesignsFolders) {
  SCRATCH_DIR dir("fx_loader_link_test");
  // The two catalogues have the same content, so the place a link leads to is the one difference
  // between the refused and the accepted include.
  std::filesystem::create_directories(dir.path / "design");
  std::filesystem::create_directories(dir.path / "outside");
  dir.file("outside/cat.fx", "atomtype 1\n");
  dir.file("design/cat.fx", "atomtype 1\n");
  std::error_code ec;
  // The form with an error code does not throw, which lets a platform or account without the right
  // to make links skip the test and not fail it.
  std::filesystem::create_symlink(dir.path / "outside" / "cat.fx", dir.path / "design" / "out.fx", ec);
  if (ec) GTEST_SKIP() << "no symbolic links here: " << ec.message();
  std::filesystem::create_symlink(dir.path / "design" / "cat.fx", dir.path / "design" / "in.fx", ec);
  // Both links are entries of the design's own folder. A test of the written name alone would
  // accept "out.fx", so the refusal shows that the link is followed before the place is judged.
  const std::string bad = dir.file("design/bad.fx", "family 3\ninclude out.fx\n");
  const std::string good = dir.file("design/good.fx", "family 3\ninclude in.fx\natom 1 1 a\n");
  std::string error;
  EXPECT_FALSE(fx_load_file(bad.c_str(), &error));
  // The line is that of the include statement in the including file, and the name is quoted as
  // written there, not as the link's target.
  EXPECT_EQ(error, bad + ":2: include 'out.fx' leads outside the design's folders");
  EXPECT_TRUE(fx_load_file(good.c_str(), &error)) << error;
  // An include folder the host gives is allowed too.
  EXPECT_TRUE(fx_load_file(bad.c_str(), &error, {(dir.path / "outside").string()})) << error;
}

// A change file replaces atoms, removes atoms and changes device data of a loaded design.
TEST(FxLoader, ChangesReplaceAndRemoveAtomsAndChangeDeviceData) {
  SCRATCH_DIR dir("fx_loader_changes_test");
  // The starting connections are 1 to 2, 2 to 3 and 1 to 4. After the changes they are 4 to the
  // new 2 and on to 3, with atom 1 gone, so four atoms become three.
  const std::string base = dir.file("base.fx",
                                    "family 3\natomtype 1 in 12 out 9\n  arc io 12 9 = 101 91\n"
                                    "atom 1 1 top|drv\n  out 9 0\n"
                                    "atom 2 1 top|mid\n  in 12 0 <- 1.9.0\n  out 9 0\n"
                                    "atom 3 1 top|load\n  in 12 0 <- 2.9.0\n  out 9 0\n"
                                    "atom 4 1 top|other\n  in 12 0 <- 1.9.0\n  out 9 0\n");
  // The type line comes first and carries new delays, so that the atom replaced below it can be
  // checked against 201 and not the former 101.
  const std::string changes = dir.file("changes.fx",
                                       "atomtype 1\n  arc io 12 9 = 201 191\n"
                                       "atom 2 1 top|mid\n  in 12 0 <- 4.9.0\n  out 9 0\n"
                                       "remove 1\n");
  // Atom 9 exists neither before nor after the first change file, which makes this a removal with
  // nothing to remove.
  const std::string bad = dir.file("bad.fx", "remove 9\n");
  std::string error;
  std::unique_ptr<FX_DESIGN> d = fx_load_file(base.c_str(), &error);
  ASSERT_TRUE(d) << error;
  // Kept for comparing addresses later. It is not dereferenced after the change, since by then it
  // no longer stands for atom 2.
  GNR_ATOM_NODE* old_mid = d->netlist().get_atom(2);
  // Applying works in place on the loaded design, without a new load or an install.
  ASSERT_TRUE(fx_apply_file(*d, changes.c_str(), &error)) << error;
  GNR_ATOM_NETLIST& n = d->netlist();
  GNR_ATOM_NODE* mid = n.get_atom(2);
  ASSERT_NE(mid, nullptr);
  // A replacement is a new node and not an edit of the old one, so pointers taken before a change
  // must be looked up again by atom id.
  EXPECT_NE(mid, old_mid);
  EXPECT_EQ(n.get_atom(1), nullptr);
  EXPECT_EQ(n.size(), 3u);
  const DB_INPUT_PORT_TYPE data = static_cast<DB_INPUT_PORT_TYPE>(12);
  // The load of the replaced atom is driven by the new one; the new atom's own input as given.
  EXPECT_EQ(n.get_atom(3)->get_input_term_by_type(data, 0)->get_source(), mid->get_output_term_by_type(DB_COMB_OUT, 0));
  // The comparison above would also hold if both sides were null; this line rules that out.
  EXPECT_TRUE(n.get_atom(3)->get_input_term_by_type(data, 0)->is_connected());
  EXPECT_EQ(mid->get_input_term_by_type(data, 0)->get_source()->get_my_node(), n.get_atom(4));
  // Atom 4 lost its driver with atom 1.
  EXPECT_EQ(n.get_atom(4)->get_input_term_by_type(data, 0)->get_source(), nullptr);
  // With true the answer is the first number of the "arc io" row, 201 of "201 191", so the new row
  // is the one in force.
  EXPECT_EQ(mid->get_input_output_delay(data, DB_COMB_OUT, true), 201);
  EXPECT_FALSE(fx_apply_file(*d, bad.c_str(), &error));
  EXPECT_EQ(error, bad + ":1: no atom 9 to remove");
}

TEST(FxLoader, ErrorInAnIncludedFileNamesThatFile) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "fx_loader_include_test";
  std::filesystem::create_directories(dir);
  // The row "arc io 1 9 = 1" has one of its two delays. The first is the maximum, so the missing
  // one is named as the minimum.
  std::ofstream((dir / "inner.fx").string()) << "# catalogue\natomtype 1\n  arc io 1 9 = 1\n";
  std::ofstream((dir / "outer.fx").string()) << "family 7\ninclude inner.fx\n";
  std::string error;
  auto d = fx_load_file((dir / "outer.fx").string().c_str(), &error);
  // A non-fatal check, so the test goes on to the removal of the folder at its end.
  EXPECT_FALSE(d);
  // The loader joins an include to its folder with '/', which every target accepts.
  EXPECT_EQ(error, dir.string() + "/inner.fx:3: missing minimum");
  std::filesystem::remove_all(dir);
}

// Loading and installing are separate steps: a load builds a design without touching the
// process-wide answers, and only the install call publishes it.
TEST(FxLoader, FailedLoadLeavesTheInstalledDesignAlone) {
  std::string error;
  // The design is handed over by unique_ptr and the raw pointer that comes back is used to
  // recognise it later. The switch, the family and the path are chosen to differ from those of the
  // next text.
  FX_DESIGN* good = fx_install_design(load("family 7\nswitch zep_x on\natomtype 1\natom 1 1 top|a\n", &error));
  ASSERT_NE(good, nullptr) << error;
  // The fault, a second atom 1, is in the last line. By then the family, the switch and the path
  // "top|b" have been read, so any of them written straight to process-wide state would show in
  // the checks below.
  auto bad = load("family 9\nswitch zep_x off\natomtype 1\natom 1 1 top|b\natom 1 1 top|c\n", &error);
  EXPECT_FALSE(bad);
  EXPECT_EQ(CMP_FACADE::get_current(), &good->facade());
  EXPECT_EQ(CMP_FACADE::get_current()->get_device_family(), 7);
  EXPECT_EQ(GNR_ATOM_LIBRARY::get().get_netlist(), &good->netlist());
  EXPECT_STREQ(cfg_get_value("zep_x"), "on");
  // The path of the failed text must not turn up in the installed name table either.
  EXPECT_EQ(MZO_NAME_MGR::get_current()->find_path("top|b"), nullptr);
}

// The first number applies to all four places, and the words "netlist", "atom" and "device" each
// override one of them, in any order. In "family 42 atom 3 device 5 netlist 6" just the facade
// keeps 42.
TEST(FxLoader, FamilyLineSetsTheFourFamilies) {
  struct CASE {
    const char* line;
    int facade, netlist, atom, device;
  } cases[] = {
      {"family 42\n", 42, 42, 42, 42},
      {"family 42 netlist 7\n", 42, 7, 42, 42},
      {"family 42 atom 3 device 5 netlist 6\n", 42, 6, 3, 5},
  };
  for (const CASE& c : cases) {
    std::string error;
    // No uninstall is needed between the cases, as each install takes the place of the one before.
    FX_DESIGN* d = fx_install_design(load(std::string(c.line) + "atomtype 1\natom 1 1 a\n", &error));
    ASSERT_NE(d, nullptr) << error;
    EXPECT_EQ(CMP_FACADE::get_current()->get_device_family(), c.facade) << c.line;
    EXPECT_EQ(d->netlist_family(), c.netlist) << c.line;
    EXPECT_EQ(GNR_ATOM_LIBRARY::get().get_family(), c.atom) << c.line;
    // The atom answers with the library's family and not with that of its netlist, which differs
    // from it in the second and third cases.
    EXPECT_EQ(d->netlist().get_atom(1)->get_device_family(), c.atom) << c.line;
    // Asserted first because the next line goes through this pointer.
    ASSERT_NE(KWOL_UTILITY::get_current_device(), nullptr);
    EXPECT_EQ(KWOL_UTILITY::get_current_device()->get_basic_info()->get_family_enum(), c.device) << c.line;
  }
}

// Follows one design through its whole life: installed, asked through the process-wide functions
// and the chip entry, copied into the argument block, and withdrawn.
TEST(FxLoader, InstallFillsProcessAnswersAndArgumentBlock) {
  std::string error;
  FX_DESIGN* d = fx_install_design(load(R"(
family 51
part 12 
config_arc_family 51
base_name out/design
switch zep_dump_rbq_re_hops on
sync 2
flag tdc 1
flag delay_cache 1
chip_option 858 1
atomtype 1
atom 1 1 top|a
)", &error));
  ASSERT_NE(d, nullptr) << error;
  CMP_FACADE* f = CMP_FACADE::get_current();
  EXPECT_EQ(f->get_part(), 12);
  EXPECT_EQ(f->get_config_arc_family(), 51);
  EXPECT_STREQ(f->get_output_base_name(), "out/design");
  EXPECT_TRUE(cfg_is_on("zep_dump_rbq_re_hops", false));
  EXPECT_NE(wuh_current_interface(), nullptr);
  // The chip's option 858 through the chain the core walks.
  ASSERT_NE(f->get_cmp_entry(), nullptr);
  // The path runs from the facade to its compile entry, on to that entry's database entries and
  // then to the chip entry, which links back to the netlist.
  GNR_CHIP_DB_ENTRY* chip = f->get_cmp_entry()->get_db_entries()->get_chip_db_entry();
  ASSERT_NE(chip, nullptr);
  EXPECT_EQ(chip->get_atom_netlist(), &d->netlist());
  MZO_BOOL_OPTION* o = MZO_BOOL_OPTION::get_bool_option(chip->get_chip(), 858);
  ASSERT_NE(o, nullptr);
  EXPECT_TRUE(o->get_value());
  // An option that was not given yields null and not an option with the value false, so callers
  // have to test the pointer before asking for a value.
  EXPECT_EQ(MZO_BOOL_OPTION::get_bool_option(chip->get_chip(), 859), nullptr);
  EXPECT_EQ(d->netlist().get_atom(1)->get_chip_db_entry(), chip);

  // The braces zero the block, so the 2 and the 1s below can only come from the fill call. No line
  // sets verbose, and it reads 0.
  ZEP_CALL_ARGS args{};
  d->fill_call_args(args);
  EXPECT_EQ(args.atom_netlist, &d->netlist());
  EXPECT_EQ(args.facade, f);
  EXPECT_EQ(args.sync_mode, 2u);
  EXPECT_EQ(args.tdc_mode, 1);
  EXPECT_EQ(args.delay_cache, 1);
  EXPECT_EQ(args.verbose, 0);

  // Installing null withdraws the design. From here on the test asks the process-wide functions
  // and no longer goes through the pointers d and f.
  fx_install_design(nullptr);
  EXPECT_EQ(CMP_FACADE::get_current(), nullptr);
  EXPECT_EQ(wuh_current_interface(), nullptr);
  // The switch is gone altogether: the answer is null, not the text "off".
  EXPECT_EQ(cfg_get_value("zep_dump_rbq_re_hops"), nullptr);
}

// Holds only while nothing is installed in the process. In file order the preceding test ends by
// installing null; the family test before that leaves its last design installed, so the order
// matters when tests share a process.
TEST(FxLoader, WithoutDesignTheProcessAnswersAreNull) {
  EXPECT_EQ(CMP_FACADE::get_current(), nullptr);
  EXPECT_EQ(wuh_current_interface(), nullptr);
  EXPECT_EQ(GNR_ATOM_NODE::get_timing_manager(), nullptr);
  EXPECT_EQ(MZO_NAME_MGR::get_current(), nullptr);
}

// The fixture has a pin atom 1, a macrocell 3 and an expander 4. The class of a node follows from
// its atom type, and the cast gives null where the class does not fit.
TEST(FxLoader, ProductTermDesignBuildsMacrocellClasses) {
  std::string error;
  // The folder and the file name are joined as adjacent literals, so ZEP_FIXTURE_DIR must be a
  // string literal and not a variable.
  auto d = fx_load_file(ZEP_FIXTURE_DIR "/zumo_small.fx", &error);
  ASSERT_TRUE(d) << error;
  GNR_ATOM_NODE* mc_node = d->netlist().get_atom(3);
  auto* mc = mc_node->cast_to_atom_type_T<GNR_ATOM_ZUMO_MCELL>();
  ASSERT_NE(mc, nullptr);
  EXPECT_EQ(d->netlist().get_atom(4)->cast_to_atom_type_T<GNR_ATOM_ZUMO_MCELL>(), nullptr);
  EXPECT_NE(d->netlist().get_atom(1)->cast_to_atom_type_T<GNR_ATOM_ZUMO_IO>(), nullptr);
  EXPECT_EQ(mc->get_pterm_control(), GNR_ZUMO_CLOCK_PTERM);
  std::vector<GNR_PTERM> pterms;
  mc->get_pterms(pterms);
  // Sizes are asserted before the elements are used, first for the list and then for the first
  // product term.
  ASSERT_EQ(pterms.size(), 5u);
  ASSERT_EQ(pterms[0].size(), 2u);
  // The first product term joins input 45[0] as it is with input 45[2] complemented. The terms are
  // compared by pointer, so they must be the macrocell's own input terms and not copies.
  EXPECT_EQ(pterms[0][0].term, mc->get_input_term_by_type(static_cast<DB_INPUT_PORT_TYPE>(45), 0));
  EXPECT_FALSE(pterms[0][0].is_complemented());
  EXPECT_EQ(pterms[0][1].term, mc->get_input_term_by_type(static_cast<DB_INPUT_PORT_TYPE>(45), 2));
  EXPECT_TRUE(pterms[0][1].is_complemented());
  EXPECT_FALSE(mc->is_pterm_vcc_or_gnd(0));
  // Product term 1 is a constant, while term 3 has a single literal: one literal is enough for a
  // term not to count as a constant.
  EXPECT_TRUE(mc->is_pterm_vcc_or_gnd(1));
  EXPECT_FALSE(mc->is_pterm_vcc_or_gnd(3));
  EXPECT_EQ(pterms[3].size(), 1u);
  EXPECT_TRUE(mc->get_output_term_by_type(DB_DATA_OUT, 0)->is_registered());
  // The macrocell's type rows answer through the atom.
  EXPECT_EQ(mc->get_port_delay(DB_PTERM_CLEAR, static_cast<DB_BURIED_PORT_TYPE>(5), true), 205);
}

// Each "tm" line fills one table of the timing manager. The test reads every table back, with one
// key that exists and, for most of them, one that does not, to fix the answer for missing data.
TEST(FxLoader, TimingManagerTables) {
  std::string error;
  auto d = load(R"(
family 0
atomtype 1 in 7 out 22
atom 1 1 top|a
  in 7 0
  out 22 0
atom 2 1 top|b
tm bcm 1
tm rf_unate 1
tm db_state 3
tm tag fast
tm arc 1 in.7.0 out.22.0 u 1 f 1e-12 2e-12 - - 5e-12 6e-12 - -
tm jitter 1 in 7 0 q 5 10 11 3 4
tm jitter 1 out 22 0 q 3 20 21 5 6
tm model 1 9 0 = 77
tm hops 1.22.0 1.7.0 2 1
)", &error);
  ASSERT_TRUE(d) << error;
  GUMB_MANAGER& tm = d->timing_manager();
  GNR_ATOM_NODE* a = d->netlist().get_atom(1);
  EXPECT_TRUE(tm.is_bcm_flow_supported(a));
  EXPECT_FALSE(tm.is_bcm_flow_supported(d->netlist().get_atom(2)));
  // A null atom is accepted and answered with false.
  EXPECT_FALSE(tm.is_bcm_flow_supported(nullptr));
  EXPECT_EQ(tm.is_rf_unate_delay_mode(), 1);
  EXPECT_EQ(tm.get_timing_database_state(), 3);
  EXPECT_STREQ(tm.get_dump_file_tag(), "fast");
  std::vector<GUMB_TIMING_EDGE_ARC> arcs;
  tm.get_timing_edge_arcs(1, arcs);
  ASSERT_EQ(arcs.size(), 1u);
  EXPECT_EQ(arcs[0].src.direction, DB_PORT_DIRECTION_INPUT);
  EXPECT_EQ(arcs[0].src.type, 7);
  EXPECT_EQ(arcs[0].dst.direction, DB_PORT_DIRECTION_OUTPUT);
  EXPECT_EQ(arcs[0].dst.type, 22);
  EXPECT_EQ(arcs[0].unateness, 1u);
  EXPECT_FLOAT_EQ(arcs[0].delays[1], 2e-12f);
  EXPECT_EQ(arcs[0].delays[2], GUMB_UNDEFINED_DELAY);
  // The vector still holds the arc of atom 1. That it comes back empty shows that the call
  // replaces the content and does not append to it.
  tm.get_timing_edge_arcs(2, arcs);
  EXPECT_TRUE(arcs.empty());
  int v[4] = {0, 0, 0, 0};
  // The number after q is part of the key and the four after it are the results: "q 5 10 11 3 4"
  // gives 10, 11, 3 and 4 for q 5, so the second is 11.
  EXPECT_TRUE(tm.get_routing_jitter(a->get_input_term_by_type(DB_CLOCK, 0), 5, &v[0], &v[1], &v[2], &v[3]));
  EXPECT_EQ(v[1], 11);
  // q 3 is recorded for the output term, not for this input, so the lookup fails although both
  // lines belong to the same atom.
  EXPECT_FALSE(tm.get_routing_jitter(a->get_input_term_by_type(DB_CLOCK, 0), 3, &v[0], &v[1], &v[2], &v[3]));
  EXPECT_TRUE(tm.get_clock_jitter(a->get_output_term_by_type(DB_CLOCK_OUT, 0), 3, &v[0], &v[1], &v[2], &v[3]));
  EXPECT_EQ(v[0], 20);
  ASSERT_NE(tm.get_timing_model(1), nullptr);
  // The line "tm model 1 9 0 = 77" sets one value of model 1. The remaining arguments are zero,
  // and the same value is found with them.
  EXPECT_EQ(tm.get_timing_model(1)->get_timing_value(9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0), 77);
  // A missing value in an existing model gives the illegal marker; a missing model, as asked for
  // below, gives null.
  EXPECT_EQ(tm.get_timing_model(1)->get_timing_value(8, 0), GNR_ILLEGAL_KVS_DELAY);
  EXPECT_EQ(tm.get_timing_model(2), nullptr);
  // The argument goes in and comes out. From "tm hops 1.22.0 1.7.0 2 1" the call returns the 2 and
  // overwrites this 3 with the 1.
  int usage = 3;
  EXPECT_EQ(tm.get_re_hop_data_base(a->get_output_term_by_type(DB_CLOCK_OUT, 0),
                                    a->get_input_term_by_type(DB_CLOCK, 0), &usage, false), 2);
  EXPECT_EQ(usage, 1);
  // Set back to 3, as the call before left 1 in it. With a null source the result is 0 and the
  // variable keeps its 3.
  usage = 3;
  EXPECT_EQ(tm.get_re_hop_data_base(nullptr, a->get_input_term_by_type(DB_CLOCK, 0), &usage, false), 0);
  EXPECT_EQ(usage, 3);
}

// The current device's placement data and the adder models, as long as the design is installed.
TEST(FxLoader, PlacementDataAndTimingModelDelays) {
  std::string error;
  // The design is kept in a local owner first, so that a load error is reported before the pointer
  // is moved into the install call.
  auto loaded = load(R"(
family 48
device int 50 17
device location 17 13
die place on_request
location 101 x_quad 3 y 10 sub_loc 27
location 102 13 4 14 11 15 6
atomtype 190 in 2 12 out 0 8 kind lcell
atom 1 190 top|add0
  loc 101
  fact lcell_in_carry_chain 1
atom 2 190 top|add1
tm delay 1 638 637 61 = 310
tm delay 1 638 637 168 60 = 309
tm delays 2 639 637 = 401 402 403 illegal
)", &error);
  ASSERT_TRUE(loaded) << error;
  FX_DESIGN* d = fx_install_design(std::move(loaded));
  DEV_DEVICE* device = KWOL_UTILITY::get_current_device();
  ASSERT_NE(device, nullptr);
  const DEV_BASIC_INFO* basic = device->get_basic_info();
  // The line "device int 50 17" gives item 50 the value 17; the constant used here is the name of
  // item 50.
  EXPECT_EQ(basic->get_int_data(DEV_BASIC_INFO_INT_THIRD_DIMENSION_ENUM), 17);
  EXPECT_NE(basic->get_location_by_enum(DEV_LOCATION_SUB_LOC), nullptr);
  EXPECT_NE(basic->get_location_by_enum(DEV_LOCATION_X_QUAD), nullptr);
  // The list of location kinds comes from the "device location" line alone. Z is absent from it
  // and gives null, although location 102 below does have a Z component.
  EXPECT_EQ(basic->get_location_by_enum(DEV_LOCATION_Z), nullptr);
  DEV_DIE_INFO* die = device->get_die_info();
  ASSERT_NE(die, nullptr);
  // "on_request" makes the placement data available but not loaded: the state is false until
  // load_data is called, which is why the locations are read after it.
  EXPECT_FALSE(die->is_data_loaded(DEV_DIE_INFO_TYPE_PLACE));
  EXPECT_TRUE(die->load_data(DEV_DIE_INFO_TYPE_PLACE));
  const DEV_LOCATION* first = die->get_location(101);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->get_component(DEV_LOCATION_X_QUAD), 3);
  EXPECT_EQ(first->get_component(DEV_LOCATION_Y), 10);
  EXPECT_EQ(first->get_component(DEV_LOCATION_SUB_LOC), 27);
  // A component the line leaves out reads as the no-value marker, so it can be told from a
  // coordinate of 0.
  EXPECT_EQ(first->get_component(DEV_LOCATION_Z), DEV_LOCATION_NO_VALUE);
  // Components may be written by number as well as by word: in "13 4 14 11 15 6" the pair 15 6 is
  // Z = 6.
  EXPECT_EQ(die->get_location(102)->get_component(DEV_LOCATION_Z), 6);
  // An unknown location id gives null, not an empty location.
  EXPECT_EQ(die->get_location(103), nullptr);
  EXPECT_TRUE(CUT_LCELL_UTIL::atom_is_lcell_in_carry_chain(d->netlist().get_atom(1)));
  // Both atoms have the same type, so the difference comes from the "fact" line and is not derived
  // from the type.
  EXPECT_FALSE(CUT_LCELL_UTIL::atom_is_lcell_in_carry_chain(d->netlist().get_atom(2)));
  // A placed design has its compile entry without chip options; it holds both netlists.
  GNR_CHIP_DB_ENTRY* chip = d->facade().get_db_cmp_entry()->get_db_entries()->get_chip_db_entry();
  EXPECT_EQ(chip->get_atom_netlist(), &d->netlist());
  EXPECT_EQ(chip->get_re_netlist(), &d->re_netlist());
  // Model delays by port pair and selectors; `delays` gives selectors 61, 60, 168 61, 168 60.
  const GUMB_TIMING_MODEL* m1 = d->timing_manager().get_timing_model(1);
  const GUMB_TIMING_MODEL* m2 = d->timing_manager().get_timing_model(2);
  // The two rows of model 1 differ in their selectors alone: 61 leads to 310 and the pair 168, 60
  // to 309.
  EXPECT_EQ(m1->get_delay(638, 637, 61), 310);
  EXPECT_EQ(m1->get_delay(638, 637, 168, 60), 309);
  EXPECT_EQ(m1->get_delay(638, 637, 60), LQR_ILLEGAL_DELAY);
  // The port pair is directed. The row is for 638 to 637, and the reverse finds nothing.
  EXPECT_EQ(m1->get_delay(637, 638, 61), LQR_ILLEGAL_DELAY);
  EXPECT_EQ(m2->get_delay(639, 637, 61), 401);
  EXPECT_EQ(m2->get_delay(639, 637, 60), 402);
  EXPECT_EQ(m2->get_delay(639, 637, 168, 61), 403);
  // A value written as "illegal" and a row that does not exist give the same answer. The next line
  // asks for 168 without its second selector, which is no key either.
  EXPECT_EQ(m2->get_delay(639, 637, 168, 60), LQR_ILLEGAL_DELAY);
  EXPECT_EQ(m2->get_delay(639, 637, 168), LQR_ILLEGAL_DELAY);
  // Uninstalling withdraws the device data.
  d->uninstall();
  EXPECT_EQ(device->get_die_info(), nullptr);
  EXPECT_FALSE(basic->is_valid_int_enum(DEV_BASIC_INFO_INT_THIRD_DIMENSION_ENUM));
  EXPECT_EQ(basic->get_location_by_enum(DEV_LOCATION_SUB_LOC), nullptr);
  fx_install_design(nullptr);
}

// Loading is linear in the design's size: twice the atoms take about twice the time.
std::string chain_design(int atoms) {
  // All atoms share one small type, so the size of the text grows with the number of atoms and
  // connections alone.
  std::string s = "family 7\natomtype 1 in 12 out 9\n  arc io 12 9 = 101 91\n";
  // A rough 64 bytes per atom keeps the string from being copied again and again while it grows.
  // Going beyond the estimate does no harm.
  s.reserve(static_cast<size_t>(atoms) * 64);
  char buf[160];
  for (int i = 1; i <= atoms; ++i) {
    // The middle part of the path repeats after 100 atoms, giving shared parents in the hierarchy,
    // while the last part carries the atom's own number and keeps each path unique, as the loader
    // demands.
    std::snprintf(buf, sizeof buf, "atom %d 1 top|blk%d|lut%d\n  out 9 0\n", i, i % 100, i);
    s += buf;
    // The first atom has no driver. Each later one is fed by the atom just before it, so the
    // reference points to an atom already read: atom 2 gets "<- 1.9.0 ic 2 2".
    if (i > 1) {
      std::snprintf(buf, sizeof buf, "  in 12 0 <- %d.9.0 ic %d %d\n", i - 1, i % 1000, i % 900);
      s += buf;
    }
  }
  return s;
}

// The text is built by the caller and so stays out of the measurement. A steady clock is used
// because adjustments of the system time do not move it.
double load_seconds(const std::string& text) {
  const auto t0 = std::chrono::steady_clock::now();
  std::string error;
  auto d = fx_load_text(text.c_str(), "chain.fx", &error);
  // Taken before the check and before the design is destroyed on return, so neither is counted as
  // loading time.
  const auto t1 = std::chrono::steady_clock::now();
  EXPECT_TRUE(d) << error;
  return std::chrono::duration<double>(t1 - t0).count();
}

TEST(FxLoader, LoadTimeIsLinear) {
  const std::string small = chain_design(50000);
  const std::string large = chain_design(100000);
  // The fastest of three loads of each size: a busy machine slows single runs, never all three.
  const auto fastest = [](const std::string& text) {
    double best = load_seconds(text);
    // Two more runs after the first one.
    for (int i = 0; i < 2; ++i) best = std::min(best, load_seconds(text));
    return best;
  };
  const double ts = fastest(small);
  const double tl = fastest(large);
  std::printf("load 50000 atoms: %.3f s, 100000 atoms: %.3f s\n", ts, tl);
  // Twice the atoms cost about 2 times as much if loading is linear and about 4 times if it is
  // quadratic. 3.5 lies between them and leaves room for noise and for cache effects.
  EXPECT_LT(tl, ts * 3.5);
}

}  // namespace

namespace {

// The elements form the path 100, 101, 102 from the driving atom to the load. "re" on an atom's
// own line names the element at its output, "re" after a connection the one that reaches the
// input.
TEST(FxLoader, RoutingElementsAndHopDelays) {
  std::string error;
  auto d = load(R"(
family 0
element 100
element 101 <- 100
element 102 <- 101
atomtype 1 in 12 out 9
atom 1 1 top|drv
  re 100
  out 9 0
atom 2 1 top|load
  in 12 0 <- 1.9.0 re 102
tm redelay 101 = 11 12 13 14
tm redelay 102 2.12.0 = 21 22 23 24
)", &error);
  ASSERT_TRUE(d) << error;
  GNR_ATOM_ITERM* in = d->netlist().get_atom(2)->get_input_term_by_type(DB_DATA_A, 0);
  GNR_RE_NODE* e102 = d->re_netlist().find_node(102);
  ASSERT_NE(e102, nullptr);
  // The input knows the incoming term of element 102 and not the element itself, so the walk back
  // goes on from there through get_driver.
  EXPECT_EQ(in->get_equivalent_re_iterm(), e102->get_single_iterm());
  // Walk from the load's element back to the driving atom's element.
  GNR_RE_NODE* e101 = in->get_equivalent_re_iterm()->get_driver()->get_re_node();
  EXPECT_EQ(e101->get_global_id(), 101u);
  EXPECT_EQ(e101->get_single_iterm()->get_driver()->get_re_node(),
            d->netlist().get_atom(1)->get_routing_element());
  // Atom 2 names an element for its input alone, which does not make that element the atom's own.
  EXPECT_EQ(d->netlist().get_atom(2)->get_routing_element(), nullptr);
  // Filled with -1, a value none of the rows has, so that entries the call leaves alone can be
  // recognised.
  int32_t v[4] = {-1, -1, -1, -1};
  d->timing_manager().get_re_hop_delay_values(e101->get_single_iterm(), v, in);
  EXPECT_EQ(v[0], 11);  // no values for this load: the element's own
  EXPECT_EQ(v[3], 14);
  // The row "102 2.12.0" is tied to this load, and the load is passed as the last argument to find
  // it.
  d->timing_manager().get_re_hop_delay_values(e102->get_single_iterm(), v, in);
  EXPECT_EQ(v[1], 22);
  // A new array, because v now holds the delays of the calls before and would hide an array left
  // untouched.
  int32_t w[4] = {-1, -1, -1, -1};
  d->timing_manager().get_re_hop_delay_values(e102->get_single_iterm(), w, nullptr);
  EXPECT_EQ(w[0], -1);  // the element has values only for that load
  // A driver must be defined before it is named. The text has no family line either, but the fault
  // of the line is reported first.
  EXPECT_FALSE(load("element 5 <- 6\n", &error));
  EXPECT_EQ(error, "design.fx:1: no routing element 6");
}

// Register-slot requests keep their slot, wish, clock element and clock sense, in line order.
TEST(FxLoader, RegisterSlotRequests) {
  std::string error;
  auto d = load("family 41\nzolp out 30.10.0 comb\nzolp in 40.12.1 reg clock 201 invert\nzolp re 401 reg clock 7\n",
                &error);
  ASSERT_TRUE(d) << error;
  const auto& r = d->zolp_requests();
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[0].kind, FX_DESIGN::ZOLP_REQUEST::OUT);
  // "30.10.0" is split into atom 30, type 10 and index 0. Requests for a term use these three
  // fields, and those for a routing element use gid instead.
  EXPECT_EQ(r[0].atom, 30u);
  EXPECT_EQ(r[0].type, 10);
  EXPECT_EQ(r[0].index, 0);
  // "comb" is stored as reg = false, and "reg" as true.
  EXPECT_FALSE(r[0].reg);
  EXPECT_FALSE(r[0].invert);
  EXPECT_EQ(r[1].kind, FX_DESIGN::ZOLP_REQUEST::IN);
  EXPECT_EQ(r[1].atom, 40u);
  EXPECT_EQ(r[1].type, 12);
  EXPECT_EQ(r[1].index, 1);
  EXPECT_TRUE(r[1].reg);
  EXPECT_EQ(r[1].clock, 201u);
  // The word "invert" applies to its own line; the third request also has a clock but keeps the
  // plain sense.
  EXPECT_TRUE(r[1].invert);
  EXPECT_EQ(r[2].kind, FX_DESIGN::ZOLP_REQUEST::RE);
  EXPECT_EQ(r[2].gid, 401u);
  EXPECT_TRUE(r[2].reg);
  EXPECT_EQ(r[2].clock, 7u);
  EXPECT_FALSE(r[2].invert);
}

}  // namespace

namespace {

TEST(FxLoader, ExpanderProductTermsOnAPlainAtom) {
  std::string error;
  auto d = fx_load_file(ZEP_FIXTURE_DIR "/zumo_small.fx", &error);
  ASSERT_TRUE(d) << error;
  GNR_ATOM_NODE* exp = d->netlist().get_atom(4);
  // Starts with one entry on purpose: the list can only be empty afterwards if the call clears it.
  std::vector<GNR_PTERM> pterms{GNR_PTERM(3)};
  exp->get_pterms(pterms);
  EXPECT_TRUE(pterms.empty());  // the expander of the fixture has none
  // In a "pterm" line the first number is the product term, then come its literals as type.index,
  // with '!' for a complemented one. The include is found in the fixture folder.
  auto d2 = load("family 3\ninclude zumo_types.fx\natom 1 6 e\n  in 153 0\n  in 153 1\n  pterm 0 153.1! 153.0\n", &error);
  ASSERT_TRUE(d2) << error;
  d2->netlist().get_atom(1)->get_pterms(pterms);
  ASSERT_EQ(pterms.size(), 1u);
  ASSERT_EQ(pterms[0].size(), 2u);
  // The literals stay in the order written, so input 153[1] comes first although 153[0] has the
  // lower index.
  EXPECT_EQ(pterms[0][0].term->get_index(), 1);
  EXPECT_TRUE(pterms[0][0].is_complemented());
  EXPECT_FALSE(d2->netlist().get_atom(1)->is_pterm_vcc_or_gnd(0));
  // A macrocell has five product terms even where the design gives none.
  auto d3 = load("family 3\ninclude zumo_types.fx\natom 1 4 m\n", &error);
  ASSERT_TRUE(d3) << error;
  d3->netlist().get_atom(1)->get_pterms(pterms);
  EXPECT_EQ(pterms.size(), 5u);
  EXPECT_FALSE(load("include zumo_types.fx\natom 1 4 m\n  pterm 5 const\n", &error));
  EXPECT_EQ(error, "design.fx:3: number '5' out of range");
}

}  // namespace

// Term dependencies come from three places here: the atom's own "dep" lines, the "dep" lines of
// its type, and the type's delay rows. Widths and cell records belong to the device and are
// reached through process-wide functions.
TEST(FxLoader, PrimitiveTypesPortMapsCellRecordsAndTypeDependencies) {
  std::string error;
  FX_DESIGN* d = fx_install_design(load(R"(
family 51
portmap 4901 552 1 4
kz 5 9
atomtype 249 in 7 8 out 552 553
  dep 7 553 1
  dep 8 553 0
  arc io 8 553 = 10 5
atom 1 249 top|tsd
  wysiwyg 4901
  in 7 0
  in 8 0
  in 8 1
  out 552 0
  out 553 0
  dep 8 1 553 0 1
)", &error));
  ASSERT_NE(d, nullptr) << error;
  GNR_ATOM_NODE* tsd = d->netlist().get_atom(1);
  EXPECT_EQ(tsd->get_wysiwyg_type(), 4901);
  // The row "portmap 4901 552 1 4" is keyed by primitive type, port and index, and ends with the
  // width 4.
  EXPECT_EQ(VOJ_INFO::get_output_port_map_value(4901, static_cast<DB_OUTPUT_PORT_TYPE>(552), 1).get_width(), 4);
  ASSERT_NE(KWOL_UTILITY::get_current_device()->get_kz_info(), nullptr);
  EXPECT_EQ(KWOL_UTILITY::get_current_device()->get_kz_info()->get_cell_record_type(5), 9);
  // The type's dependencies hold for every index; an atom's own pair comes first, and a type's
  // "0" overrides what its rows would imply.
  GNR_ATOM_OTERM* done = tsd->get_output_term_by_type(static_cast<DB_OUTPUT_PORT_TYPE>(553), 0);
  // Output 553 depends on input 7 through the type's line "dep 7 553 1".
  EXPECT_TRUE(tsd->oterm_depends_on_iterm(done, tsd->get_input_term_by_type(DB_CLOCK, 0)));
  // The delay row from 8 to 553 would imply a dependency, but the type's "dep 8 553 0" denies it
  // for index 0.
  EXPECT_FALSE(tsd->oterm_depends_on_iterm(done, tsd->get_input_term_by_type(DB_CLOCK_ENABLE, 0)));
  // For index 1 of the same input the atom's own line "dep 8 1 553 0 1" wins over the type's 0.
  EXPECT_TRUE(tsd->oterm_depends_on_iterm(done, tsd->get_input_term_by_type(DB_CLOCK_ENABLE, 1)));
  // No line or delay row links input 7 to output 552, so the answer is false.
  EXPECT_FALSE(tsd->oterm_depends_on_iterm(tsd->get_output_term_by_type(static_cast<DB_OUTPUT_PORT_TYPE>(552), 0),
                                           tsd->get_input_term_by_type(DB_CLOCK, 0)));
  // The device data goes with the design.
  fx_install_design(nullptr);
  // A missing port map is answered with a width of 0, whereas the missing cell records below give
  // a null pointer.
  EXPECT_EQ(VOJ_INFO::get_output_port_map_value(4901, static_cast<DB_OUTPUT_PORT_TYPE>(552), 1).get_width(), 0);
  EXPECT_EQ(KWOL_UTILITY::get_current_device()->get_kz_info(), nullptr);

  // Besides missing and surplus values, the table checks where a line may stand: "wysiwyg" needs
  // an open atom, "dep" an atom or an atom type.
  struct CASE {
    const char* text;
    const char* error;
  } cases[] = {
      {"portmap 1 2 3\n", "design.fx:1: missing width"},
      {"portmap 1 2 3 -4\n", "design.fx:1: number '-4' out of range"},
      {"kz 5\n", "design.fx:1: missing record type"},
      {"kz 5 9 extra\n", "design.fx:1: unexpected 'extra' after a complete 'kz' line"},
      {"wysiwyg 3\n", "design.fx:1: 'wysiwyg' outside an atom"},
      {"dep 7 3 1\n", "design.fx:1: 'dep' outside an atom or atom type"},
  };
  for (const CASE& c : cases) {
    EXPECT_EQ(load(c.text, &error), nullptr) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}
namespace {

TEST(FxLoader, NameTextOnTheAtomsInstanceName) {
  std::string error;
  // The text belongs to the instance name of the atom above the line, and the path of that atom
  // stays "top|ram".
  auto d = load("family 56\natomtype 15\natom 1 15 top|ram\n  name_text logical_ram\natom 2 15 top|plain\n", &error);
  ASSERT_TRUE(d) << error;
  MZO_INSTANCE_NAME* named = d->netlist().get_atom(1)->get_instance_name();
  MZO_INSTANCE_NAME* plain = d->netlist().get_atom(2)->get_instance_name();
  EXPECT_TRUE(named->has_name_text());
  EXPECT_STREQ(named->get_name_text(), "logical_ram");
  EXPECT_FALSE(plain->has_name_text());
  // Without a text the answer is an empty string and not null, so has_name_text is the way to tell
  // that none was given.
  EXPECT_STREQ(plain->get_name_text(), "");
  // The four-argument form makes the same sibling as the member form.
  MZO_INSTANCE_NAME* syn = MZO_INSTANCE_NAME::create_synthesized_name(named, "_x", false, true);
  ASSERT_NE(syn, nullptr);
  // The suffix is joined to the original path with '~', so "top|ram" and "_x" give "top|ram~_x".
  EXPECT_STREQ(syn->get_hierarchy_path(), "top|ram~_x");
  // A null name to start from gives null and not a name without a parent.
  EXPECT_EQ(MZO_INSTANCE_NAME::create_synthesized_name(nullptr, "_x", false, true), nullptr);
  EXPECT_FALSE(load("family 56\natomtype 15\natom 1 15 r\n  name_text\n", &error));
  EXPECT_EQ(error, "design.fx:4: missing text");
}

}  // namespace

// Gathers what a PLL and its two counters need: parameter texts, model parameters and scales,
// interconnect delays, a time option, sub-block names and the facts that tie a counter to a PLL
// output.
TEST(FxLoader, PllTimingData) {
  std::string error;
  auto loaded = load(R"(
family 48
name enum 179 1 FB_1
name enum 186 1 GLB
time_option 208 top|pad 2ns
subblock 7 PLL_OUTPUT_COUNTER_INST15
atomtype 738 in 3259 out 4347
atomtype 777 in 6983 out 4424
atom 1 738 top|fpll
  in 3259 0
  out 4347 0
  p enum 179 1
  p enum 186 4
  fact corner_core_pll 1
atom 2 777 top|ccnt
  out 4424 0
  fact ffpll_source_atom 1
  fact ffpll_source_type 4347
atom 3 777 top|ccnt2
  fact ffpll_source_atom 1
  fact ffpll_source_type 4392
tm parameter 1 911 = 5
tm parameter 1 911 2 = 6
tm scale 1 673 912 = 0.25
tm iterm_ic 1.3259.0 f 1e-10 - 2e-10 - 3e-10 - 4e-10 -
)", &error);
  ASSERT_TRUE(loaded) << error;
  FX_DESIGN* d = fx_install_design(std::move(loaded));
  GNR_ATOM_NODE* pll = d->netlist().get_atom(1);
  GNR_ATOM_NODE* ccnt = d->netlist().get_atom(2);
  // Enumeration texts: named values only.
  EXPECT_STREQ(feln_get_enum_data_debug_string(pll, 179), "FB_1");
  // Parameter 186 has the value 4 while a name is given for value 1 alone, so the text is empty.
  // The counter asked next has no parameter 179 at all and gets the same answer.
  EXPECT_STREQ(feln_get_enum_data_debug_string(pll, 186), "");
  EXPECT_STREQ(feln_get_enum_data_debug_string(ccnt, 179), "");
  // Timing-model parameters by (id, index) and scale factors.
  const LQR_TIMING_NODE* model = d->timing_manager().get_timing_model(1);
  ASSERT_NE(model, nullptr);
  // "tm parameter 1 911 = 5" has no index and is found without one; "911 2 = 6" adds a second
  // value under index 2.
  EXPECT_EQ(model->get_parameter(911), 5);
  EXPECT_EQ(model->get_parameter(911, 2), 6);
  // 0x80000001 as a signed 32-bit number is -2147483647, the illegal-delay marker. A missing scale
  // factor gives the same number as a double.
  EXPECT_EQ(model->get_parameter(911, 1), static_cast<int32_t>(0x80000001u));
  EXPECT_EQ(model->get_scale_factor(673, 912), 0.25);
  EXPECT_EQ(model->get_scale_factor(673, 911), -2147483647.0);
  // Interconnect delays of an input term.
  float ic[8] = {};
  ASSERT_TRUE(d->timing_manager().get_iterm_ic_delays(pll->get_input_term_by_type(static_cast<DB_INPUT_PORT_TYPE>(3259), 0),
                                                       ic, 0));
  EXPECT_FLOAT_EQ(ic[2], 2e-10f);
  EXPECT_EQ(ic[1], GUMB_UNDEFINED_DELAY);
  EXPECT_FLOAT_EQ(ic[6], 4e-10f);
  // A null term is refused with false.
  EXPECT_FALSE(d->timing_manager().get_iterm_ic_delays(nullptr, ic, 0));
  // Time options on names.
  const MZO_TIME_OPTION* option = MZO_TIME_OPTION::get_time_option(d->names().find_path("top|pad"), 208);
  ASSERT_NE(option, nullptr);
  // The delay is counted in picoseconds, so 2ns becomes 2000.
  EXPECT_EQ(option->get_value().convert_to_kvs_delay(), 2000);
  EXPECT_EQ(MZO_TIME_OPTION::get_time_option(d->names().find_path("top|pad"), 209), nullptr);
  // Sub-block names of the die's placement-level information.
  DEV_DIE_INFO* die = KWOL_UTILITY::get_current_device()->get_die_info();
  ASSERT_NE(die, nullptr);
  EXPECT_STREQ(die->get_dbdl_die_info()->get_place_info()->get_subblock_info(7), "PLL_OUTPUT_COUNTER_INST15");
  // An unknown sub-block number gives null, not an empty name.
  EXPECT_EQ(die->get_dbdl_die_info()->get_place_info()->get_subblock_info(8), nullptr);
  // The PLL output that feeds a counter; a corner core PLL.
  GNR_ATOM_OTERM* source = nullptr;
  // The counter's facts name atom 1 and output type 4347, and the PLL has that output, so the term
  // is found and passed back.
  ASSERT_TRUE(CUT_FFPLL_INFO::get_pll_output_counter_fpll_source_oterm(ccnt, &source));
  EXPECT_EQ(source, pll->get_output_term_by_type(static_cast<DB_OUTPUT_PORT_TYPE>(4347), 0));
  // This counter names the same PLL but output type 4392, which the PLL does not have, so the
  // lookup reports failure.
  EXPECT_FALSE(CUT_FFPLL_INFO::get_pll_output_counter_fpll_source_oterm(d->netlist().get_atom(3), &source));
  EXPECT_TRUE(CUT_FFPLL_LOC_INFO::is_corner_core_pll(pll));
  EXPECT_FALSE(CUT_FFPLL_LOC_INFO::is_corner_core_pll(ccnt));
  fx_install_design(nullptr);
}
