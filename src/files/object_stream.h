#pragma once

// The persistent-object stream under the tournament file: little-endian primitives, length-prefixed
// strings, and objects framed with their class name so that the reader can build the right class.
//
//   object reference:  0x00 null | 0x01 word(number of an object already in this stream) | 0x02 frame
//   frame:             '[' string(class name) <the object's own data> ']'
//
// The reader never trusts the bytes: every read is bounds-checked, the first failure is remembered with
// its offset, and every later read answers zero without moving, so a caller can read a whole record and
// check once at the end (loops must test ok() themselves, since zero may be a legal value).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace talvoren {

class ObjectReader;
class ObjectWriter;

/// Why a stream stopped. The first failure wins; later reads keep it.
enum class StreamError {
  None,
  EndOfData,        // the bytes ended inside a value
  BadReference,     // a reference byte other than 0x00, 0x01, 0x02
  BadFrame,         // '[' or ']' missing
  UnknownClass,     // a class name that is not registered
  WrongClass,       // a registered class where another one is expected
  BadObjectNumber,  // a 0x01 reference to a number never registered
  BadValue,         // the object's own reader refused a value (count, index or version out of range)
};

/// Short English text of a stream error, for diagnostics.
const char* streamErrorText(StreamError e);

/// The streamable classes of one kind of file: each class name with its type and its read and write
/// operations. The classes themselves do not derive from a stream base; the registry writes their names.
class ClassRegistry {
 public:
  template <class T>
  using ReadFn = std::function<void(T&, ObjectReader&)>;
  template <class T>
  using WriteFn = std::function<void(const T&, ObjectWriter&)>;

  /// Registers `T` under `name`; T must be default-constructible (the reader's builder).
  template <class T>
  void add(std::string name, ReadFn<T> read, WriteFn<T> write) {
    Entry e{std::move(name), std::type_index(typeid(T)),
            [read](void* obj, ObjectReader& in) { read(*static_cast<T*>(obj), in); },
            [write](const void* obj, ObjectWriter& out) { write(*static_cast<const T*>(obj), out); }};
    m_byType.emplace(e.type, m_entries.size());
    m_entries.push_back(std::move(e));
  }

  struct Entry {
    std::string name;
    std::type_index type;
    std::function<void(void*, ObjectReader&)> read;
    std::function<void(const void*, ObjectWriter&)> write;
  };

  /// The entry of a class name, nullptr when not registered.
  const Entry* findByName(std::string_view name) const;
  /// The entry of a type, nullptr when not registered.
  const Entry* findByType(std::type_index type) const;

 private:
  std::vector<Entry> m_entries;
  std::unordered_map<std::type_index, std::size_t> m_byType;
};

/// Class names are at most this long when read; longer ones are cut (and then are unknown).
inline constexpr std::size_t ClassNameCapacity = 125;

/// Output stream into a byte buffer.
class ObjectWriter {
 public:
  explicit ObjectWriter(const ClassRegistry& registry) : m_registry(registry) {}

  /// The primitives: one byte, then little-endian 16- and 32-bit integers and IEEE single and double.
  void writeByte(uint8_t v) { m_bytes.push_back(static_cast<char>(v)); }
  void writeWord(int16_t v);
  void writeLong(int32_t v);
  void writeFloat(float v);
  void writeDouble(double v);
  /// Length byte, then the bytes; text beyond 255 bytes is cut so that the frame stays readable.
  void writeString(std::string_view text);

  /// Null reference for nullptr; a back reference for an object this stream already wrote; otherwise the
  /// object's frame. T must be registered (a programming error otherwise: asserts, writes a null reference).
  template <class T>
  void writeObject(const T* obj) {
    writeErased(obj, std::type_index(typeid(T)));
  }

  /// What was written so far; takeBytes hands it over and leaves the writer empty.
  const std::string& bytes() const { return m_bytes; }
  std::string takeBytes() { return std::move(m_bytes); }

 private:
  void writeErased(const void* obj, std::type_index type);

  const ClassRegistry& m_registry;
  std::string m_bytes;
  std::unordered_map<const void*, int16_t> m_written;  // object -> its number (from 1)
  int16_t m_nextNumber = 1;
};

/// What a reference in the stream turned out to be.
enum class RefKind { Null, Existing, New };

/// A reference as read: nothing, an object read earlier, or a new object handed to the caller.
template <class T>
struct ObjectRef {
  using Kind = RefKind;
  RefKind kind = RefKind::Null;
  std::unique_ptr<T> created;  // Kind::New: the object just built and read, now the caller's
  T* existing = nullptr;       // Kind::Existing: an object read earlier in this stream (not owned)
};

/// Input stream over a byte buffer that must stay alive while the reader is used.
class ObjectReader {
 public:
  ObjectReader(std::string_view bytes, const ClassRegistry& registry) : m_bytes(bytes), m_registry(registry) {}

  /// The primitives as ObjectWriter writes them; 0 once the stream has failed or when the bytes end.
  uint8_t readByte();
  int16_t readWord();
  int32_t readLong();
  float readFloat();
  double readDouble();
  /// Reads a length byte n and n bytes; keeps the first `capacity` − 1 of them (the field's buffer with its
  /// terminator) and skips the rest, so a too-long text does not put the stream out of step.
  std::string readString(std::size_t capacity);

  /// Reads a reference to an object of class T. A new object is built, numbered, read by its registered
  /// operation and checked for its closing ']'. Fails the stream (and answers Kind::Null) on a bad reference
  /// byte, a missing bracket, an unknown class, a class other than T, or a number never registered.
  template <class T>
  ObjectRef<T> readObject() {
    ObjectRef<T> ref;
    void* existing = nullptr;
    std::unique_ptr<T> holder;
    auto kind = readErased(
        std::type_index(typeid(T)),
        [&holder]() -> void* {
          holder = std::make_unique<T>();
          return holder.get();
        },
        existing);
    if (!ok()) return ref;
    ref.kind = kind;
    if (kind == RefKind::New) ref.created = std::move(holder);
    if (kind == RefKind::Existing) ref.existing = static_cast<T*>(existing);
    return ref;
  }

  /// Stops the stream with `error` (the first failure is kept), a detail for diagnostics and a code of the
  /// object reader's own choosing, so that its caller can tell its reasons apart.
  void fail(StreamError error, std::string detail = {}, int code = 0);

  /// Whether no read has failed yet, and the first failure's reason.
  bool ok() const { return m_error == StreamError::None; }
  StreamError error() const { return m_error; }
  /// Offset at which the first failure happened.
  std::size_t errorOffset() const { return m_errorOffset; }
  /// The diagnostic line and the caller's code given to fail().
  const std::string& errorDetail() const { return m_errorDetail; }
  int errorCode() const { return m_errorCode; }
  /// Offset of the next byte to read; whether every byte has been read.
  std::size_t position() const { return m_pos; }
  bool atEnd() const { return m_pos >= m_bytes.size(); }

 private:
  RefKind readErased(std::type_index type, const std::function<void*()>& build, void*& existing);
  bool take(std::size_t n, const char*& at);

  std::string_view m_bytes;
  const ClassRegistry& m_registry;
  std::size_t m_pos = 0;
  StreamError m_error = StreamError::None;
  std::size_t m_errorOffset = 0;
  std::string m_errorDetail;
  int m_errorCode = 0;
  struct Known {
    std::type_index type;
    void* object;
  };
  std::vector<Known> m_objects;  // element k is object number k + 1
  int m_depth = 0;               // frames open right now
};

}  // namespace talvoren
