// The timing netlist's calls that read the atom netlist and the instance-name hierarchy: the
// delay writers that copy device arc rows, atom registration, synthesized names, the term text
// of the dump and the connectivity hash.
#include <cinttypes>
#include <cstdio>
#include <vector>

#include "db_gnr_atom/gnr_atom.h"
#include "db_gnr_atom/gnr_atom_delay.h"
#include "db_gnr_atom_zumo/gnr_atom_zumo.h"
#include "db_mzo/mzo_names.h"
#include "jov_msg/jov_msg.h"
#include "kvs_rbq/rbq_dump.h"
#include "kvs_rbq/rbq_managers.h"

namespace {

void require_atom(const GNR_ATOM_NODE* atom) {
  if (!atom)
    MSG_INTERNAL_ERROR::report("atom != 0", "ZEP", __FILE__, __LINE__);
}

// Terms print as <atom id>.<o|i>.<port type>[<index>].
std::string oterm_text(const GNR_ATOM_OTERM* t) {
  // Room for the longest text: 10 digits of id, ".o.", 11 characters of signed type and "[", 10
  // digits, "]" come to 36, plus the terminator.
  char b[64];
  const GNR_ATOM_NODE* atom = t->get_my_node();
  // Atom 12, port type 3, index 0 gives "12.o.3[0]". A term without usages prints type -1, since
  // there is no usage to ask for, and one without an atom prints RBQ_NO_ID.
  std::snprintf(b, sizeof(b), "%" PRIu32 ".o.%" PRId32 "[%u]", atom ? atom->get_id() : RBQ_NO_ID,
                static_cast<int32_t>(t->get_usages().empty() ? -1 : t->get_any_usage_as()), static_cast<unsigned>(t->get_index()));
  return b;
}

std::string iterm_text(const GNR_ATOM_ITERM* t) {
  char b[64];
  const GNR_ATOM_NODE* atom = t->get_my_node();
  std::snprintf(b, sizeof(b), "%" PRIu32 ".i.%" PRId32 "[%u]", atom ? atom->get_id() : RBQ_NO_ID,
                static_cast<int32_t>(t->get_usages().empty() ? -1 : t->get_any_usage_as()), static_cast<unsigned>(t->get_index()));
  return b;
}

// The dump names terms by atom and port from the start.
struct TERM_TEXT_INSTALLER {
  // The constructor runs during static initialization, so linking this file in is enough and no
  // start-up call is needed.
  TERM_TEXT_INSTALLER() { rbq_set_term_text_functions(oterm_text, iterm_text); }
} g_term_text_installer;

}  // namespace

// Non-unate and independent arcs both become RBQ_UNK_UNATE, so the two can't be told apart
// afterwards. No value is returned after the default case, which relies on report not coming back.
int32_t RBQ_DELAY::unateness_from_atom(int32_t u) {
  switch (u) {
    case GNR_POSITIVE_UNATE: return RBQ_POS_UNATE;
    case GNR_NEGATIVE_UNATE: return RBQ_NEG_UNATE;
    case GNR_NON_UNATE: return RBQ_UNK_UNATE;
    case GNR_INDEPENDENT_UNATE: return RBQ_UNK_UNATE;
    default:
      MSG_INTERNAL_ERROR::report("Unsupported unate result", "ZEP", __FILE__, __LINE__);
  }
}

// The unateness is translated before a caller writes anything, so an unsupported value is reported
// while the delay is still untouched.
RBQ_ARC_VALUES RBQ_DELAY::arc_values_from_atom(const GNR_ATOM_ARC_ROW& row) {
  RBQ_ARC_VALUES v;
  for (int k = 0; k < 4; ++k) {
    v.max[k] = row.max[k];
    v.min[k] = row.min[k];
  }
  v.unateness = unateness_from_atom(row.unateness);
  return v;
}

// The four overloads differ in the arc kind they search, which has to match the port kinds of the
// signature: IO, IB, BO or BB. When the atom has no such arc, the delay keeps its earlier values.
void RBQ_DELAY::set_delay_with_unateness(DB_INPUT_PORT_TYPE from, DB_OUTPUT_PORT_TYPE to, GNR_ATOM_NODE* atom, int32_t index) {
  require_atom(atom);
  if (const GNR_ATOM_ARC_ROW* row = atom->find_arc(GNR_ARC_IO, from, to, index))
    set_arc_values(RBQ_CELL, arc_values_from_atom(*row));
}

void RBQ_DELAY::set_delay_with_unateness(DB_INPUT_PORT_TYPE from, DB_BURIED_PORT_TYPE to, GNR_ATOM_NODE* atom, int32_t index) {
  require_atom(atom);
  if (const GNR_ATOM_ARC_ROW* row = atom->find_arc(GNR_ARC_IB, from, to, index))
    set_arc_values(RBQ_CELL, arc_values_from_atom(*row));
}

void RBQ_DELAY::set_delay_with_unateness(DB_BURIED_PORT_TYPE from, DB_OUTPUT_PORT_TYPE to, GNR_ATOM_NODE* atom, int32_t index) {
  require_atom(atom);
  if (const GNR_ATOM_ARC_ROW* row = atom->find_arc(GNR_ARC_BO, from, to, index))
    set_arc_values(RBQ_CELL, arc_values_from_atom(*row));
}

void RBQ_DELAY::set_delay_with_unateness(DB_BURIED_PORT_TYPE from, DB_BURIED_PORT_TYPE to, GNR_ATOM_NODE* atom, int32_t index) {
  require_atom(atom);
  if (const GNR_ATOM_ARC_ROW* row = atom->find_arc(GNR_ARC_BB, from, to, index))
    set_arc_values(RBQ_CELL, arc_values_from_atom(*row));
}

// The input term's own delay as arc values ("iterm != 0").
static RBQ_ARC_VALUES iterm_values(const GNR_ATOM_ITERM* iterm) {
  if (!iterm)
    MSG_INTERNAL_ERROR::report("iterm != 0", "ZEP", __FILE__, __LINE__);
  const GNR_ATOM_IC_DELAY& ic = iterm->get_delay();
  RBQ_ARC_VALUES v;
  for (int k = 0; k < 4; ++k) {
    v.max[k] = ic.max[k];
    v.min[k] = ic.min[k];
  }
  v.unateness = RBQ_DELAY::unateness_from_atom(ic.unateness);
  return v;
}

// Goes to the RBQ_IC values, apart from the RBQ_CELL ones the port overloads write. There is no
// missing case, because the term's delay is a reference.
void RBQ_DELAY::set_delay_with_unateness(GNR_ATOM_ITERM* iterm) { set_arc_values(RBQ_IC, iterm_values(iterm)); }

// Adds to the cell delay instead of replacing it, and stores the arc's unateness in a step of its
// own. A missing arc returns before both, so neither changes.
void RBQ_DELAY::add_delay_with_unateness(DB_BURIED_PORT_TYPE from, DB_BURIED_PORT_TYPE to, GNR_ATOM_NODE* atom) {
  require_atom(atom);
  const GNR_ATOM_ARC_ROW* row = atom->find_arc(GNR_ARC_BB, from, to);
  if (!row)
    return;
  RBQ_ARC_VALUES v = arc_values_from_atom(*row);
  add_arc_values(RBQ_CELL, v);
  store_unateness(RBQ_CELL, v.unateness);
}

void RBQ_DELAY::add_delay_with_unateness(DB_INPUT_PORT_TYPE from, DB_OUTPUT_PORT_TYPE to, GNR_ATOM_NODE* atom) {
  require_atom(atom);
  const GNR_ATOM_ARC_ROW* row = atom->find_arc(GNR_ARC_IO, from, to);
  if (!row)
    return;
  RBQ_ARC_VALUES v = arc_values_from_atom(*row);
  add_arc_values(RBQ_CELL, v);
  store_unateness(RBQ_CELL, v.unateness);
}

void RBQ_DELAY::add_delay_with_unateness(GNR_ATOM_ITERM* iterm) {
  const RBQ_ARC_VALUES v = iterm_values(iterm);
  add_arc_values(RBQ_IC, v);
  store_unateness(RBQ_IC, v.unateness);
}

void RBQ_DELAY::add_ff_node_delay(DB_BURIED_PORT_TYPE bport, int32_t timing_value_id, GNR_ATOM_NODE* atom) {
  require_atom(atom);
  int32_t value = atom->get_port_timing_value(bport, timing_value_id);
  // The illegal value is a marker, not a delay, and must be caught before it is added into the
  // sums.
  if (value == GNR_ILLEGAL_KVS_DELAY)
    return;
  // One number serves all four transitions of both max and min: 120 adds 120 to each of the eight.
  // Unlike the other adders, this one makes no store_unateness call.
  RBQ_ARC_VALUES v{{value, value, value, value}, {value, value, value, value}, 0};
  add_arc_values(RBQ_CELL, v);
}

void RBQ_NETLIST::register_node_with_atom(RBQ_NODE* node, GNR_ATOM_NODE* atom) {
  require_atom(atom);
  register_in_cell(node, atom->get_id())->m_atom = atom;
}

// Only the atom's id is handed on here, whereas register_node_with_atom also records the atom
// pointer.
void RBQ_NETLIST::register_io_port_node_with_atom(RBQ_NODE* node, GNR_ATOM_NODE* atom) {
  require_atom(atom);
  register_io_port_node_with_atom_id(node, atom->get_id());
}

void RBQ_NODE::create_synthesized_name(MZO_INSTANCE_NAME* source, const char* suffix, bool /*a*/, bool /*b*/) {
  if (!source)
    MSG_INTERNAL_ERROR::report("src != 0", "ZEP", __FILE__, __LINE__);
  if (!suffix)
    MSG_INTERNAL_ERROR::report("suffix != 0", "ZEP", __FILE__, __LINE__);
  RBQ_NODE_INFO* any_info = get_node_info();
  // A node without any info and one whose info is of another kind both end up null here and meet
  // the same error below.
  STA_NODE_INFO* info = any_info ? any_info->as_sta_node_info() : nullptr;
  if (!info)
    MSG_INTERNAL_ERROR::report("node_info != 0", "ZEP", __FILE__, __LINE__);
  MZO_INSTANCE_NAME* name = source->create_synthesized_name(suffix);
  if (!name)
    MSG_INTERNAL_ERROR::report("RBQ_NODE::create_synthesized_name: no name for the suffix", "ZEP", __FILE__, __LINE__);
  info->set_iname(name);  // the info answers the name's id too
  // The name is set in two places, the node's info and the netlist. Both must get the same object,
  // or lookups through one would disagree with the other.
  get_netlist()->set_node_name_of_iname(this, name);
}

namespace {

// The connectivity of an atom: everything a visit reads that decides the shape of the atom's
// timing cell. Its type and atom bits; per input term its usages, index, flags and the (atom id,
// output term id) of its source; per output term its usages, index and registered flag; its
// product terms (each literal's term and complement, which positions are constant); and the
// product-term atoms' own words (a macrocell's control byte, an IO pin's mode word).
uint64_t connectivity_hash(const GNR_ATOM_NODE* atom) {
  uint64_t h = 1469598103934665603ull;
  // Xor then multiply makes the result depend on order, so the same words mixed in another
  // sequence generally give another hash. Overflow simply wraps, as the type is unsigned.
  auto mix = [&h](uint64_t v) {
    h ^= v;
    h *= 1099511628211ull;
  };
  mix(static_cast<uint32_t>(atom->get_atom_type()));
  mix(atom->get_bits());
  for (auto it = atom->begin_iterm(); it != atom->end_iterm(); ++it) {
    const GNR_ATOM_ITERM* t = *it;
    if (!t) {
      // An empty slot still counts, so a term moving to another position shows. Input and output
      // slots use different markers.
      mix(0xFFFFFFFFull);
      continue;
    }
    for (DB_INPUT_PORT_TYPE u : t->get_usages())
      mix(static_cast<uint32_t>(u));
    mix(t->get_index());
    mix(t->get_flags());
    const GNR_ATOM_OTERM* s = t->get_source();
    // The source's atom id fills the high half and its term id the low half: atom 5, term 2 gives
    // 0x0000000500000002. An unconnected input mixes all ones.
    mix(s ? (static_cast<uint64_t>(s->get_my_node()->get_id()) << 32) | s->get_term_id() : ~0ull);
  }
  for (auto it = atom->begin_oterm(); it != atom->end_oterm(); ++it) {
    const GNR_ATOM_OTERM* t = *it;
    if (!t) {
      mix(0xFFFFFFFEull);
      continue;
    }
    for (DB_OUTPUT_PORT_TYPE u : t->get_usages())
      mix(static_cast<uint32_t>(u));
    mix(t->get_index());
    mix(t->is_registered() ? 1 : 0);
  }
  std::vector<GNR_PTERM> pterms;
  atom->get_pterms(pterms);
  // The counts go in ahead of the contents, so that products {a, b}, {c} don't feed the same words
  // as {a}, {b, c}.
  mix(pterms.size());
  for (const GNR_PTERM& pterm : pterms) {
    mix(pterm.size());
    // The flags take the low 8 bits below the term id: term 3 with flags 1 gives 0x301. A literal
    // without a term uses 0xFFFFFFFF as its id.
    for (const GNR_PTERM_LITERAL_USAGE& literal : pterm)
      mix((static_cast<uint64_t>(literal.term ? literal.term->get_term_id() : 0xFFFFFFFFu) << 8) | literal.flags);
  }
  // Bit k stands for position k, so constants at 0 and 2 give 5. The 64-bit one keeps the shift
  // valid for positions up to 63.
  uint64_t constant = 0;
  for (int k = 0; k < GNR_ATOM_NODE::MAX_PTERMS; ++k)
    if (atom->is_pterm_vcc_or_gnd(k))
      constant |= uint64_t{1} << k;
  mix(constant);
  // The cast gives null for other atom types, so this word and the IO one below enter the hash
  // only for their own kind.
  if (const GNR_ATOM_ZUMO_MCELL* mcell = atom->cast_to_atom_type_T<GNR_ATOM_ZUMO_MCELL>())
    mix(mcell->get_pterm_control());
  if (const GNR_ATOM_ZUMO_IO* io = atom->cast_to_atom_type_T<GNR_ATOM_ZUMO_IO>())
    mix(io->get_mode());
  return h;
}

}  // namespace

// Stores the hash under the atom's id as the state that is_atom_unchanged later compares with.
// Both must use the same hash function.
void RBQ_GNR_ATOM_HASH_MANAGER::add_gnr_atom_to_hash(GNR_ATOM_NODE* atom) {
  require_atom(atom);
  add_hash(atom->get_id(), connectivity_hash(atom));
}

// Hashes the atom as it is now and leaves the stored value alone. Delay rows are not part of the
// hash, so an atom whose delays alone changed still counts as unchanged. Rewiring an input to
// another source term does alter what is hashed.
bool RBQ_GNR_ATOM_HASH_MANAGER::is_atom_unchanged(GNR_ATOM_NODE* atom) const {
  require_atom(atom);
  return is_hash_unchanged(atom->get_id(), connectivity_hash(atom));
}
