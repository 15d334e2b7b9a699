// Instance-name hierarchy of the host (MZO_INSTANCE_NAME, ids through MZO_NAME_MGR) and the user
// options the core reads (the chip's boolean options, multi-valued boolean options per
// destination name with their source names and assignments).
//
// Names: a path "top|sub|leaf" is a chain of names; each name has a unit name ("leaf"), a parent
// (null at the top), children found by unit name, a 32-bit flag word and an id > 0 in creation
// order. The hierarchy path joins the unit names with "|"; this host has no entity qualifiers,
// so the short hierarchy path is the same text. A synthesized name for name N and text T is the
// sibling of N whose unit name is N's unit name, then "~" unless it already ends with one, then
// T: exactly the text the core's child-name search builds, so searches find synthesized names.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "jov_big/big_time.h"
#include "jov_mem/jov_mem_pool.h"

class MZO_NAME_MGR;
class MZO_INSTANCE_NAME;

// Instance-name flags the core asks for.
enum MZO_INSTANCE_NAME_FLAG : uint32_t {
  MZO_IN_VIRTUAL_PIN = 0x4,
  MZO_OUT_VIRTUAL_PIN = 0x8
};

class MZO_INSTANCE_NAME {
 public:
  MZO_INSTANCE_NAME* get_parent() const;
  const char* get_unit_name_str() const;
  // Whether the unit name ends with the separator "~" (0 when it does not; a name in pieces ends
  // with a text that holds none).
  int has_separator() const;
  const char* get_hierarchy_path() const;
  const char* get_short_hpath() const { return get_hierarchy_path(); }

  // The child with this unit name, or null.
  MZO_INSTANCE_NAME* find_in_children(const char* unit) const;
  // The children in creation order.
  const std::vector<MZO_INSTANCE_NAME*>& get_children() const;
  // The child with this unit name, made when there is none.
  MZO_INSTANCE_NAME* get_or_create_child(const char* unit);
  // The synthesized name for text (see the rule above), made when there is none. A top-level
  // name's synthesized names are top-level names.
  MZO_INSTANCE_NAME* create_synthesized_name(const char* text);
  // The same as asked of the name library with a source name and two options (which this host
  // does not distinguish); null for a null source.
  static MZO_INSTANCE_NAME* create_synthesized_name(MZO_INSTANCE_NAME* source, const char* text, bool a, bool b);

  // A name text: a short text the design gives a name (a RAM block's logical name carries one).
  // has_name_text answers whether there is one; get_name_text answers it ("" when there is none).
  bool has_name_text() const;
  const char* get_name_text() const;

  // Few names carry flags: they are kept beside the records, by id (see MZO_NAME_MGR::m_flags).
  bool check_flag(uint32_t flag) const { return (get_flags() & flag) != 0; }
  void set_flag(uint32_t flag) { flag_word() |= flag; }
  void clear_flag(uint32_t flag) { flag_word() &= ~flag; }
  uint32_t get_flags() const;
  uint32_t& flag_word();

  int32_t get_id() const;
  MZO_NAME_MGR* get_name_mgr() const;

 private:
  friend class MZO_NAME_MGR;
  MZO_INSTANCE_NAME() = default;
  // A record is four 32-bit words and holds neither its id nor its manager: both are read from
  // the head of the 64 KB-aligned chunk it lies in (see MZO_NAME_MGR::CHUNK_HEAD). Its unit's
  // length is read from its texts (each ends with a NUL), its flags from the manager.
  const void* chunk_start() const;
  // A name made by synthesized_child keeps no text of its own until its path or unit is asked
  // for: it is its source's unit, "~" and a text kept once for all names (m_text), and its
  // m_unit_offset holds IN_PIECES and the source's id (a source is never in pieces). Paths are
  // shorter than IN_PIECES.
  static constexpr uint32_t IN_PIECES = 0x80000000u;
  bool in_pieces() const { return (m_unit_offset & IN_PIECES) != 0; }
  int32_t source_id() const { return static_cast<int32_t>(m_unit_offset & ~IN_PIECES); }
  // The text in the manager's arena: the path, whose tail is the unit (or the text, above).
  uint32_t m_text = 0;
  uint32_t m_unit_offset = 0;
  int32_t m_parent_id = 0;  // 0: a top-level name
  // For a name without "~" in its unit: its newest synthesized name made by synthesized_child
  // (0: none). For such a synthesized name: the complement (~id) of the next older one of the
  // same source (~0: none), so that a negative value marks a name made so.
  int32_t m_synthesized = 0;
};

class MZO_ASSIGNMENT {
 public:
  void set_flag(uint32_t flag, const void* /*context*/) { m_flags |= flag; }
  bool check_flag(uint32_t flag) const { return (m_flags & flag) != 0; }
  uint32_t get_flags() const { return m_flags; }

 private:
  uint32_t m_flags = 0;
};

class MZO_OPTION {
 public:
  virtual ~MZO_OPTION() = default;
  uint32_t get_option_id() const { return m_id; }
  // The option's source instance name, or null.
  MZO_INSTANCE_NAME* cast_source_to_iname() const { return m_source; }
  MZO_ASSIGNMENT* get_assignment() { return &m_assignment; }

 protected:
  friend class MZO_NAME_MGR;
  uint32_t m_id = 0;
  MZO_INSTANCE_NAME* m_source = nullptr;
  MZO_ASSIGNMENT m_assignment;
};

class MZO_BOOL_OPTION : public MZO_OPTION {
 public:
  bool get_value() const { return m_value; }

  // The boolean option set on a name (the chip's name for chip-wide options), or null when the
  // name is null or the option is not set on it.
  static MZO_BOOL_OPTION* get_bool_option(const MZO_INSTANCE_NAME* chip, uint32_t option_id);
  // Appends to out the multi-valued boolean options of the destination name with this id, in
  // the order they were set.
  static void get_multi_bool_options(const MZO_INSTANCE_NAME* destination, uint32_t option_id,
                                     std::vector<MZO_BOOL_OPTION*>& out, int flags);

 private:
  friend class MZO_NAME_MGR;
  bool m_value = false;
};

// A time option on a name (a user assignment of a time, e.g. a board delay on a pin).
class MZO_TIME_OPTION : public MZO_OPTION {
 public:
  const BIG_TIME& get_value() const { return m_value; }

  // The time option set on a name, or null when the name is null or the option is not set on
  // it.
  static const MZO_TIME_OPTION* get_time_option(const MZO_INSTANCE_NAME* name, uint32_t option_id);

 private:
  friend class MZO_NAME_MGR;
  BIG_TIME m_value;
};

// Owner of a name hierarchy and the options on its names. One is current for the process (the
// loaded design's); the static calls answer from it.
class MZO_NAME_MGR {
 public:
  MZO_NAME_MGR();
  ~MZO_NAME_MGR();
  MZO_NAME_MGR(const MZO_NAME_MGR&) = delete;
  MZO_NAME_MGR& operator=(const MZO_NAME_MGR&) = delete;

  // The name's id (> 0), 0 for null.
  static int32_t get_iname_id(const MZO_INSTANCE_NAME* iname) { return iname ? iname->get_id() : 0; }
  // The name of an id in use (1 .. size()): the chunk's head takes its first record's room.
  MZO_INSTANCE_NAME* name_of_id(int32_t id) const {
    const size_t i = static_cast<size_t>(id) - 1;
    return m_chunks[i / CHUNK_NAMES] + 1 + i % CHUNK_NAMES;
  }
  static MZO_NAME_MGR* get_current();
  static void set_current(MZO_NAME_MGR* mgr);
  // A name in 32 bits, for records that keep one where a pointer takes 8 bytes: the number of its
  // chunk among the chunks of every manager (1 and above) in the high half and its offset in the
  // chunk in the low half, a multiple of 8 (the low three bits are clear); 0 for null.
  static uint32_t handle_of(const MZO_INSTANCE_NAME* n);
  static MZO_INSTANCE_NAME* name_of_handle(uint32_t handle);

  // The name of a "|"-separated path, made (with its ancestors) when there is none; null for an
  // empty path or an empty unit.
  MZO_INSTANCE_NAME* get_or_create_path(const char* path);
  MZO_INSTANCE_NAME* find_path(const char* path) const;
  MZO_INSTANCE_NAME* find_by_id(int32_t id) const;
  // The top-level name with this unit name, made when there is none.
  MZO_INSTANCE_NAME* get_or_create_top(const char* unit);
  size_t size() const { return m_count; }

  // The name text of a name (see MZO_INSTANCE_NAME::get_name_text).
  void set_name_text(const MZO_INSTANCE_NAME* name, const char* text);
  const char* find_name_text(const MZO_INSTANCE_NAME* name) const;

  // Options.
  void set_bool_option(const MZO_INSTANCE_NAME* name, uint32_t option_id, bool value);
  MZO_BOOL_OPTION* find_bool_option(const MZO_INSTANCE_NAME* name, uint32_t option_id) const;
  MZO_BOOL_OPTION* add_multi_bool_option(MZO_INSTANCE_NAME* destination, uint32_t option_id,
                                         MZO_INSTANCE_NAME* source, bool value);
  void collect_multi_bool_options(const MZO_INSTANCE_NAME* destination, uint32_t option_id,
                                  std::vector<MZO_BOOL_OPTION*>& out) const;
  // A time option on a name; setting it again replaces the time.
  void set_time_option(const MZO_INSTANCE_NAME* name, uint32_t option_id, const BIG_TIME& value);
  const MZO_TIME_OPTION* find_time_option(const MZO_INSTANCE_NAME* name, uint32_t option_id) const;

 private:
  friend class MZO_INSTANCE_NAME;
  MZO_INSTANCE_NAME* make_child(MZO_INSTANCE_NAME* parent, std::string_view unit, uint32_t hash);
  // The record and path of a new child; the caller files it in the index.
  MZO_INSTANCE_NAME* new_name(MZO_INSTANCE_NAME* parent, std::string_view unit);
  // A new record with the next id under the parent's id (0: top); its text is the caller's.
  inline MZO_INSTANCE_NAME* new_record(int32_t parent_id);
  // A new chunk's handle number, and its return when the chunk goes.
  static uint32_t take_chunk_number(const void* chunk);
  static void give_back_chunk_number(uint32_t number);
  // The unit of a name not in pieces: the tail of its path.
  std::string_view unit_of(const MZO_INSTANCE_NAME* n) const { return m_text.text_of(n->m_text) + n->m_unit_offset; }
  // The unit of any name: one in pieces has its path written first.
  const char* unit_str(const MZO_INSTANCE_NAME* n) const {
    if (n->in_pieces()) path_of(n);
    return unit_of(n).data();
  }
  // Whether the name's unit reads `unit`, without writing a path.
  bool unit_is(const MZO_INSTANCE_NAME* n, std::string_view unit) const;
  // The name's path, written once it is asked for when the name is in pieces.
  const char* path_of(const MZO_INSTANCE_NAME* n) const;
  // The kept text of a synthesized name's own part (after the "~").
  uint32_t kept_text(std::string_view text);
  // The synthesized name of a source and a text, neither with a "~", while every name with a
  // "~" in its unit was made so (see INDEX).
  inline MZO_INSTANCE_NAME* synthesized_child(MZO_INSTANCE_NAME* source, std::string_view text);
  // Files the names made by synthesized_child in the child index.
  void index_pending() const;
  MZO_INSTANCE_NAME* find_child(const MZO_INSTANCE_NAME* parent, std::string_view unit) const;
  MZO_INSTANCE_NAME* find_child(int32_t parent_id, std::string_view unit, uint32_t hash) const;
  MZO_INSTANCE_NAME* get_or_create_child_of(MZO_INSTANCE_NAME* parent, std::string_view unit);
  const std::vector<MZO_INSTANCE_NAME*>& children_of(const MZO_INSTANCE_NAME* parent) const;

  // Names live in chunks in id order (so an id finds its name without a table), their texts in
  // an arena; the child index is keyed by (parent id, unit name) and holds name ids. A chunk is
  // CHUNK_BYTES at that alignment, its head (the manager and the chunk's first id) in the room of
  // its first record, so that a record finds both from its own address.
  static constexpr size_t CHUNK_BYTES = 64 * 1024;
  static constexpr size_t CHUNK_NAMES = CHUNK_BYTES / sizeof(MZO_INSTANCE_NAME) - 1;
  struct CHUNK_HEAD {
    MZO_NAME_MGR* mgr;
    int32_t first_id;
    uint32_t number;  // in mzo_name_chunks
  };
  static_assert(CHUNK_BYTES == 1u << 16 && sizeof(MZO_INSTANCE_NAME) % 8 == 0,
                "a handle's low half is a record's offset in its chunk, with its low three bits clear");
  static_assert(sizeof(CHUNK_HEAD) <= sizeof(MZO_INSTANCE_NAME), "the head fits a record's room");
  static_assert(sizeof(MZO_INSTANCE_NAME) == 16, "a name record is four 32-bit words");
  static const CHUNK_HEAD& head_of(const MZO_INSTANCE_NAME* n) {
    return *static_cast<const CHUNK_HEAD*>(n->chunk_start());
  }
  struct INDEX;
  std::vector<MZO_INSTANCE_NAME*> m_chunks;
  MZO_INSTANCE_NAME* m_next_slot = nullptr;  // the next record's room in the last chunk
  MZO_INSTANCE_NAME* m_slots_end = nullptr;
  // Paths written when asked for come from const calls.
  mutable MEM_TEXT_ARENA m_text;
  size_t m_count = 0;
  std::unique_ptr<INDEX> m_index;
  struct MULTI {
    int32_t destination;
    std::unique_ptr<MZO_BOOL_OPTION> option;
  };
  std::vector<MULTI> m_single;  // one option per (name, id)
  std::vector<MULTI> m_multi;
  struct TIMED {
    int32_t name;
    std::unique_ptr<MZO_TIME_OPTION> option;
  };
  std::vector<TIMED> m_time_options;  // one per (name, id), few names have one
  std::vector<std::pair<int32_t, std::string>> m_name_texts;  // by name id, few names have one
  // The flag words of the names that ever had one set (a word's place stays while the manager
  // lives), by name id: most names carry none, and a record holds no word for them.
  std::unordered_map<int32_t, uint32_t> m_flags;
};

inline const void* MZO_INSTANCE_NAME::chunk_start() const {
  return reinterpret_cast<const void*>(reinterpret_cast<uintptr_t>(this) & ~static_cast<uintptr_t>(MZO_NAME_MGR::CHUNK_BYTES - 1));
}
inline int32_t MZO_INSTANCE_NAME::get_id() const {
  const auto* first = static_cast<const MZO_INSTANCE_NAME*>(chunk_start()) + 1;
  return MZO_NAME_MGR::head_of(this).first_id + static_cast<int32_t>(this - first);
}
// Name chunks by handle number (0: none); a chunk takes the lowest free number while it lives.
constexpr uint32_t MZO_NAME_CHUNK_NUMBERS = 1u << 16;
extern const MZO_INSTANCE_NAME* mzo_name_chunks[MZO_NAME_CHUNK_NUMBERS];

inline uint32_t MZO_NAME_MGR::handle_of(const MZO_INSTANCE_NAME* n) {
  if (!n) return 0;
  return (head_of(n).number << 16) | static_cast<uint32_t>(reinterpret_cast<uintptr_t>(n) & (CHUNK_BYTES - 1));
}
inline MZO_INSTANCE_NAME* MZO_NAME_MGR::name_of_handle(uint32_t handle) {
  if (!handle) return nullptr;
  const auto* chunk = reinterpret_cast<const unsigned char*>(mzo_name_chunks[handle >> 16]);
  return const_cast<MZO_INSTANCE_NAME*>(reinterpret_cast<const MZO_INSTANCE_NAME*>(chunk + (handle & (CHUNK_BYTES - 1))));
}
inline MZO_NAME_MGR* MZO_INSTANCE_NAME::get_name_mgr() const { return MZO_NAME_MGR::head_of(this).mgr; }
inline const char* MZO_INSTANCE_NAME::get_unit_name_str() const { return get_name_mgr()->unit_str(this); }
inline const char* MZO_INSTANCE_NAME::get_hierarchy_path() const { return get_name_mgr()->path_of(this); }
