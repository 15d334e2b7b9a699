// Delay objects of the timing netlist: element, corner and selector addressing, unateness, the
// write lock with its check, and the delay observer. The rule is written in rbq_delay.h.
#include "kvs_rbq/rbq_delay.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <unordered_map>

#include "jov_mem/jov_mem.h"
#include "jov_msg/jov_msg.h"
#include "kvs_rbq/rbq_netlist.h"

namespace {

bool g_no_unateness = false;
bool g_rf_unate_basic = false;
bool g_strict_lock = false;
uint64_t g_unlocked_writes = 0;
int32_t g_open_locks = 0;
RBQ_DELAY_OBSERVER g_observer_object;
RBQ_NETLIST* g_observed = nullptr;

// The transitions (0..3 for 3..6) a selector covers, as a bit mask.
uint32_t selector_mask(int32_t edge) {
  switch (edge) {
    case RBQ_TO_RISE: return 0x1 | 0x4;
    case RBQ_TO_FALL: return 0x2 | 0x8;
    case RBQ_ALL_EDGES: return 0xF;
    case RBQ_RR: return 0x1;
    case RBQ_RF: return 0x2;
    case RBQ_FR: return 0x4;
    case RBQ_FF: return 0x8;
    default:
      MSG_INTERNAL_ERROR::report("Unsupported delay edge", "ZEP", __FILE__, __LINE__);
  }
}

void check_corner(int32_t maxmin) {
  if (maxmin != RBQ_MAX && maxmin != RBQ_MIN)
    MSG_INTERNAL_ERROR::report("Unsupported delay corner", "ZEP", __FILE__, __LINE__);
}

}  // namespace

namespace {

// The values of the second element of delays that have values for both, by delay: made with
// the first such delay and never destroyed.
struct RBQ_SPILL {
  int32_t values[2][4];
};
using RBQ_SPILLS = std::unordered_map<const RBQ_DELAY*, RBQ_SPILL>;
RBQ_SPILLS* g_spills = nullptr;
RBQ_SPILLS& spills() {
  if (!g_spills) g_spills = new RBQ_SPILLS;
  return *g_spills;
}
const int32_t g_zero_row[4] = {0, 0, 0, 0};

}  // namespace

RBQ_DELAY::RBQ_DELAY()
    : m_values{}, m_unateness{0, 0}, m_element(RBQ_NO_ELEMENT), m_written(0), m_type(0), m_lock_count(0),
      m_in_segment(0), m_spilled(0), m_primary(NO_PRIMARY) {
  // A delay that went without its destructor (its segment was reset) may have left values here.
  if (g_spills && !g_spills->empty()) g_spills->erase(this);
}

RBQ_DELAY::RBQ_DELAY(const RBQ_DELAY& other) : RBQ_DELAY() { *this = other; }

RBQ_DELAY& RBQ_DELAY::operator=(const RBQ_DELAY& other) {
  if (this == &other) return *this;
  set_values(other.get_values());
  m_type = other.m_type;
  m_lock_count = other.m_lock_count;
  return *this;
}

void RBQ_DELAY::drop_spill() {
  spills().erase(this);
  m_spilled = 0;
}

const int32_t* RBQ_DELAY::read_row(int32_t element, int32_t maxmin) const {
  if (element == m_primary) return m_values[maxmin];
  if (m_spilled) return spills().find(this)->second.values[maxmin];
  return g_zero_row;
}

int32_t* RBQ_DELAY::write_row(int32_t element, int32_t maxmin) {
  if (m_primary == NO_PRIMARY) m_primary = static_cast<uint8_t>(element);
  if (element == m_primary) return m_values[maxmin];
  if (!m_spilled) {
    spills()[this] = RBQ_SPILL{};
    m_spilled = 1;
  }
  return spills().find(this)->second.values[maxmin];
}

namespace {

// A delay made in a segment: the segment's address in front of the object (a full 8 bytes on
// every build, so that the object keeps its alignment).
constexpr size_t SEGMENT_PREFIX = 8;
static_assert(sizeof(MEM_SEGMENT*) <= SEGMENT_PREFIX, "the prefix holds a pointer");
constexpr size_t SEGMENT_DELAY_BYTES = SEGMENT_PREFIX + sizeof(RBQ_DELAY);

unsigned char* segment_block_of(RBQ_DELAY* delay) { return reinterpret_cast<unsigned char*>(delay) - SEGMENT_PREFIX; }

}  // namespace

RBQ_DELAY* RBQ_DELAY::create_delay(MEM_SEGMENT* segment, int32_t a, int32_t b, int32_t type) {
  if (a != 0 || b != 0 || type != MAXMIN_RF_UNATE)
    MSG_INTERNAL_ERROR::report("RBQ_DELAY::create_delay: unsupported delay kind", "ZEP", __FILE__, __LINE__);
  if (!segment)
    segment = MEM_MANAGER::get_default_segment();
  auto* block = static_cast<unsigned char*>(segment->allocate(SEGMENT_DELAY_BYTES, alignof(std::max_align_t)));
  std::memcpy(block, &segment, sizeof(segment));
  RBQ_DELAY* delay = ::new (block + SEGMENT_PREFIX) RBQ_DELAY();
  delay->m_type = static_cast<uint8_t>(type);
  delay->m_in_segment = 1;
  return delay;
}

RBQ_DELAY* RBQ_DELAY::create_min_max_cell_delay(MEM_SEGMENT* segment, int32_t min_ps, int32_t max_ps, int32_t type) {
  RBQ_DELAY* delay = create_delay(segment, 0, 0, type);
  delay->write(RBQ_CELL, RBQ_MAX, RBQ_ALL_EDGES, max_ps, false);
  delay->write(RBQ_CELL, RBQ_MIN, RBQ_ALL_EDGES, min_ps, false);
  return delay;
}

void RBQ_DELAY::destroy_delay(RBQ_DELAY* delay) {
  if (!delay)
    return;
  if (!delay->m_in_segment)
    MSG_INTERNAL_ERROR::report("RBQ_DELAY::destroy_delay: the delay was not made by create_delay", "ZEP", __FILE__, __LINE__);
  unsigned char* block = segment_block_of(delay);
  MEM_SEGMENT* segment;
  std::memcpy(&segment, block, sizeof(segment));
  delay->~RBQ_DELAY();
  segment->deallocate(block, SEGMENT_DELAY_BYTES);
}

void RBQ_DELAY::check_element(int32_t element) const {
  if (element != RBQ_IC && element != RBQ_CELL)
    MSG_INTERNAL_ERROR::report("Unsupported delay element", "ZEP", __FILE__, __LINE__);
}

void RBQ_DELAY::note_write(int32_t element, bool needs_lock) {
  check_element(element);
  if (needs_lock && m_lock_count == 0) {
    ++g_unlocked_writes;
    if (g_strict_lock)
      MSG_INTERNAL_ERROR::report("RBQ_DELAY_LOCK not held", "ZEP", __FILE__, __LINE__);
  }
  if (m_element == RBQ_NO_ELEMENT)
    m_element = static_cast<int8_t>(element);
  m_written = static_cast<uint8_t>(m_written | (1u << element));
}

void RBQ_DELAY::write(int32_t element, int32_t maxmin, int32_t edge, int32_t value, bool add) {
  check_element(element);
  check_corner(maxmin);
  uint32_t mask = selector_mask(edge);
  if (m_element == RBQ_NO_ELEMENT)
    m_element = static_cast<int8_t>(element);
  m_written = static_cast<uint8_t>(m_written | (1u << element));
  int32_t* row = write_row(element, maxmin);
  for (int k = 0; k < 4; ++k) {
    if (!(mask & (1u << k)))
      continue;
    // Wrapping arithmetic on purpose: an add to an illegal value stays visibly wrong instead of
    // being undefined behaviour.
    row[k] = add ? static_cast<int32_t>(static_cast<uint32_t>(row[k]) + static_cast<uint32_t>(value)) : value;
  }
}

void RBQ_DELAY::set_delay_checked(int32_t element, int32_t value, int32_t maxmin, int32_t edge) {
  note_write(element, true);
  write(element, maxmin, edge, value, false);
}

void RBQ_DELAY::set_delay(int32_t element, int32_t max_rise, int32_t min_rise, int32_t max_fall, int32_t min_fall) {
  note_write(element, true);
  write(element, RBQ_MAX, RBQ_TO_RISE, max_rise, false);
  write(element, RBQ_MIN, RBQ_TO_RISE, min_rise, false);
  write(element, RBQ_MAX, RBQ_TO_FALL, max_fall, false);
  write(element, RBQ_MIN, RBQ_TO_FALL, min_fall, false);
}

void RBQ_DELAY::add_delay(int32_t element, int32_t value, int32_t maxmin, int32_t edge) {
  note_write(element, true);
  write(element, maxmin, edge, value, true);
}

void RBQ_DELAY::add_delay(int32_t element, int32_t value) {
  note_write(element, true);
  write(element, RBQ_MAX, RBQ_ALL_EDGES, value, true);
  write(element, RBQ_MIN, RBQ_ALL_EDGES, value, true);
}

void RBQ_DELAY::set_unateness(int32_t element, int32_t unateness) {
  note_write(element, true);
  if (unateness < RBQ_UNK_UNATE || unateness > RBQ_NEG_UNATE)
    MSG_INTERNAL_ERROR::report("Unsupported unateness", "ZEP", __FILE__, __LINE__);
  m_unateness[element] = static_cast<int8_t>(unateness);
}

void RBQ_DELAY::clear_delay(int32_t element) {
  note_write(element, true);
  for (int32_t corner : {RBQ_MAX, RBQ_MIN})
    std::memset(write_row(element, corner), 0, 4 * sizeof(int32_t));
  m_unateness[element] = 0;
}

int32_t RBQ_DELAY::get_delay(int32_t element, int32_t maxmin, int32_t edge) const {
  check_element(element);
  check_corner(maxmin);
  uint32_t mask = selector_mask(edge);
  const int32_t* row = read_row(element, maxmin);
  bool have = false;
  int32_t best = 0;
  for (int k = 0; k < 4; ++k) {
    if (!(mask & (1u << k)))
      continue;
    if (!have || (maxmin == RBQ_MAX ? row[k] > best : row[k] < best))
      best = row[k];
    have = true;
  }
  return best;
}

int32_t RBQ_DELAY::get_value_for_element(int32_t element) const {
  if (element > RBQ_TOTAL || element < 0)
    MSG_INTERNAL_ERROR::report("Unsupported delay element", "ZEP", __FILE__, __LINE__);
  // The total answers for the delay's own element.
  if (element == RBQ_TOTAL)
    element = m_element;
  if (element != RBQ_NO_ELEMENT && element == m_element)
    return m_unateness[element];
  if (element == RBQ_NO_ELEMENT || element < RBQ_TOTAL)
    return RBQ_POS_UNATE;
  MSG_INTERNAL_ERROR::report("Unsupported delay element", "ZEP", __FILE__, __LINE__);
}

int32_t RBQ_DELAY::get_stored_unateness(int32_t element) const {
  check_element(element);
  return m_unateness[element];
}

void RBQ_DELAY::set_arc_values(int32_t element, const RBQ_ARC_VALUES& row) {
  note_write(element, false);
  int32_t* max_row = write_row(element, RBQ_MAX);
  int32_t* min_row = write_row(element, RBQ_MIN);
  for (int k = 0; k < 4; ++k) {
    max_row[k] = row.max[k];
    min_row[k] = row.min[k];
  }
  if (row.unateness < RBQ_UNK_UNATE || row.unateness > RBQ_NEG_UNATE)
    MSG_INTERNAL_ERROR::report("Unsupported unateness", "ZEP", __FILE__, __LINE__);
  m_unateness[element] = static_cast<int8_t>(row.unateness);
}

void RBQ_DELAY::add_arc_values(int32_t element, const RBQ_ARC_VALUES& row) {
  note_write(element, false);
  for (int k = 0; k < 4; ++k) {
    write(element, RBQ_MAX, RBQ_RR + k, row.max[k], true);
    write(element, RBQ_MIN, RBQ_RR + k, row.min[k], true);
  }
}

RBQ_DELAY::VALUES RBQ_DELAY::get_values() const {
  VALUES v;
  for (int32_t element : {RBQ_IC, RBQ_CELL})
    for (int32_t corner : {RBQ_MAX, RBQ_MIN})
      std::memcpy(v.values[element][corner], read_row(element, corner), 4 * sizeof(int32_t));
  v.unateness[0] = m_unateness[0];
  v.unateness[1] = m_unateness[1];
  v.element = m_element;
  v.written = m_written;
  return v;
}

void RBQ_DELAY::set_values(const VALUES& v) {
  if (m_spilled) drop_spill();
  std::memset(m_values, 0, sizeof(m_values));
  m_primary = NO_PRIMARY;
  // The delay's own element first, so that its values take the own array; an element without
  // values takes no room.
  const int32_t first = v.element == RBQ_CELL ? RBQ_CELL : RBQ_IC;
  for (int32_t element : {first, 1 - first}) {
    bool has_values = (v.written & (1u << element)) != 0;
    for (int32_t corner : {RBQ_MAX, RBQ_MIN})
      for (int k = 0; k < 4; ++k)
        has_values = has_values || v.values[element][corner][k] != 0;
    if (!has_values)
      continue;
    for (int32_t corner : {RBQ_MAX, RBQ_MIN})
      std::memcpy(write_row(element, corner), v.values[element][corner], 4 * sizeof(int32_t));
  }
  m_unateness[0] = v.unateness[0];
  m_unateness[1] = v.unateness[1];
  m_element = v.element;
  m_written = v.written;
}

bool RBQ_DELAY::family_doesnt_support_unateness() { return g_no_unateness; }
void RBQ_DELAY::set_family_doesnt_support_unateness(bool on) { g_no_unateness = on; }
bool RBQ_DELAY::is_rf_unate_delay_used_as_basic_delay() { return g_rf_unate_basic; }
void RBQ_DELAY::set_rf_unate_delay_used_as_basic_delay(bool on) { g_rf_unate_basic = on; }

RBQ_DELAY_LOCK::RBQ_DELAY_LOCK(RBQ_DELAY* delay) : m_delay(delay) {
  if (!delay)
    MSG_INTERNAL_ERROR::report("delay != 0", "ZEP", __FILE__, __LINE__);
  if (delay->m_lock_count == UINT8_MAX)
    MSG_INTERNAL_ERROR::report("RBQ_DELAY_LOCK nested too deeply", "ZEP", __FILE__, __LINE__);
  ++delay->m_lock_count;
  ++g_open_locks;
}

RBQ_DELAY_LOCK::~RBQ_DELAY_LOCK() { unlock(); }

void RBQ_DELAY_LOCK::unlock() {
  if (!m_delay)
    return;
  --m_delay->m_lock_count;
  --g_open_locks;
  m_delay = nullptr;
}

uint64_t RBQ_DELAY_LOCK::unlocked_write_count() { return g_unlocked_writes; }
void RBQ_DELAY_LOCK::reset_unlocked_write_count() { g_unlocked_writes = 0; }
void RBQ_DELAY_LOCK::set_strict(bool on) { g_strict_lock = on; }
int32_t RBQ_DELAY_LOCK::open_lock_count() { return g_open_locks; }

RBQ_DELAY_OBSERVER* RBQ_DELAY_OBSERVER::get_delay_observer() {
  if (!g_observed)
    return nullptr;
  g_observer_object.m_netlist = g_observed;
  return &g_observer_object;
}

bool RBQ_DELAY_OBSERVER::dump_delays_to_file(const char* path) const {
  if (!path || !m_netlist)
    return false;
  FILE* f = std::fopen(path, "w");
  if (!f)
    return false;
  std::string text = rbq_dump_delays(*m_netlist);
  std::fwrite(text.data(), 1, text.size(), f);
  std::fclose(f);
  return true;
}

void RBQ_DELAY_OBSERVER::observe(RBQ_NETLIST* netlist) { g_observed = netlist; }
void RBQ_DELAY_OBSERVER::forget(RBQ_NETLIST* netlist) {
  if (g_observed == netlist)
    g_observed = nullptr;
}
