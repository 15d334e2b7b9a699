// Chip database entries (every step of the chain may be null) and routing elements as the hop
// code walks them: input -> driving output -> its element -> that element's single input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cmp/cmp_facade.h"
#include "db_gnr_mgr/db_gnr_mgr.h"
#include "db_mzo/mzo_names.h"
#include "db_gnr_re/db_gnr_re.h"
#include "fx_design/fx_design.h"
#include "jov_msg/jov_msg.h"

namespace {

// Makes a pointer that serves as an identity only: it points into a char buffer where no T lives,
// so it must never be dereferenced. Indexes 0 to 7 give distinct addresses.
template <class T>
T* key(int i) {
  // Static storage gives the same index the same address on each call, so a key can be made again
  // for a later lookup. Each T has its own buffer, as each instantiation has its own static.
  static char storage[8];
  return reinterpret_cast<T*>(&storage[i]);
}

// The chip through the chain the core walks from the facade; null at the first gap.
MZO_INSTANCE_NAME* chip_of(const CMP_FACADE& facade) {
  GNR_CMP_ENTRY* cmp_entry = facade.get_cmp_entry();
  if (!cmp_entry) return nullptr;
  GNR_DB_ENTRIES* entries = cmp_entry->get_db_entries();
  if (!entries) return nullptr;
  GNR_CHIP_DB_ENTRY* chip_entry = entries->get_chip_db_entry();
  // A missing chip entry and an entry whose chip is unset both give null, so a caller cannot tell
  // which link was absent.
  return chip_entry ? chip_entry->get_chip() : nullptr;
}

// Global ids of the elements between an input and the element `stop`, nearest to the input first.
std::vector<uint32_t> walk_back(GNR_RE_ITERM* start, const GNR_RE_NODE* stop) {
  std::vector<uint32_t> ids;
  GNR_RE_ITERM* at = start;
  // Three things end the loop: an element without a single input, an input without a driver, or
  // the stop element. The elements must not form a ring that misses `stop`, or the walk never
  // ends.
  while (at) {
    GNR_RE_OBJECT* driver = at->get_driver();
    if (!driver) break;
    GNR_RE_NODE* element = driver->get_re_node();
    // Compared before the id is stored, so `stop` itself is not in the result. A null `stop`
    // matches no element and leaves the end to the undriven input.
    if (element == stop) break;
    ids.push_back(element->get_global_id());
    at = element->get_single_iterm();
  }
  return ids;
}

}  // namespace

// The chain is built from the outside in, one link at a time, and walked again after each, so
// every early return of chip_of is reached once before the full chain gives the chip.
TEST(DbGnrMgr, EveryStepOfTheChainMayBeNull) {
  CMP_FACADE facade;
  EXPECT_EQ(chip_of(facade), nullptr);  // no compile entry

  GNR_CMP_ENTRY* cmp_entry = gnr_mgr_create_cmp_entry();
  facade.set_cmp_entry(cmp_entry);
  EXPECT_EQ(chip_of(facade), nullptr);  // a compile entry without database entries

  GNR_DB_ENTRIES* entries = gnr_mgr_create_db_entries();
  cmp_entry->set_db_entries(entries);
  EXPECT_EQ(chip_of(facade), nullptr);  // entries without a chip entry

  GNR_CHIP_DB_ENTRY* chip_entry = gnr_mgr_create_chip_db_entry();
  entries->set_chip_db_entry(chip_entry);
  EXPECT_EQ(chip_of(facade), nullptr);  // a chip entry without a chip
  EXPECT_EQ(chip_entry->get_atom_netlist(), nullptr);
  EXPECT_EQ(chip_entry->get_re_netlist(), nullptr);
  EXPECT_EQ(chip_entry->get_part_enum(), DEV_PART_INVALID);
  // An unset temperature reads as a sentinel instead of 0, because 0 is a real limit that an entry
  // can hold.
  EXPECT_EQ(chip_entry->get_max_junction_temperature(), GNR_ILLEGAL_TEMPERATURE);

  MZO_NAME_MGR names;
  MZO_INSTANCE_NAME* chip = names.get_or_create_top("chip");
  chip_entry->set_chip(chip);
  EXPECT_EQ(chip_of(facade), chip);
}

TEST(DbGnrMgr, EntriesOfACompileActionPoint) {
  // The action point is only a key here: the entries are found by its address, and nothing is read
  // through it.
  const MZO_CMP_ACTION_PT_INSTANCE* action_point = key<MZO_CMP_ACTION_PT_INSTANCE>(0);
  EXPECT_EQ(GNR_CMP_ENTRY::get_db_entries(action_point), nullptr);
  GNR_DB_ENTRIES* entries = gnr_mgr_create_db_entries();
  gnr_mgr_set_db_entries_for(action_point, entries);
  EXPECT_EQ(GNR_CMP_ENTRY::get_db_entries(action_point), entries);
  EXPECT_EQ(GNR_CMP_ENTRY::get_db_entries(key<MZO_CMP_ACTION_PT_INSTANCE>(1)), nullptr);
  // Setting null takes the association away, so the lookup answers as it did before the first set.
  gnr_mgr_set_db_entries_for(action_point, nullptr);
  EXPECT_EQ(GNR_CMP_ENTRY::get_db_entries(action_point), nullptr);
}

TEST(DbGnrMgr, ChipEntryOfAnAtomById) {
  GNR_CHIP_DB_ENTRY* chip_entry = gnr_mgr_create_chip_db_entry();
  chip_entry->set_part_enum(1001);
  chip_entry->set_junction_temperatures(0, 85);
  gnr_mgr_set_chip_entry_of_atom(7, chip_entry);
  EXPECT_EQ(GNR_CHIP_DB_ENTRY::find_for_atom_id(7), chip_entry);
  // Ids 6 and 8 sit on either side of the one that was set, so a lookup that is off by one would
  // show. The largest 32-bit id must also be answered as unknown, although adding one to it would
  // wrap to 0.
  EXPECT_EQ(GNR_CHIP_DB_ENTRY::find_for_atom_id(6), nullptr);
  EXPECT_EQ(GNR_CHIP_DB_ENTRY::find_for_atom_id(8), nullptr);
  EXPECT_EQ(GNR_CHIP_DB_ENTRY::find_for_atom_id(0xFFFFFFFFu), nullptr);
  EXPECT_EQ(chip_entry->get_part_enum(), 1001);
  EXPECT_EQ(chip_entry->get_min_junction_temperature(), 0);
  EXPECT_EQ(chip_entry->get_max_junction_temperature(), 85);
  // The reset drops the link from atom id to chip entry. From here on only the lookup is asked,
  // and chip_entry is not read again.
  gnr_mgr_reset();
  EXPECT_EQ(GNR_CHIP_DB_ENTRY::find_for_atom_id(7), nullptr);
}

TEST(DbGnrRe, WalkFromAnInputBackToTheDrivingElement) {
  GNR_RE_NETLIST net;
  GNR_RE_NODE* source = net.create_node(100);
  GNR_RE_NODE* a = net.create_node(201);
  GNR_RE_NODE* b = net.create_node(202);
  GNR_RE_NODE* sink = net.create_node(300);
  // The driver comes first: this joins the output of `source` to the single input of `a`.
  net.connect(source, a);
  net.connect(a, b);
  net.connect(b, sink);
  // From the input of `sink` the driver belongs to 202, whose input leads to 201, whose input is
  // driven by `source`, where the walk stops.
  EXPECT_EQ(walk_back(sink->get_single_iterm(), source), (std::vector<uint32_t>{202, 201}));
  EXPECT_EQ(walk_back(a->get_single_iterm(), source), std::vector<uint32_t>{});
  // Without the stop element the walk ends at the undriven input of the source.
  EXPECT_EQ(walk_back(sink->get_single_iterm(), nullptr), (std::vector<uint32_t>{202, 201, 100}));
  EXPECT_EQ(source->get_single_iterm()->get_driver(), nullptr);
  EXPECT_EQ(source->get_oterm()->get_driver(), nullptr);
  EXPECT_EQ(source->get_re_node(), source);
  EXPECT_EQ(net.find_node(202), b);
  EXPECT_EQ(net.find_node(203), nullptr);
}

TEST(DbGnrRe, PointersStayValidWhileTheNetlistGrows) {
  GNR_RE_NETLIST net;
  GNR_RE_NODE* first = net.create_node(0);
  // The two arguments may be evaluated in either order, so the pointer from find_node must survive
  // a create_node that runs after it.
  for (uint32_t id = 1; id < 5000; ++id) net.connect(net.find_node(id - 1), net.create_node(id));
  EXPECT_EQ(net.size(), 5000u);
  EXPECT_EQ(net.find_node(0), first);
  // This link was made when the netlist held two elements; it must still lead to `first` after
  // 4998 more.
  EXPECT_EQ(net.find_node(1)->get_single_iterm()->get_driver()->get_re_node(), first);
}

TEST(DbGnrRe, DuplicateOrIllegalGlobalIdIsAnInternalError) {
  GNR_RE_NETLIST net;
  net.create_node(5);
  // Id 5 is already taken and the other value is reserved; both are refused with the same message.
  for (uint32_t id : {5u, GNR_RE_ILLEGAL_GLOBAL_ID}) {
    try {
      net.create_node(id);
      // Records the failure without leaving the loop, so the second id is still tried.
      ADD_FAILURE() << "no internal error for " << id;
    } catch (const MSG_INTERNAL_ERROR_EXCEPTION& e) {
      EXPECT_EQ(e.text(), "GNR_RE_NETLIST::create_node: global id " + std::to_string(id) + " is illegal or in use");
    }
  }
  EXPECT_EQ(net.size(), 1u);
}

TEST(DbGnrRe, LocationDataOfAnElementFromTheDesign) {
  std::string error;
  // Element 7 has port type 401 at offset 0, element 8 is driven by 7, and element 9 has neither
  // port nor driver.
  auto design = fx_load_text("family 30\nelement 7 port 401 0\nelement 8 <- 7 port 406 1\nelement 9\n", "re.fx", &error);
  ASSERT_TRUE(design) << error;
  const GNR_RE_NETLIST& net = design->re_netlist();
  EXPECT_EQ(net.find_node(7)->get_location_data()->get_port_type(), 401);
  EXPECT_EQ(net.find_node(8)->get_location_data()->get_port_offset(), 1);
  EXPECT_EQ(net.find_node(8)->get_single_iterm()->get_driver(), net.find_node(7)->get_oterm());
  // An element without a port still has location data to read; its port type is then -1.
  EXPECT_EQ(net.find_node(9)->get_location_data()->get_port_type(), -1);
  EXPECT_FALSE(fx_load_text("family 30\nelement 7 port 401\n", "re.fx", &error));
  EXPECT_NE(error.find("missing port offset"), std::string::npos) << error;
}
