// Arc rules of the model-arc flow for RAM, LUT-RAM and clock blocks: which arcs are not built,
// the RAM block's port B read as port A, the RAM output and input remapping by data width, and
// the adjustment of RAM input delays (merge of matching arcs, the optional shift).
#include <initializer_list>
#include <vector>

#include "db_cut/db_cut.h"
#include "db_gnr_atom/gnr_atom.h"
#include "db_port_id_sys.h"
#include "kvs_gumb/gumb_manager.h"
#include "nrv_enum_type_sys.h"
#include "yop_wuh/wuh_interface.h"
#include "zep_check.h"
#include "zep_recursive_visitor.h"
#include "zep_recursive_visitor_model_arcs.h"

namespace {

// These numbers are compared directly with the direction of a GUMB_ARC_PORT and are also passed to
// DB_PORT_ID as the port kind, so all three must follow that numbering.
constexpr uint32_t ZEP_DIR_INPUT = 0;
constexpr uint32_t ZEP_DIR_OUTPUT = 1;
constexpr uint32_t ZEP_DIR_BURIED = 2;

// Enumerated atom parameters the rules read.
enum ZEP_RAM_FEED_THROUGH_MODE : uint32_t {};
enum ZEP_CLKBUF_REGISTER_MODE : uint32_t {};
enum ZEP_CC_GCLKBRST_ATT_CORECTL : uint32_t {};
constexpr unsigned ZEP_PARAM_RAM_FEED_THROUGH_MODE = 29;
constexpr unsigned ZEP_PARAM_CLKBUF_REGISTER_MODE = 42;
constexpr unsigned ZEP_PARAM_CC_GCLKBRST_ATT_CORECTL = 3517;

// RAM ports of the compiler utility's RAM queries.
constexpr int32_t ZEP_RAM_PORT_A = 0;
constexpr int32_t ZEP_RAM_PORT_B = 1;

bool one_of(int32_t v, std::initializer_list<int32_t> values) {
  for (int32_t x : values)
    if (x == v) return true;
  return false;
}

// An arc end compared by direction, port type and index.
struct END {
  // A type number means nothing without its direction: 88 is tested both as an input and as a
  // buried port below. in, out and bur therefore check the two together.
  uint32_t dir;
  int32_t type;
  int32_t index;
  bool in(int32_t t) const { return dir == ZEP_DIR_INPUT && type == t; }
  bool out(int32_t t) const { return dir == ZEP_DIR_OUTPUT && type == t; }
  bool bur(int32_t t) const { return dir == ZEP_DIR_BURIED && type == t; }
};
END end_of(const GUMB_ARC_PORT& p) { return END{p.direction, p.type, p.index}; }

// An enumerated parameter; `found` tells whether the atom has it.
template <class E>
uint32_t read_enum(GNR_ATOM_NODE* atom, unsigned id, bool* found) {
  NRV_ENUM_TYPE<E> value;
  WUH_INTERFACE* wuh = wuh_current_interface();
  *found = wuh != nullptr && wuh->get_enum_data(atom, id, &value);
  // The number is returned even when the lookup failed, so it can be relied on only after looking
  // at found.
  return value.get_u32();
}

bool ram_flag_31(const GNR_ATOM_NODE* atom, int32_t port) {
  const NRV_ENUM_FLAG<GNR_RAM_FLAG_ENUM, 87> flags(CUT_RAM_UTIL::get_ram_mode_flags(atom, port));
  return flags.test(static_cast<GNR_RAM_FLAG_ENUM>(31));
}

// Shared by skipped_ram_block and swap_ram_arc_ports, so that the clear rules and the port
// renaming apply to the same atoms.
bool port_b_as_a(GNR_ATOM_NODE* atom, uint32_t family) {
  return atom->get_routing_element() != nullptr && family != 48 && family != 9 && zep_ram_uses_physical_port_b(atom);
}

// The general table: atom types whose listed arcs are never built.
bool skipped_by_type(int32_t t, const END& s, const END& d) {
  // Either end may be the 145 port, whatever its direction. Types 224 and 226 that pass this test
  // still reach their own case in the switch.
  if (one_of(t, {191, 197, 203, 211, 213, 214, 215, 216, 217, 223, 224, 226, 227, 228}) && (s.type == 145 || d.type == 145))
    return true;
  switch (t) {
    case 226: return s.type == 28;
    case 224: return s.type == 33 && d.type == 3;
    case 553: return (s.type == 6888 || s.type == 6889) && d.type == 7845;
    case 375: {
      // Source and destination must match as a pair: 579 to 3 and 579 to 159 are dropped, while
      // 579 to 158 is kept.
      static const int16_t s_pairs[][2] = {{548, 158}, {549, 159}, {579, 3},   {579, 159},
                                           {580, 3},   {580, 158}, {581, 158}, {581, 159}};
      for (const auto& p : s_pairs)
        if (s.type == p[0] && d.type == p[1]) return true;
      return false;
    }
    case 207: case 212: {
      static const int16_t s_pairs[][2] = {{19, 21}, {129, 17}, {177, 17}, {177, 21}, {177, 129}, {565, 28}};
      for (const auto& p : s_pairs)
        if (s.type == p[0] && d.type == p[1]) return true;
      return false;
    }
    case 506: case 613: return s.bur(45);
    case 389: return s.type == 165 && d.type == 525;
    case 738:
      // The four inputs lose only their arcs straight to an output; their arcs into buried ports
      // are still built.
      return s.bur(45) || (s.dir == ZEP_DIR_INPUT && one_of(s.type, {3281, 3308, 3342, 5912}) && d.dir == ZEP_DIR_OUTPUT);
    default: return false;
  }
}

bool skipped_lutram(GNR_ATOM_NODE* atom, uint32_t family, bool cut_duplicate_clock_arc, const END& s, const END& d) {
  bool found = false;
  const uint32_t f = read_enum<ZEP_RAM_FEED_THROUGH_MODE>(atom, ZEP_PARAM_RAM_FEED_THROUGH_MODE, &found);
  const bool to_data_out = d.out(42) || d.bur(95);
  if (s.dir == ZEP_DIR_INPUT && one_of(s.type, {81, 107, 171}) && to_data_out) return true;
  // Only index 0 of buried port 128 is cut off from the data output here; its other indexes keep
  // their arcs.
  if (f == 2 && s.bur(128) && s.index == 0 && to_data_out) return true;
  if (family == 17 || cut_duplicate_clock_arc) {
    // Each of the two clock inputs keeps only its own registers.
    const bool second_clock_register = d.bur(151) || (d.bur(128) && d.index == 2);
    // Example: 33 to 128[2] is dropped and 34 to 128[2] kept, while 34 to 128[0] is dropped and 33
    // to 128[0] kept. The buried test on the next rule leaves arcs from 34 to outputs alone.
    if (s.in(33) && second_clock_register) return true;
    if (s.in(34) && d.dir == ZEP_DIR_BURIED && !second_clock_register) return true;
  }
  return false;
}

bool skipped_clock_buffer(GNR_ATOM_NODE* atom, const END& s, const END& d) {
  bool enum_valid = false;
  const uint32_t r = read_enum<ZEP_CLKBUF_REGISTER_MODE>(atom, ZEP_PARAM_CLKBUF_REGISTER_MODE, &enum_valid);
  ZEP_CHECK(enum_valid, "enum_valid");
  // Values 1 and 2 both remove the direct path from input to output. Value 2 also removes the arcs
  // to 28[1] and above, so that input 8 reaches only 28[0].
  if ((r == 1 || r == 2) && s.in(8) && d.out(22)) return true;
  if (r == 2 && s.in(8) && d.bur(28) && d.index >= 1) return true;
  return false;
}

bool skipped_clock_control(GNR_ATOM_NODE* atom, int32_t t, const END& s, const END& d) {
  bool enum_valid = false;
  const uint32_t c = read_enum<ZEP_CC_GCLKBRST_ATT_CORECTL>(atom, ZEP_PARAM_CC_GCLKBRST_ATT_CORECTL, &enum_valid);
  ZEP_CHECK(enum_valid, "enum_valid");
  if (s.in(3608) && d.out(4772)) return true;
  if (c == 1 || c == 3) {
    if (s.in(3609) && d.out(4772)) return true;
    // Each index of input 3609 keeps one register, two places up: 3609[0] keeps its arc to 28[2]
    // and loses those to the other indexes of 28.
    if (t == 505 && s.in(3609) && d.bur(28) && d.index != s.index + 2) return true;
    return false;
  }
  // For any other value of the parameter, type 505 loses every arc from 3609, while type 737 keeps
  // them.
  return t == 505 && s.in(3609);
}

bool skipped_ram_block(GNR_ATOM_NODE* atom, uint32_t family, const END& s, const END& d) {
  // Each result is compared below with 37 or 38, the two clear inputs. A clear arc into an address
  // or output register survives only if it starts at the clear recorded for that register's port.
  int32_t a_addr = CUT_RAM_UTIL::get_physical_port_clear(atom, static_cast<DB_INPUT_PORT_TYPE>(107));
  int32_t b_addr = CUT_RAM_UTIL::get_physical_port_clear(atom, static_cast<DB_INPUT_PORT_TYPE>(108));
  int32_t a_out = CUT_RAM_UTIL::get_physical_port_clear(atom, static_cast<DB_OUTPUT_PORT_TYPE>(41));
  int32_t b_out = CUT_RAM_UTIL::get_physical_port_clear(atom, static_cast<DB_OUTPUT_PORT_TYPE>(42));
  // Port B's registers are then judged by port A's clears, which agrees with swap_ram_arc_ports
  // renaming 93 to 88 and 95 to 90.
  if (port_b_as_a(atom, family)) {
    b_addr = a_addr;
    b_out = a_out;
  }
  const bool family_48_or_9 = family == 48 || family == 9;
  const bool stall_or_clear = d.index == 100 || d.index == 101;

  // Clears and address registers.
  if (s.in(37)) {
    // The tests for index 101 must come before the catch-all at the end of this group. With a_addr
    // equal to 37, the arc 37 to 88[101] is kept, but 37 to 88[0] falls through and is dropped.
    if (d.bur(88) && d.index == 101) return a_addr != 37;
    if (d.bur(93) && d.index == 101) return b_addr != 37;
    if (d.bur(90)) return a_out != 37;
    if (d.bur(95)) return b_out != 37;
    if (d.bur(88) || d.bur(93)) return true;
  }
  // Unlike 37, input 38 has no rule for buried port 88, so such arcs are not dropped here.
  if (s.in(38)) {
    if (d.bur(93) && d.index == 101) return b_addr != 38;
    if (d.bur(90)) return a_out != 38;
    if (d.bur(95)) return b_out != 38;
    if (d.bur(93)) return true;
  }
  if (s.in(81) && (d.bur(88) || d.bur(93)) && stall_or_clear && !family_48_or_9) return true;
  // Input 92 may reach only the stall register 88[100], and likewise 104 only 93[100] in the next
  // rule. Inputs 107 and 108 are the reverse: they lose indexes 100 and 101 and keep the others.
  if (s.in(92) && d.bur(88) && d.index != 100) return true;
  if (s.in(104) && d.bur(93) && d.index != 100) return true;
  if (s.in(107) && d.bur(88) && stall_or_clear) return true;
  if (s.in(108) && d.bur(93) && stall_or_clear) return true;
  if ((s.bur(90) || s.bur(95)) && (d.bur(90) || d.bur(95))) return true;

  // RAM modes.
  const int32_t m = CUT_RAM_UTIL::get_ram_mode(atom);
  const int32_t wb = CUT_RAM_UTIL::get_data_width(atom, ZEP_RAM_PORT_B);
  if ((m == 3 || m == 29) && s.in(88) && d.bur(258)) return true;
  // This uses port B's own data width, not the width that get_ram_arc_source substitutes for mode
  // 1.
  if (m == 3 && (wb == 32 || wb == 40) && s.bur(256) && (d.bur(90) || d.bur(157) || d.out(41) || d.out(513)))
    return true;
  if (m == 29 && s.bur(258) && (d.bur(90) || d.out(41))) return true;
  if (m == 29 && family_48_or_9 && s.in(101) && d.bur(257)) return true;
  return false;
}

// The input remapping of the RAM block by port A's width (wa) and flag 80 (p80).
void map_ram_input(int32_t wa, bool p80, int32_t& type, int32_t& index) {
  // Type and index are both changed in place. Combinations of type and width without a branch pass
  // through unchanged, for example type 81 at width 40.
  if (type == 81 || type == 93) {
    if (one_of(wa, {1, 2, 4, 8, 16})) {
      // Closes the gap left by every fifth position: 0 to 3 stay, 5 to 8 become 4 to 7, and 10
      // becomes 8. Index 4 also gives 4, so 4 and 5 share a result.
      index = index - index / 5;
    } else if (wa == 32 && p80) {
      // The two ports interleave, 81 on even places and 93 on odd ones, before every fifth place
      // is squeezed out. 81[2] goes to 4 and then 3; 93[2] goes to 5 and then 4.
      index = 2 * index + (type == 93 ? 1 : 0);
      index = index - (index + 1) / 5;
      type = 81;
    } else if (wa == 32) {
      // The gaps are closed before the upper half is offset: 93[6] becomes 5 and then 81[21].
      // Adding 16 first would shift the division and give a different index.
      index = index - index / 5;
      if (type == 93) {
        type = 81;
        index += 16;
      }
    } else if (wa == 40 && type == 93) {
      type = 81;
      index += 20;
    }
  } else if (type == 172 && (wa == 32 || wa == 40)) {
    type = 171;
    index += 2;
  }
}

// The index the input rules give an input of `type` at `index` (their type is not used).
int32_t input_rule_index(int32_t wa, bool p80, int32_t type, int32_t index) {
  // The parameters are copies, so the remapped type is discarded and the caller chooses the output
  // type itself.
  map_ram_input(wa, p80, type, index);
  return index;
}

// The port map of port B onto port A, for buried and input ports.
int32_t swapped_buried(int32_t t) {
  // Port B types without an entry, and all port A types, come back unchanged, so the result can be
  // written without a further test.
  switch (t) {
    case 92: return 87;
    case 93: return 88;
    case 94: return 89;
    case 95: return 90;
    case 258: return 256;
    case 259: return 257;
    default: return t;
  }
}
int32_t swapped_input(int32_t t) {
  switch (t) {
    case 93: return 81;
    case 100: return 88;
    case 101: return 89;
    case 108: return 107;
    case 172: return 171;
    default: return t;
  }
}

// Writes a new port type into an arc end through its port identifier, which keeps the kind and
// checks the value against the kind's range; the index stays.
void set_port(GUMB_ARC_PORT& port, int32_t type) {
  if (type == port.type) return;
  DB_PORT_ID id(port.direction, port.type);
  id.set_port_enum(static_cast<int16_t>(type));
  port.type = id.get_port_enum();
}

}  // namespace

// Returns true when the arc must not be built. The general table is asked first, then the rules
// for the atom type; a type with no rules keeps its arcs. The arc itself is not changed.
bool ZEP_RECURSIVE_VISITOR::skip_timing_arc(GNR_ATOM_NODE* atom, const GUMB_TIMING_EDGE_ARC& arc) {
  const END s = end_of(arc.src);
  const END d = end_of(arc.dst);
  const int32_t t = atom->get_atom_type();
  if (skipped_by_type(t, s, d)) return true;
  switch (t) {
    case 193: case 378: return skipped_lutram(atom, m_family, m_mlab_cut_duplicate_clock_arc, s, d);
    case 195: case 380: return skipped_clock_buffer(atom, s, d);
    case 505: case 737: return skipped_clock_control(atom, t, s, d);
    case 230: return skipped_ram_block(atom, m_family, s, d);
    default: return false;
  }
}

// True only for RAM modes 1 and 4, when flag 31 is set on at least one port and the physical port
// is 1.
bool zep_ram_uses_physical_port_b(GNR_ATOM_NODE* atom) {
  const int32_t m = CUT_RAM_UTIL::get_ram_mode(atom);
  if (m != 1 && m != 4) return false;
  if (!ram_flag_31(atom, ZEP_RAM_PORT_A) && !ram_flag_31(atom, ZEP_RAM_PORT_B)) return false;
  return CUT_RAM_UTIL::get_physical_port(atom) == 1;
}

// Rewrites the ends in place and leaves the indexes alone: 108[3] to 93[3] becomes 107[3] to
// 88[3]. Sources that are outputs and destinations that are inputs are not touched.
void ZEP_RECURSIVE_VISITOR::swap_ram_arc_ports(GNR_ATOM_NODE* atom, GUMB_ARC_PORT& src, GUMB_ARC_PORT& dst) {
  if (!port_b_as_a(atom, m_family)) return;
  if (src.direction == ZEP_DIR_BURIED) {
    set_port(src, swapped_buried(src.type));
  } else if (src.direction == ZEP_DIR_INPUT) {
    set_port(src, swapped_input(src.type));
  }
  if (dst.direction == ZEP_DIR_BURIED) {
    set_port(dst, swapped_buried(dst.type));
  } else if (dst.direction == ZEP_DIR_OUTPUT && dst.type == 42) {
    set_port(dst, 41);
  }
}

// Finds the output term that really carries the requested output. RAM blocks may hold it under
// another type and index, so both are remapped before the lookup; other atoms are looked up
// directly.
GNR_ATOM_OTERM* ZEP_RECURSIVE_VISITOR::get_ram_arc_source(GNR_ATOM_NODE* atom, DB_OUTPUT_PORT_TYPE output_type,
                                                          int32_t index) {
  if (atom->get_atom_type() != 230) return atom->get_output_term_by_type(output_type, index);
  const int32_t m = CUT_RAM_UTIL::get_ram_mode(atom);
  int32_t wb = CUT_RAM_UTIL::get_data_width(atom, ZEP_RAM_PORT_B);
  const int32_t wa = CUT_RAM_UTIL::get_data_width(atom, ZEP_RAM_PORT_A);
  const bool p80 = CUT_RAM_UTIL::ram_mode_is(atom, ZEP_RAM_PORT_A, static_cast<GNR_RAM_FLAG_ENUM>(80));
  const bool re = atom->get_routing_element() != nullptr;

  // A single-port RAM reads port B as port A.
  if (m == 1 && !re) wb = wa > 20 ? 40 : wa;
  // Width 32 or 40 on either port is enough. Without a routing element any width above 20 counts
  // too, and in mode 1 wb has already been replaced by 40 or wa at this point.
  const bool packed = (m == 1 && !re && wa > 20) ||
                      (wb == 32 || wb == 40 || wa == 32 || wa == 40 || (!re && (wb > 20 || wa > 20)));

  // t and i keep the request while type and idx collect the result. The last two rules depend on
  // this, since type may already have changed from 122 to 121.
  const int32_t t = output_type;
  const int32_t i = index;
  int32_t type = t;
  int32_t idx = i;
  if (p80 && (t == 42 || t == 41)) {
    type = 42;
    // Same interleaving as for the inputs at width 32: 41[2] goes to 4 and then 42[3], while 42[2]
    // goes to 5 and then 42[4].
    idx = t == 42 ? 2 * i + 1 - (2 * i + 2) / 5 : 2 * i - (2 * i + 1) / 5;
  } else if (packed && m != 1) {
    if (t == 41) {
      type = 42;
      // Port A's output sits in the upper half of 42: with wb at 32, 41[3] is found at 42[19].
      idx = i + wb / 2;
    } else if (t == 122) {
      type = 121;
    } else if (t == 126) {
      type = 125;
      // Borrows the rule of input 172, which adds 2 at widths 32 and 40 and otherwise leaves the
      // index alone.
      idx = input_rule_index(wa, p80, 172, i);
    }
  } else if (packed && m == 1 && t == 42) {
    // Mode 1 goes the other way, with 42 placed above 41: with wb at 40, 42[0] is found at 41[20].
    type = 41;
    idx = i + wb / 2;
  }
  if (t == 121) idx = input_rule_index(wa, p80, 81, i);
  // The index follows input 93 even where the type became 121: at width 40, outside mode 1, 122[3]
  // is found at 121[23].
  if (t == 122) idx = input_rule_index(wa, p80, 93, i);
  return atom->get_output_term_by_type(static_cast<DB_OUTPUT_PORT_TYPE>(type), idx);
}

void zep_map_ram_input_port(GNR_ATOM_NODE* atom, DB_INPUT_PORT_TYPE* src_itype, int32_t* src_index) {
  // Both pointers are checked before the atom type, so they must be valid even for atoms that are
  // left unchanged.
  ZEP_CHECK(src_itype != 0, "src_itype != 0");
  ZEP_CHECK(src_index != 0, "src_index != 0");
  if (atom->get_atom_type() != 230) return;
  int32_t type = *src_itype;
  // The index is passed by reference and updated directly; the type goes through a local because
  // the caller's variable is an enum.
  map_ram_input(CUT_RAM_UTIL::get_data_width(atom, ZEP_RAM_PORT_A),
                CUT_RAM_UTIL::ram_mode_is(atom, ZEP_RAM_PORT_A, static_cast<GNR_RAM_FLAG_ENUM>(80)), type, *src_index);
  *src_itype = static_cast<DB_INPUT_PORT_TYPE>(type);
}

void ZEP_RECURSIVE_VISITOR::adjust_ram_input_arc_delays(GNR_ATOM_NODE* atom, const GUMB_ARC_PORT& src,
                                                        const GUMB_ARC_PORT& dst, float* arc_delays) {
  if (src.direction != ZEP_DIR_INPUT || dst.direction != ZEP_DIR_BURIED) return;
  const int32_t s = src.type;
  const int32_t b = dst.type;
  const auto in = [](int32_t v) { return static_cast<DB_INPUT_PORT_TYPE>(v); };
  const auto bur = [](int32_t v) { return static_cast<DB_BURIED_PORT_TYPE>(v); };
  // The stall (100) and the clear (101) registers take the widest corners of every arc of their
  // clock.
  for (const int32_t register_index : {100, 101}) {
    // The destination has a single index, so at most one pass of this loop gets further than this
    // test.
    if (dst.index != register_index) continue;
    if (s == 33 && b == 88) {
      zep_merge_matching_arc_delays(atom, in(33), bur(88), arc_delays);
    } else if ((s == 33 || s == 34) && b == 93) {
      zep_merge_matching_arc_delays(atom, in(s), bur(93), arc_delays);
    }
  }
  // The merge handles sources 33 and 34 only, and neither is in this list, so an arc is merged or
  // shifted but never both.
  if (m_adjust_ram_input_delays &&
      one_of(s, {107, 171, 81, 89, 88, 92, 108, 172, 93, 101, 100, 104, 39, 40, 41, 42}))
    zep_shift_arc_delays(arc_delays, -5e-10f);
}

// arc_delays must already hold the arc's eight values, since they are the starting point of the
// comparison. If no arc matches, they stay as they are.
void zep_merge_matching_arc_delays(GNR_ATOM_NODE* gnr_node, DB_INPUT_PORT_TYPE input_type,
                                   DB_BURIED_PORT_TYPE buried_type, float* arc_delays) {
  GUMB_MANAGER* gumb_manager = GNR_ATOM_NODE::get_timing_manager();
  ZEP_CHECK(gumb_manager != NULL, "gumb_manager != NULL");
  ZEP_CHECK(gumb_manager->is_bcm_flow_supported(gnr_node), "gumb_manager->is_bcm_flow_supported(gnr_node)");
  std::vector<GUMB_TIMING_EDGE_ARC> arcs;
  gumb_manager->get_timing_edge_arcs(gnr_node->get_id(), arcs);
  for (const GUMB_TIMING_EDGE_ARC& arc : arcs) {
    // Only direction and type are compared, so matching arcs of every index take part, not just
    // those of the caller's register.
    if (arc.src.direction != ZEP_DIR_INPUT || arc.src.type != input_type) continue;
    if (arc.dst.direction != ZEP_DIR_BURIED || arc.dst.type != buried_type) continue;
    // Entries 0 to 3 keep the smallest value and 4 to 7 the largest, so the range can only widen.
    // With 3 held and 2 found, entry 0 becomes 2, while entry 4 stays 3.
    for (int32_t k = 0; k < 4; ++k)
      if (arc.delays[k] < arc_delays[k]) arc_delays[k] = arc.delays[k];
    for (int32_t k = 4; k < 8; ++k)
      if (arc.delays[k] > arc_delays[k]) arc_delays[k] = arc.delays[k];
  }
}
