#include "files/object_stream.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace std::string_literals;

namespace talvoren {
namespace {

std::string hex(std::string_view bytes) {
  static const char digits[] = "0123456789ABCDEF";
  std::string s;
  for (char byte : bytes) {
    const auto c = static_cast<unsigned char>(byte);
    if (!s.empty()) s += ' ';
    s += digits[c >> 4];
    s += digits[c & 15];
  }
  return s;
}

TEST(ObjectStreamPrimitives, EncodeLittleEndianAndReadBack) {
  ClassRegistry none;
  struct Case {
    const char* name;
    std::function<void(ObjectWriter&)> write;
    std::string bytes;
    std::function<bool(ObjectReader&)> readsBack;
  } cases[] = {
      {"byte", [](ObjectWriter& w) { w.writeByte(0xAB); }, "\xAB",
       [](ObjectReader& r) { return r.readByte() == 0xAB; }},
      {"word", [](ObjectWriter& w) { w.writeWord(0x1234); }, "\x34\x12",
       [](ObjectReader& r) { return r.readWord() == 0x1234; }},
      {"negative word", [](ObjectWriter& w) { w.writeWord(-3); }, "\xFD\xFF",
       [](ObjectReader& r) { return r.readWord() == -3; }},
      {"long", [](ObjectWriter& w) { w.writeLong(0x0FFFFFFF); }, "\xFF\xFF\xFF\x0F"s,
       [](ObjectReader& r) { return r.readLong() == 0x0FFFFFFF; }},
      {"negative long", [](ObjectWriter& w) { w.writeLong(-2); }, "\xFE\xFF\xFF\xFF",
       [](ObjectReader& r) { return r.readLong() == -2; }},
      {"float", [](ObjectWriter& w) { w.writeFloat(2.25f); }, "\x00\x00\x10\x40"s,
       [](ObjectReader& r) { return r.readFloat() == 2.25f; }},
      {"double", [](ObjectWriter& w) { w.writeDouble(2.0); }, "\x00\x00\x00\x00\x00\x00\x00\x40"s,
       [](ObjectReader& r) { return r.readDouble() == 2.0; }},
      {"empty string", [](ObjectWriter& w) { w.writeString(""); }, "\x00"s,
       [](ObjectReader& r) { return r.readString(10).empty(); }},
      {"string 22", [](ObjectWriter& w) { w.writeString("22"); }, "\x02\x32\x32",
       [](ObjectReader& r) { return r.readString(50) == "22"; }},
      {"Windows-1252 string", [](ObjectWriter& w) { w.writeString("8\xBD"); }, "\x02\x38\xBD",
       [](ObjectReader& r) { return r.readString(3) == "8\xBD"; }},
      {"null reference", [](ObjectWriter& w) { w.writeObject<int>(nullptr); }, "\x00"s,
       [](ObjectReader& r) { return r.readObject<int>().kind == RefKind::Null; }},
  };
  for (const auto& c : cases) {
    ObjectWriter w(none);
    c.write(w);
    EXPECT_EQ(hex(w.bytes()), hex(c.bytes)) << c.name;
    ObjectReader r(w.bytes(), none);
    EXPECT_TRUE(c.readsBack(r)) << c.name;
    EXPECT_TRUE(r.ok()) << c.name;
    EXPECT_TRUE(r.atEnd()) << c.name;
  }
}

TEST(ObjectStreamPrimitives, OverlongStringKeepsTheStreamInStep) {
  ClassRegistry none;
  ObjectWriter w(none);
  w.writeString("abcdefgh");
  w.writeWord(7);
  ObjectReader r(w.bytes(), none);
  EXPECT_EQ(r.readString(4), "abc");  // capacity 4: three characters and the terminator
  EXPECT_EQ(r.readWord(), 7);
  EXPECT_TRUE(r.ok());

  ObjectWriter longText(none);
  longText.writeString(std::string(300, 'x'));
  EXPECT_EQ(longText.bytes().size(), 256u);
  EXPECT_EQ(static_cast<unsigned char>(longText.bytes()[0]), 255);
}

TEST(ObjectStreamPrimitives, EarlyEndFailsOnceAndAnswersZeroAfterwards) {
  ClassRegistry none;
  ObjectReader r(std::string_view("\x05\x41\x42", 3), none);  // a string of 5 announced, 2 present
  EXPECT_EQ(r.readString(10), "");
  EXPECT_EQ(r.error(), StreamError::EndOfData);
  EXPECT_EQ(r.errorOffset(), 1u);
  EXPECT_EQ(r.readWord(), 0);
  EXPECT_EQ(r.readLong(), 0);
  EXPECT_EQ(r.readDouble(), 0.0);
  EXPECT_EQ(r.errorOffset(), 1u);  // the first failure is kept

  ObjectReader half(std::string_view("\x01", 1), none);
  EXPECT_EQ(half.readWord(), 0);
  EXPECT_EQ(half.error(), StreamError::EndOfData);
}

// Two small classes: a point, and a pair whose second member may refer back to the first.
struct Point {
  int16_t x = 0;
  int16_t y = 0;
};
struct PointPair {
  std::unique_ptr<Point> first;
  std::unique_ptr<Point> ownSecond;
  Point* second = nullptr;
};

ClassRegistry testClasses() {
  ClassRegistry r;
  r.add<Point>(
      "Point",
      [](Point& p, ObjectReader& in) {
        p.x = in.readWord();
        p.y = in.readWord();
      },
      [](const Point& p, ObjectWriter& out) {
        out.writeWord(p.x);
        out.writeWord(p.y);
      });
  r.add<PointPair>(
      "Pair",
      [](PointPair& p, ObjectReader& in) {
        auto a = in.readObject<Point>();
        p.first = std::move(a.created);
        auto b = in.readObject<Point>();
        p.ownSecond = std::move(b.created);
        p.second = b.kind == RefKind::Existing ? b.existing : p.ownSecond.get();
      },
      [](const PointPair& p, ObjectWriter& out) {
        out.writeObject(p.first.get());
        out.writeObject(p.second);
      });
  return r;
}

TEST(ObjectStreamObjects, FramesNumbersAndBackReferences) {
  ClassRegistry classes = testClasses();
  PointPair pair;
  pair.first = std::make_unique<Point>(Point{1, -1});
  pair.second = pair.first.get();
  ObjectWriter w(classes);
  w.writeObject(&pair);
  // Pair is object 1, its first point object 2; the second member refers back to number 2.
  EXPECT_EQ(hex(w.bytes()), hex("\x02[\x04Pair\x02[\x05Point\x01\x00\xFF\xFF]\x01\x02\x00]"s));

  ObjectReader r(w.bytes(), classes);
  auto ref = r.readObject<PointPair>();
  ASSERT_TRUE(r.ok()) << r.errorDetail();
  ASSERT_EQ(ref.kind, RefKind::New);
  EXPECT_EQ(ref.created->first->x, 1);
  EXPECT_EQ(ref.created->first->y, -1);
  EXPECT_EQ(ref.created->second, ref.created->first.get());
  EXPECT_TRUE(r.atEnd());
}

TEST(ObjectStreamObjects, FramingErrorsStopTheStream) {
  ClassRegistry classes = testClasses();
  struct Case {
    const char* name;
    bool topIsPair;  // else a Point
    std::string bytes;
    StreamError error;
    std::size_t offset;
  } cases[] = {
      {"reference byte 3", false, "\x03[\x05Point\x01\x00\x02\x00]"s, StreamError::BadReference, 0},
      {"no opening bracket", false, "\x02(\x05Point\x01\x00\x02\x00]"s, StreamError::BadFrame, 1},
      {"no closing bracket", false, "\x02[\x05Point\x01\x00\x02\x00)"s, StreamError::BadFrame, 12},
      {"unknown class", false, "\x02[\x05Poynt\x01\x00\x02\x00]"s, StreamError::UnknownClass, 2},
      {"class name cut at 124", false, "\x02[\x80" + std::string(128, 'P'), StreamError::UnknownClass, 2},
      {"ends inside the frame", false, "\x02[\x05Point\x01"s, StreamError::EndOfData, 8},
      {"ends before the bracket", false, "\x02[\x05Point\x01\x00\x02\x00"s, StreamError::EndOfData, 12},
      {"object number never read", true, "\x02[\x04Pair\x02[\x05Point\x01\x00\x02\x00]\x01\x07\x00]"s,
       StreamError::BadObjectNumber, 20},
      {"back reference of another class", true, "\x02[\x04Pair\x01\x01\x00"s, StreamError::WrongClass, 7},
      {"frame of another class", true, "\x02[\x04Pair\x02[\x04Pair"s, StreamError::WrongClass, 9},
  };
  for (const auto& c : cases) {
    ObjectReader r(c.bytes, classes);
    bool nothingKept =
        c.topIsPair ? r.readObject<PointPair>().created == nullptr : r.readObject<Point>().created == nullptr;
    EXPECT_TRUE(nothingKept) << c.name;
    EXPECT_EQ(r.error(), c.error) << c.name << ": " << r.errorDetail();
    EXPECT_EQ(r.errorOffset(), c.offset) << c.name;
  }
}

}  // namespace
}  // namespace talvoren
