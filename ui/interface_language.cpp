#include "ui/interface_language.h"

#include "model/language.h"
#include "ui/data_files.h"
#include "ui/settings.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace tolvanta {

namespace {
const char* const kSection = "Language";
const char* const kKey = "Lang";
} // namespace

InterfaceLanguage::InterfaceLanguage() : m_previousUkrainianUi(UkrainianUi)
{
    UkrainianUi = ReadSetting(kSection, kKey, "Ukrainian") != "Russian";
    const QString toolkitFolder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (m_toolkitTexts.load(UkrainianUi ? "qtbase_uk" : "qtbase_ru", toolkitFolder))
        QCoreApplication::installTranslator(&m_toolkitTexts);
    if (!UkrainianUi && m_formTexts.load(DataFilePath("tolvanta_ru.qm"))) {
        QCoreApplication::installTranslator(&m_formTexts);
        m_formTextsLoaded = true;
    }
}

InterfaceLanguage::~InterfaceLanguage()
{
    QCoreApplication::removeTranslator(&m_formTexts);
    QCoreApplication::removeTranslator(&m_toolkitTexts);
    UkrainianUi = m_previousUkrainianUi;
}

void ChooseLanguageForNextStart(bool ukrainian)
{
    WriteSetting(kSection, kKey, ukrainian ? "Ukrainian" : "Russian");
}

} // namespace tolvanta
