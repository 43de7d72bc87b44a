#pragma once
// The interface language. Ukrainian form texts are the forms' own; the Russian ones come from
// the translation file beside the executable. The language chosen in the menu applies at
// once to every window and is written into the settings for the next start.

#include "model/language.h"

#include <QTranslator>

#include <functional>
#include <memory>

namespace tolvanta {

// The language of the windows: true for Ukrainian, false for Russian. Only the windows read
// it; they pass it to whatever they ask for a text.
extern bool UkrainianUi;

// The Ukrainian or the Russian text of a message pair, by UkrainianUi.
inline const char* Msg(const char* uk, const char* ru)
{
    return Msg(UkrainianUi, uk, ru);
}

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

    // Turns the running program to the other language: UkrainianUi, the translations, the
    // form texts of every existing widget and action; then every window gets
    // QEvent::LanguageChange for the texts it composes itself. The settings are not touched.
    void Switch(bool ukrainian);

    // The one alive, if any.
    static InterfaceLanguage* Current();

    // The translator behind every lookup; its own file knows it.
    class Recorder;

  private:
    void LoadTranslations();

    bool m_previousUkrainianUi;
    bool m_formTextsLoaded = false;
    std::unique_ptr<Recorder> m_recorder;
};

// Writes the language for the next start: "Ukrainian" or "Russian".
void ChooseLanguageForNextStart(bool ukrainian);

// The choice of the menu: written for the next start, and the running program switched at
// once when an InterfaceLanguage is alive.
void ChooseInterfaceLanguage(bool ukrainian);

// Calls refresh whenever the language is switched, for as long as owner lives; for objects
// that get no QEvent::LanguageChange of their own, such as actions and commands.
void WhenLanguageChanges(QObject& owner, std::function<void()> refresh);

} // namespace tolvanta
