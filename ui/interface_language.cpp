#include "ui/interface_language.h"

#include "ui/settings.h"
#include "model/language.h"
#include "output/data_files.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace tolvanta {

namespace {
const char* const kSection = "Language";
const char* const kKey = "Lang";
} // namespace

InterfaceLanguage::InterfaceLanguage() : PreviousUkrainianUi_(UkrainianUi)
{
    UkrainianUi = ReadSetting(kSection, kKey, "Ukrainian") != "Russian";
    const QString toolkitFolder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (ToolkitTexts_.load(UkrainianUi ? "qtbase_uk" : "qtbase_ru", toolkitFolder))
        QCoreApplication::installTranslator(&ToolkitTexts_);
    if (!UkrainianUi && FormTexts_.load(DataFilePath("tolvanta_ru.qm"))) {
        QCoreApplication::installTranslator(&FormTexts_);
        FormTextsLoaded_ = true;
    }
}

InterfaceLanguage::~InterfaceLanguage()
{
    QCoreApplication::removeTranslator(&FormTexts_);
    QCoreApplication::removeTranslator(&ToolkitTexts_);
    UkrainianUi = PreviousUkrainianUi_;
}

void ChooseLanguageForNextStart(bool ukrainian)
{
    WriteSetting(kSection, kKey, ukrainian ? "Ukrainian" : "Russian");
}

} // namespace tolvanta
