#include "dialogs/options_form.h"

namespace talvoren {

OptionsForm::OptionsForm(Tournament& t)
    : m_t(t), m_progress(t.showProgressWindow != 0), m_printInfo(t.printInfoInControlList != 0) {}

void OptionsForm::clickPreliminary() { m_t.defaultRegistration = PlayerFlags::Preliminary; }
void OptionsForm::clickFinal() { m_t.defaultRegistration = PlayerFlags::Final; }
void OptionsForm::toggleCheckcard() { m_t.checkcardForNewPlayers = m_t.checkcardForNewPlayers ? 0 : 1; }
void OptionsForm::toggleMix() { m_t.resultsWindowOptions ^= 0x0002; }
void OptionsForm::toggleMarkWithoutFight() { m_t.markWithoutFight = m_t.markWithoutFight ? 0 : 1; }

void OptionsForm::accept() {
  m_t.showProgressWindow = m_progress ? 1 : 0;
  m_t.printInfoInControlList = m_printInfo ? 1 : 0;
}

}  // namespace talvoren
