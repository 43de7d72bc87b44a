#pragma once
// The interface language, fixed for a run. Ukrainian form texts are the forms' own; the
// Russian ones come from the translation file beside the executable. The language chosen in
// the menu is written into the settings and applies from the next start.

#include <QTranslator>

namespace tolvanta {

// Create one before any window: reads "Lang" of section "Language"; exactly "Russian" turns
// UkrainianUi off and installs the Russian form texts. The toolkit's own texts (standard
// buttons, file dialogs) follow the language too. Destroying it undoes all of that.
class InterfaceLanguage {
  public:
    InterfaceLanguage();
    ~InterfaceLanguage();
    InterfaceLanguage(const InterfaceLanguage&) = delete;
    InterfaceLanguage& operator=(const InterfaceLanguage&) = delete;

    // Whether the Russian form texts were found.
    bool FormTextsLoaded() const { return m_formTextsLoaded; }

  private:
    bool m_previousUkrainianUi;
    bool m_formTextsLoaded = false;
    QTranslator m_formTexts;
    QTranslator m_toolkitTexts;
};

// Writes the language for the next start: "Ukrainian" or "Russian".
void ChooseLanguageForNextStart(bool ukrainian);

} // namespace tolvanta
