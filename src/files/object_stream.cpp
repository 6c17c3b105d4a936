#include "files/object_stream.h"

#include <bit>
#include <cassert>
#include <cstring>

namespace talvoren {

namespace {

constexpr uint8_t NullReference = 0x00;
constexpr uint8_t ExistingReference = 0x01;
constexpr uint8_t NewObject = 0x02;
constexpr uint8_t FrameOpen = '[';
constexpr uint8_t FrameClose = ']';

// Objects nest (a tournament holds its players); a hostile file could nest frames of registered classes
// inside each other's data only through the classes' own readers, but cap the depth anyway so that no
// input can exhaust the stack.
constexpr int MaxNesting = 16;

template <class U>
void appendLittleEndian(std::string& out, U v) {
  for (std::size_t i = 0; i < sizeof(U); ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

}  // namespace

const char* streamErrorText(StreamError e) {
  switch (e) {
    case StreamError::None:
      return "no error";
    case StreamError::EndOfData:
      return "the data end early";
    case StreamError::BadReference:
      return "bad object reference byte";
    case StreamError::BadFrame:
      return "object frame bracket missing";
    case StreamError::UnknownClass:
      return "unknown class";
    case StreamError::WrongClass:
      return "object of an unexpected class";
    case StreamError::BadObjectNumber:
      return "reference to an object number never read";
    case StreamError::BadValue:
      return "value out of range";
  }
  return "unknown error";
}

// ---- registry

const ClassRegistry::Entry* ClassRegistry::findByName(std::string_view name) const {
  for (const auto& e : m_entries)
    if (e.name == name) return &e;
  return nullptr;
}

const ClassRegistry::Entry* ClassRegistry::findByType(std::type_index type) const {
  auto it = m_byType.find(type);
  return it == m_byType.end() ? nullptr : &m_entries[it->second];
}

// ---- writer

void ObjectWriter::writeWord(int16_t v) { appendLittleEndian(m_bytes, static_cast<uint16_t>(v)); }
void ObjectWriter::writeLong(int32_t v) { appendLittleEndian(m_bytes, static_cast<uint32_t>(v)); }
void ObjectWriter::writeFloat(float v) { appendLittleEndian(m_bytes, std::bit_cast<uint32_t>(v)); }
void ObjectWriter::writeDouble(double v) { appendLittleEndian(m_bytes, std::bit_cast<uint64_t>(v)); }

void ObjectWriter::writeString(std::string_view text) {
  if (text.size() > 255) text = text.substr(0, 255);
  writeByte(static_cast<uint8_t>(text.size()));
  m_bytes.append(text);
}

void ObjectWriter::writeErased(const void* obj, std::type_index type) {
  if (obj == nullptr) {
    writeByte(NullReference);
    return;
  }
  if (auto it = m_written.find(obj); it != m_written.end()) {
    writeByte(ExistingReference);
    writeWord(it->second);
    return;
  }
  const ClassRegistry::Entry* cls = m_registry.findByType(type);
  assert(cls != nullptr && "writing an object of an unregistered class");
  if (cls == nullptr) {
    writeByte(NullReference);
    return;
  }
  writeByte(NewObject);
  writeByte(FrameOpen);
  writeString(cls->name);
  m_written.emplace(obj, m_nextNumber++);
  cls->write(obj, *this);
  writeByte(FrameClose);
}

// ---- reader

void ObjectReader::fail(StreamError error, std::string detail, int code) {
  if (!ok()) return;
  m_error = error;
  m_errorOffset = m_pos;
  m_errorDetail = std::move(detail);
  m_errorCode = code;
}

bool ObjectReader::take(std::size_t n, const char*& at) {
  if (!ok()) return false;
  if (m_bytes.size() - m_pos < n) {
    fail(StreamError::EndOfData);
    return false;
  }
  at = m_bytes.data() + m_pos;
  m_pos += n;
  return true;
}

uint8_t ObjectReader::readByte() {
  const char* at = nullptr;
  return take(1, at) ? static_cast<uint8_t>(at[0]) : 0;
}

namespace {
template <class U>
U fromLittleEndian(const char* at) {
  U v = 0;
  for (std::size_t i = 0; i < sizeof(U); ++i)
    v |= static_cast<U>(static_cast<U>(static_cast<uint8_t>(at[i])) << (8 * i));
  return v;
}
}  // namespace

int16_t ObjectReader::readWord() {
  const char* at = nullptr;
  return take(2, at) ? static_cast<int16_t>(fromLittleEndian<uint16_t>(at)) : 0;
}

int32_t ObjectReader::readLong() {
  const char* at = nullptr;
  return take(4, at) ? static_cast<int32_t>(fromLittleEndian<uint32_t>(at)) : 0;
}

float ObjectReader::readFloat() {
  const char* at = nullptr;
  return take(4, at) ? std::bit_cast<float>(fromLittleEndian<uint32_t>(at)) : 0.0f;
}

double ObjectReader::readDouble() {
  const char* at = nullptr;
  return take(8, at) ? std::bit_cast<double>(fromLittleEndian<uint64_t>(at)) : 0.0;
}

std::string ObjectReader::readString(std::size_t capacity) {
  std::size_t n = readByte();
  const char* at = nullptr;
  if (!take(n, at)) return {};
  std::size_t keep = capacity == 0 ? 0 : std::min(n, capacity - 1);
  return std::string(at, keep);
}

RefKind ObjectReader::readErased(std::type_index type, const std::function<void*()>& build, void*& existing) {
  std::size_t start = m_pos;
  uint8_t tag = readByte();
  if (!ok()) return RefKind::Null;
  if (tag == NullReference) return RefKind::Null;
  if (tag == ExistingReference) {
    int16_t number = readWord();
    if (!ok()) return RefKind::Null;
    if (number < 1 || static_cast<std::size_t>(number) > m_objects.size()) {
      m_pos = start;
      fail(StreamError::BadObjectNumber, "object number " + std::to_string(number));
      return RefKind::Null;
    }
    const Known& k = m_objects[static_cast<std::size_t>(number - 1)];
    if (k.type != type) {
      m_pos = start;
      fail(StreamError::WrongClass, "object number " + std::to_string(number));
      return RefKind::Null;
    }
    existing = k.object;
    return RefKind::Existing;
  }
  if (tag != NewObject) {
    m_pos = start;
    fail(StreamError::BadReference, "reference byte " + std::to_string(tag));
    return RefKind::Null;
  }
  if (readByte() != FrameOpen) {
    if (ok()) {
      m_pos = start + 1;
      fail(StreamError::BadFrame, "'[' expected");
    }
    return RefKind::Null;
  }
  std::size_t nameAt = m_pos;
  std::string name = readString(ClassNameCapacity);
  if (!ok()) return RefKind::Null;
  const ClassRegistry::Entry* cls = m_registry.findByName(name);
  if (cls == nullptr) {
    m_pos = nameAt;
    fail(StreamError::UnknownClass, "class \"" + name + "\"");
    return RefKind::Null;
  }
  if (cls->type != type) {
    m_pos = nameAt;
    fail(StreamError::WrongClass, "class \"" + name + "\"");
    return RefKind::Null;
  }
  if (m_depth >= MaxNesting) {
    m_pos = start;
    fail(StreamError::BadValue, "objects nested too deeply");
    return RefKind::Null;
  }
  void* obj = build();
  m_objects.push_back({type, obj});
  ++m_depth;
  cls->read(obj, *this);
  --m_depth;
  if (!ok()) return RefKind::Null;
  std::size_t closeAt = m_pos;
  if (readByte() != FrameClose) {
    if (ok()) {
      m_pos = closeAt;
      fail(StreamError::BadFrame, "']' expected after the data of \"" + name + "\"");
    }
    return RefKind::Null;
  }
  return RefKind::New;
}

}  // namespace talvoren
