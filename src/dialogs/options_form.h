#pragma once

#include "model/tournament.h"

namespace talvoren {

/// "Options" (no Cancel button). Most boxes change the tournament at the moment they are clicked; the two
/// boxes "Show algorithm progress window" and "Print Info-Field in controlllist" are only stored by OK.
class OptionsForm {
 public:
  explicit OptionsForm(Tournament& t);

  static constexpr const char* Caption = "Options";

  /// Box 121, always disabled: whether the start score follows a change of strength.
  bool smmsFollowsStrength() const { return m_t.smmsFollowsStrength != 0; }
  bool preliminary() const { return (m_t.defaultRegistration & PlayerFlags::Preliminary) != 0; }
  bool isFinal() const { return !preliminary(); }
  bool checkcardForNewPlayers() const { return m_t.checkcardForNewPlayers != 0; }
  /// Checked while forced and computer pairings share one section (bit 0x0002 clear).
  bool mixPairings() const { return (m_t.resultsWindowOptions & 0x0002) == 0; }
  bool markWithoutFight() const { return m_t.markWithoutFight != 0; }
  bool showProgressWindow() const { return m_progress; }
  bool printInfoInControlList() const { return m_printInfo; }

  void clickPreliminary();
  void clickFinal();
  void toggleCheckcard();
  void toggleMix();
  void toggleMarkWithoutFight();
  void toggleProgressWindow() { m_progress = !m_progress; }
  void togglePrintInfo() { m_printInfo = !m_printInfo; }

  /// OK: stores the two boxes that wait for it.
  void accept();

 private:
  Tournament& m_t;
  bool m_progress;
  bool m_printInfo;
};

}  // namespace talvoren
