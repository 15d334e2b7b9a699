// Delay objects of the timing netlist: element, corner and selector addressing, unateness, the
// write lock with its check, and the delay observer. The rule is written in rbq_delay.h.
#include "kvs_rbq/rbq_delay.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <unordered_map>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "jov_mem/jov_mem.h"
#include "jov_mem/jov_mem_pool.h"
#include "jov_msg/jov_msg.h"
#include "kvs_rbq/rbq_netlist.h"

namespace {

bool g_no_unateness = false;
bool g_rf_unate_basic = false;
bool g_strict_lock = false;
uint64_t g_unlocked_writes = 0;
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

// Wrapping arithmetic on purpose: an add to an illegal value stays visibly wrong instead of
// being undefined behaviour.
int32_t wrapping_add(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

void check_corner(int32_t maxmin) {
  if (maxmin != RBQ_MAX && maxmin != RBQ_MIN)
    MSG_INTERNAL_ERROR::report("Unsupported delay corner", "ZEP", __FILE__, __LINE__);
}

}  // namespace

namespace {

// The other element's values of delays that got values for both elements, by delay: made with
// the first such delay and never destroyed. A delay pays for the second element only.
struct RBQ_OTHER {
  int32_t values[2][4];  // [corner][transition]
};
using RBQ_OTHER_TABLE = std::unordered_map<const RBQ_DELAY*, RBQ_OTHER>;
RBQ_OTHER_TABLE* g_other = nullptr;
RBQ_OTHER_TABLE& other_table() {
  if (!g_other) g_other = new RBQ_OTHER_TABLE;
  return *g_other;
}

}  // namespace

uint32_t rbq_delay_values_apart = 0;

namespace {
void count_values_apart() { rbq_delay_values_apart = static_cast<uint32_t>(other_table().size()); }

// The full-width values of wide delays, by index: chunks of records that never move, a record
// given back goes on a free list threaded through the records, and the chunks go with the last
// record. A delay owns its record; a delay that went without its destructor (its segment was
// reset) leaves its record taken until the pool empties.
struct RBQ_WIDE_RECORD {
  int32_t values[2][4];  // [corner][transition]
};
class RBQ_WIDE_POOL {
 public:
  RBQ_WIDE_RECORD& at(uint32_t index) { return m_chunks[index >> CHUNK_SHIFT][index & (CHUNK_RECORDS - 1)]; }
  uint32_t take() {
    ++m_live;
    if (m_free != NONE) {
      const uint32_t index = m_free;
      m_free = static_cast<uint32_t>(at(index).values[0][0]);
      return index;
    }
    if ((m_size & (CHUNK_RECORDS - 1)) == 0) {
      mem_reserve_one_more(m_chunks);
      m_chunks.push_back(new RBQ_WIDE_RECORD[CHUNK_RECORDS]);
    }
    return m_size++;
  }
  void give_back(uint32_t index) {
    at(index).values[0][0] = static_cast<int32_t>(m_free);
    m_free = index;
    if (--m_live == 0) release_chunks();
  }

 private:
  static constexpr uint32_t CHUNK_SHIFT = 10;
  static constexpr uint32_t CHUNK_RECORDS = 1u << CHUNK_SHIFT;
  static constexpr uint32_t NONE = ~0u;
  void release_chunks() {
    for (RBQ_WIDE_RECORD* chunk : m_chunks) delete[] chunk;
    m_chunks.clear();
    m_chunks.shrink_to_fit();
    m_size = 0;
    m_free = NONE;
  }
  std::vector<RBQ_WIDE_RECORD*> m_chunks;
  uint32_t m_size = 0;
  uint32_t m_live = 0;
  uint32_t m_free = NONE;
};
RBQ_WIDE_POOL& wide_pool() {
  static RBQ_WIDE_POOL* const s_pool = new RBQ_WIDE_POOL;
  return *s_pool;
}
}  // namespace

void RBQ_DELAY::forget_values_apart(const RBQ_DELAY* delay) {
  if (other_table().erase(delay) != 0) count_values_apart();
}

RBQ_DELAY::RBQ_DELAY(const RBQ_DELAY& other) : RBQ_DELAY() { *this = other; }

RBQ_DELAY& RBQ_DELAY::operator=(const RBQ_DELAY& other) {
  if (this == &other) return *this;
  set_values(other.get_values());
  m_lock_count = other.m_lock_count;
  return *this;
}

void RBQ_DELAY::drop_values_apart() {
  if (m_marks & OTHER_APART) {
    other_table().erase(this);
    count_values_apart();
    m_marks = static_cast<uint8_t>(m_marks & ~OTHER_APART);
  }
  if (is_wide()) {
    wide_pool().give_back(m_values.wide);
    m_values = PLACE_VALUES{};
    m_form = static_cast<uint8_t>(place());
  }
}

int32_t* RBQ_DELAY::other_row(int32_t maxmin) {
  RBQ_OTHER& other = other_table()[this];
  if (!(m_marks & OTHER_APART)) {
    other = RBQ_OTHER{};
    m_marks = static_cast<uint8_t>(m_marks | OTHER_APART);
    count_values_apart();
  }
  return other.values[maxmin];
}

namespace {

// The eight values in 16 bits as they are (window 0); false when one is outside -32767..32767.
// Every device row of most designs takes this way, once per write: with SSE2, one saturating
// pack and its check against the values.
inline bool pack_plain(const int32_t max[4], const int32_t min[4], int16_t (&out)[2][4]) {
#if defined(__SSE2__)
  const __m128i maxv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(max));
  const __m128i minv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(min));
  const __m128i packed = _mm_packs_epi32(maxv, minv);
  const __m128i back_max = _mm_srai_epi32(_mm_unpacklo_epi16(packed, packed), 16);
  const __m128i back_min = _mm_srai_epi32(_mm_unpackhi_epi16(packed, packed), 16);
  const __m128i same = _mm_and_si128(_mm_cmpeq_epi32(back_max, maxv), _mm_cmpeq_epi32(back_min, minv));
  const __m128i marker = _mm_cmpeq_epi16(packed, _mm_set1_epi16(INT16_MIN));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(&out[0][0]), packed);
  return _mm_movemask_epi8(_mm_andnot_si128(marker, same)) == 0xFFFF;
#else
  uint32_t outside = 0;
  for (int k = 0; k < 4; ++k) {
    outside |= static_cast<uint32_t>(static_cast<uint32_t>(max[k]) + 32767u > 65534u) |
               static_cast<uint32_t>(static_cast<uint32_t>(min[k]) + 32767u > 65534u);
    out[RBQ_MAX][k] = static_cast<int16_t>(max[k]);
    out[RBQ_MIN][k] = static_cast<int16_t>(min[k]);
  }
  return outside == 0;
#endif
}

}  // namespace

namespace {

// The eight values as 16-bit offsets from a window of 65,536 ps (`illegal` standing for the
// illegal value); false when they share no window within lowest..highest. Windows do not
// overlap: the first legal value decides the window.
inline bool encode_in_window(const int32_t max[4], const int32_t min[4], int16_t (&out)[2][4], int32_t& window,
                             int32_t lowest, int32_t highest, int16_t illegal) {
  // The common case first: a window from the first value, the eight moved by it and packed.
  if (max[0] != RBQ_ILLEGAL_DELAY) {
    window = static_cast<int32_t>((static_cast<int64_t>(max[0]) + 32768) >> 16);
    if (window >= lowest && window <= highest) {
      const uint32_t base = static_cast<uint32_t>(window) << 16;
      int32_t moved[2][4];
      for (int k = 0; k < 4; ++k) {
        moved[RBQ_MAX][k] = static_cast<int32_t>(static_cast<uint32_t>(max[k]) - base);
        moved[RBQ_MIN][k] = static_cast<int32_t>(static_cast<uint32_t>(min[k]) - base);
      }
      // An illegal value moved by any window stays outside 16 bits.
      if (pack_plain(moved[RBQ_MAX], moved[RBQ_MIN], out))
        return true;
    }
  }
  const int32_t* rows[2] = {max, min};
  window = 0;
  bool found = false;
  for (int corner = 0; corner < 2 && !found; ++corner)
    for (int k = 0; k < 4 && !found; ++k)
      if (rows[corner][k] != RBQ_ILLEGAL_DELAY) {
        window = static_cast<int32_t>((static_cast<int64_t>(rows[corner][k]) + 32768) >> 16);
        found = true;
      }
  if (window < lowest || window > highest)
    return false;
  for (int corner = 0; corner < 2; ++corner)
    for (int k = 0; k < 4; ++k) {
      const int32_t value = rows[corner][k];
      if (value == RBQ_ILLEGAL_DELAY) {
        out[corner][k] = illegal;
        continue;
      }
      const int64_t offset = static_cast<int64_t>(value) - static_cast<int64_t>(window) * 65536;
      if (offset < -32767 || offset > 32767)
        return false;
      out[corner][k] = static_cast<int16_t>(offset);
    }
  return true;
}

}  // namespace

inline bool RBQ_DELAY::encode_narrow(const int32_t max[4], const int32_t min[4], PLACE_VALUES& out, int32_t& window) {
  // The common case first: every value in window 0 as it is. Inline: every device row of the
  // build is written through here.
  window = 0;
  return pack_plain(max, min, out.narrow) ||
         encode_in_window(max, min, out.narrow, window, WINDOW_MIN, WINDOW_MAX, NARROW_ILLEGAL);
}

void RBQ_DELAY::load_row(int32_t element, int32_t maxmin, int32_t out[4]) const {
  if (static_cast<uint32_t>(element) != place()) {
    if (m_marks & OTHER_APART)
      std::memcpy(out, other_table().find(this)->second.values[maxmin], 4 * sizeof(int32_t));
    else
      std::memset(out, 0, 4 * sizeof(int32_t));
    return;
  }
  if (is_wide()) {
    std::memcpy(out, wide_pool().at(m_values.wide).values[maxmin], 4 * sizeof(int32_t));
    return;
  }
  const int32_t w = window();
  for (int k = 0; k < 4; ++k)
    out[k] = decode_narrow(m_values.narrow[maxmin][k], w);
}

void RBQ_DELAY::store_own(const int32_t max[4], const int32_t min[4]) {
  PLACE_VALUES narrow;
  int32_t w = 0;
  if (encode_narrow(max, min, narrow, w)) {
    // A wide delay whose values share a window again (its other corner was written after the
    // first) gives its record back.
    if (is_wide())
      wide_pool().give_back(m_values.wide);
    m_values = narrow;
    m_form = static_cast<uint8_t>(place() | (static_cast<uint32_t>(w) << WINDOW_SHIFT));
    return;
  }
  if (!is_wide()) {
    m_values.wide = wide_pool().take();
    m_form = static_cast<uint8_t>(place() | WIDE);
  }
  RBQ_WIDE_RECORD& record = wide_pool().at(m_values.wide);
  std::memcpy(record.values[RBQ_MAX], max, sizeof(record.values[RBQ_MAX]));
  std::memcpy(record.values[RBQ_MIN], min, sizeof(record.values[RBQ_MIN]));
}

bool RBQ_DELAY::write_narrow(int32_t maxmin, uint32_t mask, int32_t value, bool add) {
  const int32_t w = window();
  int16_t* row = m_values.narrow[maxmin];
  int16_t codes[4];
  for (int k = 0; k < 4; ++k) {
    if (!(mask & (1u << k)))
      continue;
    const int32_t v = add ? wrapping_add(decode_narrow(row[k], w), value) : value;
    if (v == RBQ_ILLEGAL_DELAY) {
      codes[k] = NARROW_ILLEGAL;
      continue;
    }
    const int64_t offset = static_cast<int64_t>(v) - static_cast<int64_t>(w) * 65536;
    if (offset < -32767 || offset > 32767)
      return false;
    codes[k] = static_cast<int16_t>(offset);
  }
  for (int k = 0; k < 4; ++k)
    if (mask & (1u << k)) row[k] = codes[k];
  return true;
}

bool RBQ_DELAY::store_in_place(int32_t element, const int32_t max[4], const int32_t min[4]) {
  if (place() != static_cast<uint32_t>(element) && place() != PLACE_NONE)
    return false;
  set_place(static_cast<uint32_t>(element));
  store_own(max, min);
  return true;
}

void RBQ_DELAY::store_row(int32_t element, int32_t maxmin, const int32_t in[4]) {
  if (place() == PLACE_NONE)
    set_place(static_cast<uint32_t>(element));
  if (static_cast<uint32_t>(element) != place()) {
    std::memcpy(other_row(maxmin), in, 4 * sizeof(int32_t));
    return;
  }
  int32_t rows[2][4];
  load_row(element, 1 - maxmin, rows[1 - maxmin]);
  std::memcpy(rows[maxmin], in, sizeof(rows[maxmin]));
  store_own(rows[RBQ_MAX], rows[RBQ_MIN]);
}

namespace {

// A delay made in a segment: the segment's address in front of the object (read and written by
// copy, so that blocks of 4-byte alignment pack: 28 bytes on 64-bit builds, 24 on 32-bit ones).
constexpr size_t SEGMENT_PREFIX = sizeof(MEM_SEGMENT*);
constexpr size_t SEGMENT_DELAY_ALIGNMENT = 4;
static_assert(alignof(RBQ_DELAY) <= SEGMENT_DELAY_ALIGNMENT && SEGMENT_PREFIX % SEGMENT_DELAY_ALIGNMENT == 0,
              "the delay after its prefix keeps its alignment");
constexpr size_t SEGMENT_DELAY_BYTES = SEGMENT_PREFIX + sizeof(RBQ_DELAY);

unsigned char* segment_block_of(RBQ_DELAY* delay) { return reinterpret_cast<unsigned char*>(delay) - SEGMENT_PREFIX; }

}  // namespace

RBQ_DELAY* RBQ_DELAY::create_delay(MEM_SEGMENT* segment, int32_t a, int32_t b, int32_t type) {
  if (a != 0 || b != 0 || type != MAXMIN_RF_UNATE)
    MSG_INTERNAL_ERROR::report("RBQ_DELAY::create_delay: unsupported delay kind", "ZEP", __FILE__, __LINE__);
  if (!segment)
    segment = MEM_MANAGER::get_default_segment();
  auto* block = static_cast<unsigned char*>(segment->allocate(SEGMENT_DELAY_BYTES, SEGMENT_DELAY_ALIGNMENT));
  std::memcpy(block, &segment, sizeof(segment));
  RBQ_DELAY* delay = ::new (block + SEGMENT_PREFIX) RBQ_DELAY();
  delay->m_marks = static_cast<uint8_t>(delay->m_marks | IN_SEGMENT);
  return delay;
}

RBQ_DELAY* RBQ_DELAY::create_min_max_cell_delay(MEM_SEGMENT* segment, int32_t min_ps, int32_t max_ps, int32_t type) {
  RBQ_DELAY* delay = create_delay(segment, 0, 0, type);
  // Both corners at once, so that the pair takes one window.
  const int32_t max[4] = {max_ps, max_ps, max_ps, max_ps};
  const int32_t min[4] = {min_ps, min_ps, min_ps, min_ps};
  delay->note_write(RBQ_CELL, false);
  delay->store_in_place(RBQ_CELL, max, min);
  return delay;
}

void RBQ_DELAY::destroy_delay(RBQ_DELAY* delay) {
  if (!delay)
    return;
  if (!(delay->m_marks & IN_SEGMENT))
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
  m_marks = static_cast<uint8_t>(m_marks | (1u << element));
}

void RBQ_DELAY::write(int32_t element, int32_t maxmin, int32_t edge, int32_t value, bool add) {
  check_element(element);
  check_corner(maxmin);
  uint32_t mask = selector_mask(edge);
  if (m_element == RBQ_NO_ELEMENT)
    m_element = static_cast<int8_t>(element);
  m_marks = static_cast<uint8_t>(m_marks | (1u << element));
  if (place() == PLACE_NONE)
    set_place(static_cast<uint32_t>(element));
  // A value that fits the window of a narrow element in place goes there alone.
  if (place() == static_cast<uint32_t>(element) && !is_wide() && write_narrow(maxmin, mask, value, add))
    return;
  int32_t row[4];
  load_row(element, maxmin, row);
  for (int k = 0; k < 4; ++k) {
    if (!(mask & (1u << k)))
      continue;
    row[k] = add ? wrapping_add(row[k], value) : value;
  }
  store_row(element, maxmin, row);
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
  store_unateness(element, unateness);
}

void RBQ_DELAY::clear_delay(int32_t element) {
  note_write(element, true);
  const int32_t zero[4] = {0, 0, 0, 0};
  for (int32_t corner : {RBQ_MAX, RBQ_MIN})
    store_row(element, corner, zero);
  store_unateness(element, 0);
}

int32_t RBQ_DELAY::get_delay(int32_t element, int32_t maxmin, int32_t edge) const {
  check_element(element);
  check_corner(maxmin);
  uint32_t mask = selector_mask(edge);
  int32_t row[4];
  load_row(element, maxmin, row);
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
  const int32_t own = get_delay_element();
  if (element == RBQ_TOTAL)
    element = own;
  if (element != RBQ_NO_ELEMENT && element == own)
    return stored_unateness(element);
  if (element == RBQ_NO_ELEMENT || element < RBQ_TOTAL)
    return RBQ_POS_UNATE;
  MSG_INTERNAL_ERROR::report("Unsupported delay element", "ZEP", __FILE__, __LINE__);
}

int32_t RBQ_DELAY::get_stored_unateness(int32_t element) const {
  check_element(element);
  return stored_unateness(element);
}

void RBQ_DELAY::set_arc_values(int32_t element, const RBQ_ARC_VALUES& row) {
  // One pass over the row: the element's check and first-write marks (no lock needed), the
  // unateness with the written mark in one store, then the values.
  if (static_cast<uint32_t>(element) > RBQ_CELL)
    check_element(element);
  if (m_element == RBQ_NO_ELEMENT)
    m_element = static_cast<int8_t>(element);
  if (static_cast<uint32_t>(row.unateness) > RBQ_NEG_UNATE) {
    m_marks = static_cast<uint8_t>(m_marks | (1u << element));
    MSG_INTERNAL_ERROR::report("Unsupported unateness", "ZEP", __FILE__, __LINE__);
  }
  const uint32_t shift = UNATENESS_SHIFT + 2 * static_cast<uint32_t>(element);
  m_marks = static_cast<uint8_t>((m_marks & ~(3u << shift)) | (1u << element) |
                                 (static_cast<uint32_t>(row.unateness) << shift));
  // The common row: into a narrow place of the element, every value as it is or in one window.
  const uint32_t p = place();
  if ((p == static_cast<uint32_t>(element) || p == PLACE_NONE) && !is_wide()) {
    PLACE_VALUES narrow;
    int32_t w = 0;
    if (encode_narrow(row.max, row.min, narrow, w)) {
      m_values = narrow;
      m_form = static_cast<uint8_t>(static_cast<uint32_t>(element) | (static_cast<uint32_t>(w) << WINDOW_SHIFT));
      return;
    }
  }
  store_element(element, row.max, row.min);
}

void RBQ_DELAY::store_element(int32_t element, const int32_t max[4], const int32_t min[4]) {
  if (!store_in_place(element, max, min)) {
    store_row(element, RBQ_MAX, max);
    store_row(element, RBQ_MIN, min);
  }
}

void RBQ_DELAY::add_arc_values(int32_t element, const RBQ_ARC_VALUES& row) {
  note_write(element, false);
  int32_t sums[2][4];
  load_row(element, RBQ_MAX, sums[RBQ_MAX]);
  load_row(element, RBQ_MIN, sums[RBQ_MIN]);
  for (int k = 0; k < 4; ++k) {
    sums[RBQ_MAX][k] = wrapping_add(sums[RBQ_MAX][k], row.max[k]);
    sums[RBQ_MIN][k] = wrapping_add(sums[RBQ_MIN][k], row.min[k]);
  }
  store_element(element, sums[RBQ_MAX], sums[RBQ_MIN]);
}

RBQ_DELAY::VALUES RBQ_DELAY::get_values() const {
  VALUES v;
  for (int32_t element : {RBQ_IC, RBQ_CELL})
    for (int32_t corner : {RBQ_MAX, RBQ_MIN})
      load_row(element, corner, v.values[element][corner]);
  v.unateness[0] = static_cast<int8_t>(stored_unateness(RBQ_IC));
  v.unateness[1] = static_cast<int8_t>(stored_unateness(RBQ_CELL));
  v.element = m_element;
  v.written = static_cast<uint8_t>(m_marks & WRITTEN_MASK);
  return v;
}

void RBQ_DELAY::set_values(const VALUES& v) {
  drop_values_apart();
  m_values = PLACE_VALUES{};
  m_form = PLACE_NONE;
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
    // Both corners of the element in place at once: they take one window.
    store_element(element, v.values[element][RBQ_MAX], v.values[element][RBQ_MIN]);
  }
  store_unateness(RBQ_IC, v.unateness[0]);
  store_unateness(RBQ_CELL, v.unateness[1]);
  m_element = v.element;
  m_marks = static_cast<uint8_t>((m_marks & ~WRITTEN_MASK) | (v.written & WRITTEN_MASK));
}

bool RBQ_DELAY::family_doesnt_support_unateness() { return g_no_unateness; }
void RBQ_DELAY::set_family_doesnt_support_unateness(bool on) { g_no_unateness = on; }
bool RBQ_DELAY::is_rf_unate_delay_used_as_basic_delay() { return g_rf_unate_basic; }
void RBQ_DELAY::set_rf_unate_delay_used_as_basic_delay(bool on) { g_rf_unate_basic = on; }

int32_t rbq_delay_open_locks = 0;

void RBQ_DELAY_LOCK::refuse(const RBQ_DELAY* delay) {
  if (!delay)
    MSG_INTERNAL_ERROR::report("delay != 0", "ZEP", __FILE__, __LINE__);
  MSG_INTERNAL_ERROR::report("RBQ_DELAY_LOCK nested too deeply", "ZEP", __FILE__, __LINE__);
}

uint64_t RBQ_DELAY_LOCK::unlocked_write_count() { return g_unlocked_writes; }
void RBQ_DELAY_LOCK::reset_unlocked_write_count() { g_unlocked_writes = 0; }
void RBQ_DELAY_LOCK::set_strict(bool on) { g_strict_lock = on; }
int32_t RBQ_DELAY_LOCK::open_lock_count() { return rbq_delay_open_locks; }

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
