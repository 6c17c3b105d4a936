#include "files/extension_block.h"

#include <array>
#include <optional>
#include <vector>

#include "files/object_stream.h"

namespace talvoren {

namespace {

// Texts of the block are written with the stream's length byte; every one fits into 255.
constexpr std::size_t TextCap = 256;

const ClassRegistry& noClasses() {
  static const ClassRegistry none;
  return none;
}

std::string headerPayload(const EgdHeader& h) {
  ObjectWriter out(noClasses());
  for (const std::string* s : {&h.tournamentClass, &h.event, &h.placeCountry, &h.placeCity, &h.firstDate, &h.lastDate,
                               &h.handicapRule, &h.komi, &h.timeSystem, &h.comment})
    out.writeString(*s);
  return out.takeBytes();
}

// One text per player in table order; what `valid` refuses is written empty.
std::string perPlayerPayload(const Tournament& t, std::string TPlayer::*field, bool (*valid)(std::string_view)) {
  ObjectWriter out(noClasses());
  out.writeWord(static_cast<int16_t>(t.playerCount()));
  for (int i = 0; i < t.playerCount(); ++i) {
    const std::string& s = t.player(i).*field;
    out.writeString(valid(s) ? s : "");
  }
  return out.takeBytes();
}

bool anyValid(const Tournament& t, std::string TPlayer::*field, bool (*valid)(std::string_view)) {
  for (int i = 0; i < t.playerCount(); ++i)
    if (valid(t.player(i).*field)) return true;
  return false;
}

// A record's frame and payload appended to the block.
void appendRecord(std::string& block, ExtensionTag tag, const std::string& payload) {
  ObjectWriter out(noClasses());
  out.writeWord(static_cast<int16_t>(tag));
  out.writeLong(static_cast<int32_t>(payload.size()));
  block += out.takeBytes();
  block += payload;
}

std::optional<EgdHeader> readHeader(std::string_view payload) {
  ObjectReader in(payload, noClasses());
  EgdHeader h;
  for (std::string* s : {&h.tournamentClass, &h.event, &h.placeCountry, &h.placeCity, &h.firstDate, &h.lastDate,
                         &h.handicapRule, &h.komi, &h.timeSystem, &h.comment})
    *s = in.readString(TextCap);
  if (!in.ok()) return std::nullopt;
  return h;
}

std::optional<std::vector<std::string>> readPerPlayer(std::string_view payload, int playerCount,
                                                      bool (*valid)(std::string_view)) {
  ObjectReader in(payload, noClasses());
  int16_t n = in.readWord();
  if (!in.ok() || n != playerCount) return std::nullopt;
  std::vector<std::string> pins;
  for (int i = 0; i < n; ++i) {
    std::string pin = in.readString(TextCap);
    if (!in.ok() || (!pin.empty() && !valid(pin))) return std::nullopt;
    pins.push_back(std::move(pin));
  }
  return pins;
}

std::string scoringPayload(const Tournament& t) {
  ObjectWriter out(noClasses());
  out.writeLong(static_cast<int32_t>(t.stalePairingRounds));
  out.writeWord(t.notPlayedScoresZero != 0 ? 1 : 0);
  return out.takeBytes();
}

struct Scoring {
  uint32_t staleRounds = 0;
  int16_t notPlayedScoresZero = 0;
};

std::optional<Scoring> readScoring(std::string_view payload) {
  ObjectReader in(payload, noClasses());
  Scoring s;
  s.staleRounds = static_cast<uint32_t>(in.readLong()) & ((1u << MaxRounds) - 1);
  s.notPlayedScoresZero = in.readWord();
  if (!in.ok() || s.notPlayedScoresZero < 0 || s.notPlayedScoresZero > 1) return std::nullopt;
  return s;
}

std::string withdrawalsPayload(const Tournament& t) {
  ObjectWriter out(noClasses());
  out.writeWord(static_cast<int16_t>(t.playerCount()));
  for (int i = 0; i < t.playerCount(); ++i) out.writeWord(t.player(i).withdrawnFrom);
  return out.takeBytes();
}

std::optional<std::vector<int16_t>> readWithdrawals(std::string_view payload, int playerCount) {
  ObjectReader in(payload, noClasses());
  int16_t n = in.readWord();
  if (!in.ok() || n != playerCount) return std::nullopt;
  std::vector<int16_t> rounds;
  for (int i = 0; i < n; ++i) {
    int16_t r = in.readWord();
    if (!in.ok() || r < 0 || r > MaxRounds) return std::nullopt;
    rounds.push_back(r);
  }
  return rounds;
}

bool anyWithdrawn(const Tournament& t) {
  for (int i = 0; i < t.playerCount(); ++i)
    if (t.player(i).withdrawnFrom != 0) return true;
  return false;
}

}  // namespace

std::string writeExtensionBlock(const Tournament& t) {
  const bool anyPin = anyValid(t, &TPlayer::egdPin, isEgdPin);
  const bool anyPro = anyValid(t, &TPlayer::egdProGrade, isEgdProGrade);
  const bool anyRun = t.runThresholds != Tournament::noRunThresholds();
  const bool scoring = t.stalePairingRounds != 0 || t.notPlayedScoresZero != 0;
  const bool withdrawn = anyWithdrawn(t);
  if (t.egd.empty() && !anyPin && !anyPro && !anyRun && t.pairingNorms == 0 && !scoring && !withdrawn) return {};

  std::string block(ExtensionSignature);
  ObjectWriter version(noClasses());
  version.writeWord(ExtensionVersion);
  block += version.takeBytes();
  if (!t.egd.empty()) appendRecord(block, ExtensionTag::EgdHeader, headerPayload(t.egd));
  if (anyPin) appendRecord(block, ExtensionTag::EgdPins, perPlayerPayload(t, &TPlayer::egdPin, isEgdPin));
  if (anyPro)
    appendRecord(block, ExtensionTag::EgdProGrades, perPlayerPayload(t, &TPlayer::egdProGrade, isEgdProGrade));
  if (anyRun) {
    ObjectWriter out(noClasses());
    for (int16_t x : t.runThresholds) out.writeWord(x);
    appendRecord(block, ExtensionTag::RunThresholds, out.takeBytes());
  }
  if (t.pairingNorms != 0) {
    ObjectWriter out(noClasses());
    out.writeWord(static_cast<int16_t>(t.pairingNorms));
    appendRecord(block, ExtensionTag::PairingNorms, out.takeBytes());
  }
  if (scoring) appendRecord(block, ExtensionTag::Scoring, scoringPayload(t));
  if (withdrawn) appendRecord(block, ExtensionTag::Withdrawals, withdrawalsPayload(t));
  appendRecord(block, ExtensionTag::End, {});
  return block;
}

ExtensionRead readExtensionBlock(std::string_view bytes, Tournament& t) {
  if (bytes.empty()) return ExtensionRead::Absent;
  if (bytes.substr(0, ExtensionSignature.size()) != ExtensionSignature) return ExtensionRead::Damaged;
  std::string_view rest = bytes.substr(ExtensionSignature.size());
  ObjectReader in(rest, noClasses());
  int16_t version = in.readWord();
  if (!in.ok() || version < 1) return ExtensionRead::Damaged;

  std::optional<EgdHeader> header;
  std::optional<std::vector<std::string>> pins, pros;
  std::optional<std::array<int16_t, MaxRounds>> runs;
  std::optional<uint16_t> norms;
  std::optional<std::vector<int16_t>> withdrawals;
  std::optional<Scoring> scoring;
  for (;;) {
    int16_t tag = in.readWord();
    int32_t length = in.readLong();
    if (!in.ok() || tag < 0 || length < 0) return ExtensionRead::Damaged;
    if (tag == static_cast<int16_t>(ExtensionTag::End)) {
      if (length != 0 || !in.atEnd()) return ExtensionRead::Damaged;
      break;
    }
    std::size_t at = in.position();
    if (static_cast<std::size_t>(length) > rest.size() - at) return ExtensionRead::Damaged;
    std::string_view payload = rest.substr(at, static_cast<std::size_t>(length));
    // Step over the payload with the stream's own reads, so that its position stays the truth.
    for (int32_t k = 0; k < length; ++k) in.readByte();
    if (tag == static_cast<int16_t>(ExtensionTag::EgdHeader)) {
      if (header || !(header = readHeader(payload))) return ExtensionRead::Damaged;
    } else if (tag == static_cast<int16_t>(ExtensionTag::EgdPins)) {
      if (pins || !(pins = readPerPlayer(payload, t.playerCount(), isEgdPin))) return ExtensionRead::Damaged;
    } else if (tag == static_cast<int16_t>(ExtensionTag::EgdProGrades)) {
      if (pros || !(pros = readPerPlayer(payload, t.playerCount(), isEgdProGrade))) return ExtensionRead::Damaged;
    } else if (tag == static_cast<int16_t>(ExtensionTag::RunThresholds)) {
      if (runs || length != 2 * MaxRounds) return ExtensionRead::Damaged;
      ObjectReader words(payload, noClasses());
      runs.emplace();
      for (int16_t& x : *runs) x = words.readWord();
      if (!words.ok()) return ExtensionRead::Damaged;
    } else if (tag == static_cast<int16_t>(ExtensionTag::PairingNorms)) {
      ObjectReader word(payload, noClasses());
      const auto bits = static_cast<uint16_t>(word.readWord());
      if (norms || length != 2 || !word.ok()) return ExtensionRead::Damaged;
      norms = static_cast<uint16_t>(bits & PairingNorms::All);  // bits of a later version are not known here
    } else if (tag == static_cast<int16_t>(ExtensionTag::Scoring)) {
      if (scoring || !(scoring = readScoring(payload))) return ExtensionRead::Damaged;
    } else if (tag == static_cast<int16_t>(ExtensionTag::Withdrawals)) {
      if (withdrawals || !(withdrawals = readWithdrawals(payload, t.playerCount()))) return ExtensionRead::Damaged;
    }
    // Any other tag belongs to a later version: skipped.
  }

  if (header) t.egd = *header;
  if (runs) t.runThresholds = *runs;
  if (norms) t.pairingNorms = *norms;
  if (scoring) {
    t.stalePairingRounds = scoring->staleRounds;
    t.notPlayedScoresZero = scoring->notPlayedScoresZero;
  }
  for (int i = 0; i < t.playerCount(); ++i) {
    if (pins) t.player(i).egdPin = (*pins)[static_cast<std::size_t>(i)];
    if (pros) t.player(i).egdProGrade = (*pros)[static_cast<std::size_t>(i)];
    if (withdrawals) t.player(i).withdrawnFrom = (*withdrawals)[static_cast<std::size_t>(i)];
  }
  return ExtensionRead::Read;
}

}  // namespace talvoren
