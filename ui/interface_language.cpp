#include "ui/interface_language.h"

#include "ui/data_files.h"
#include "ui/settings.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMutex>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSet>
#include <QTabBar>
#include <QTableWidget>
#include <QTextEdit>
#include <QTreeWidget>

#include <optional>
#include <vector>

namespace tolvanta {

bool UkrainianUi = true;

namespace {
const char* const kSection = "Language";
const char* const kKey = "Lang";

InterfaceLanguage* s_current = nullptr;
} // namespace

// The only translator installed: it hands each lookup on to the translations of the language
// in force and remembers what every produced text was made from, so that a switch can find
// the text again in whichever widget shows it. Windows set their texts once, when built;
// this spares each of them a second copy of every caption for the switch.
class InterfaceLanguage::Recorder : public QTranslator {
  public:
    // Never empty, or Qt would not tell the windows when it is installed or removed.
    bool isEmpty() const override { return false; }

    QString translate(const char* context, const char* source, const char* disambiguation,
                      int n) const override
    {
        const QMutexLocker lock(&m_mutex);
        QString produced =
            m_formTexts ? m_formTexts->translate(context, source, disambiguation, n) : QString();
        if (produced.isEmpty() && m_toolkitTexts)
            produced = m_toolkitTexts->translate(context, source, disambiguation, n);
        if (source && *source)
            m_origins.insert(produced.isEmpty() ? QString::fromUtf8(source) : produced,
                             Origin{context, source, disambiguation, n});
        return produced;
    }

    // The translations of one language; the form texts are none for Ukrainian, whose texts
    // are the sources themselves. Returns whether the form texts were found.
    bool Load(bool ukrainian)
    {
        auto toolkit = std::make_unique<QTranslator>();
        if (!toolkit->load(ukrainian ? "qtbase_uk" : "qtbase_ru",
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            toolkit.reset();
        auto form = std::make_unique<QTranslator>();
        if (ukrainian || !form->load(DataFilePath("tolvanta_ru.qm")))
            form.reset();
        const bool formLoaded = form != nullptr;
        const QMutexLocker lock(&m_mutex);
        m_toolkitTexts = std::move(toolkit);
        m_formTexts = std::move(form);
        return formLoaded;
    }

    // The text once produced as shown, produced again in the language now in force; nothing
    // for a text no lookup produced, which is the user's or composed by its window.
    std::optional<QString> Renewed(const QString& shown) const
    {
        if (shown.isEmpty())
            return std::nullopt;
        Origin origin;
        {
            const QMutexLocker lock(&m_mutex);
            const auto found = m_origins.constFind(shown);
            if (found == m_origins.cend())
                return std::nullopt;
            origin = *found;
        }
        return QCoreApplication::translate(
            origin.Context.constData(), origin.Source.constData(),
            origin.Disambiguation.isNull() ? nullptr : origin.Disambiguation.constData(), origin.N);
    }

  private:
    struct Origin {
        QByteArray Context;
        QByteArray Source;
        QByteArray Disambiguation;
        int N = -1;
    };

    mutable QMutex m_mutex;
    mutable QHash<QString, Origin> m_origins;
    std::unique_ptr<QTranslator> m_formTexts;
    std::unique_ptr<QTranslator> m_toolkitTexts;
};

namespace {

using Recorder = InterfaceLanguage::Recorder;

template <class Setter> void Renew(const Recorder& recorder, const QString& shown, Setter set)
{
    if (const std::optional<QString> text = recorder.Renewed(shown); text && *text != shown)
        set(*text);
}

void RenewAction(const Recorder& recorder, QAction& action)
{
    Renew(recorder, action.text(), [&](const QString& t) { action.setText(t); });
    Renew(recorder, action.iconText(), [&](const QString& t) { action.setIconText(t); });
    Renew(recorder, action.toolTip(), [&](const QString& t) { action.setToolTip(t); });
    Renew(recorder, action.statusTip(), [&](const QString& t) { action.setStatusTip(t); });
    Renew(recorder, action.whatsThis(), [&](const QString& t) { action.setWhatsThis(t); });
}

// An editable combo box and a list hold the user's names; only fixed choices are renewed.
void RenewWidget(const Recorder& recorder, QWidget& widget)
{
    Renew(recorder, widget.windowTitle(), [&](const QString& t) { widget.setWindowTitle(t); });
    Renew(recorder, widget.toolTip(), [&](const QString& t) { widget.setToolTip(t); });
    Renew(recorder, widget.statusTip(), [&](const QString& t) { widget.setStatusTip(t); });
    Renew(recorder, widget.whatsThis(), [&](const QString& t) { widget.setWhatsThis(t); });

    if (auto* button = qobject_cast<QAbstractButton*>(&widget)) {
        Renew(recorder, button->text(), [&](const QString& t) { button->setText(t); });
    } else if (auto* label = qobject_cast<QLabel*>(&widget)) {
        Renew(recorder, label->text(), [&](const QString& t) { label->setText(t); });
    } else if (auto* edit = qobject_cast<QLineEdit*>(&widget)) {
        Renew(recorder, edit->placeholderText(),
              [&](const QString& t) { edit->setPlaceholderText(t); });
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(&widget)) {
        Renew(recorder, plain->placeholderText(),
              [&](const QString& t) { plain->setPlaceholderText(t); });
    } else if (auto* rich = qobject_cast<QTextEdit*>(&widget)) {
        Renew(recorder, rich->placeholderText(),
              [&](const QString& t) { rich->setPlaceholderText(t); });
    } else if (auto* box = qobject_cast<QGroupBox*>(&widget)) {
        Renew(recorder, box->title(), [&](const QString& t) { box->setTitle(t); });
    } else if (auto* tabs = qobject_cast<QTabBar*>(&widget)) {
        for (int i = 0; i < tabs->count(); ++i) {
            Renew(recorder, tabs->tabText(i), [&](const QString& t) { tabs->setTabText(i, t); });
            Renew(recorder, tabs->tabToolTip(i),
                  [&](const QString& t) { tabs->setTabToolTip(i, t); });
            Renew(recorder, tabs->tabWhatsThis(i),
                  [&](const QString& t) { tabs->setTabWhatsThis(i, t); });
        }
    } else if (auto* choice = qobject_cast<QComboBox*>(&widget); choice && !choice->isEditable()) {
        for (int i = 0; i < choice->count(); ++i)
            Renew(recorder, choice->itemText(i),
                  [&](const QString& t) { choice->setItemText(i, t); });
    } else if (auto* table = qobject_cast<QTableWidget*>(&widget)) {
        for (int c = 0; c < table->columnCount(); ++c)
            if (QTableWidgetItem* item = table->horizontalHeaderItem(c))
                Renew(recorder, item->text(), [&](const QString& t) { item->setText(t); });
        for (int r = 0; r < table->rowCount(); ++r)
            if (QTableWidgetItem* item = table->verticalHeaderItem(r))
                Renew(recorder, item->text(), [&](const QString& t) { item->setText(t); });
    } else if (auto* tree = qobject_cast<QTreeWidget*>(&widget)) {
        if (QTreeWidgetItem* header = tree->headerItem())
            for (int c = 0; c < header->columnCount(); ++c)
                Renew(recorder, header->text(c), [&](const QString& t) { header->setText(c, t); });
    }
}

// Hidden windows and dialogs built ahead of use are among all widgets, so they are shown
// in the new language when they next open.
void RenewEveryWidget(const Recorder& recorder)
{
    QSet<QAction*> actions;
    for (QWidget* widget : QApplication::allWidgets()) {
        RenewWidget(recorder, *widget);
        for (QAction* action : widget->actions())
            actions.insert(action);
        for (QAction* action : widget->findChildren<QAction*>(Qt::FindDirectChildrenOnly))
            actions.insert(action);
    }
    for (QAction* action : actions)
        RenewAction(recorder, *action);
}

// The refreshes of objects that are no widgets. Kept here rather than watched for on the
// application, whose event filters would see every event of the program.
struct Watch {
    QPointer<QObject> Owner;
    std::function<void()> Refresh;
};
std::vector<Watch> s_watches;

void RefreshWatchers()
{
    std::erase_if(s_watches, [](const Watch& watch) { return watch.Owner.isNull(); });
    // A refresh may register another; the copy keeps the loop on the list as it was.
    const std::vector<Watch> watches = s_watches;
    for (const Watch& watch : watches)
        if (!watch.Owner.isNull())
            watch.Refresh();
}

} // namespace

InterfaceLanguage::InterfaceLanguage()
    : m_previousUkrainianUi(UkrainianUi), m_recorder(std::make_unique<Recorder>())
{
    UkrainianUi = ReadSetting(kSection, kKey, "Ukrainian") != "Russian";
    m_formTextsLoaded = m_recorder->Load(UkrainianUi);
    QCoreApplication::installTranslator(m_recorder.get());
    s_current = this;
}

InterfaceLanguage::~InterfaceLanguage()
{
    if (s_current == this)
        s_current = nullptr;
    QCoreApplication::removeTranslator(m_recorder.get());
    UkrainianUi = m_previousUkrainianUi;
}

InterfaceLanguage* InterfaceLanguage::Current()
{
    return s_current;
}

// The widgets are renewed before the windows are told, so that a window composing a text
// from form texts finds them already in the new language. The application is told once, as
// installing a translator tells it; removing and installing the recorder again would tell it
// twice, and every window would compose its texts twice.
void InterfaceLanguage::Switch(bool ukrainian)
{
    if (ukrainian == UkrainianUi)
        return;
    UkrainianUi = ukrainian;
    m_formTextsLoaded = m_recorder->Load(ukrainian);
    RenewEveryWidget(*m_recorder);
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
    RefreshWatchers();
}

void ChooseLanguageForNextStart(bool ukrainian)
{
    WriteSetting(kSection, kKey, ukrainian ? "Ukrainian" : "Russian");
}

void ChooseInterfaceLanguage(bool ukrainian)
{
    ChooseLanguageForNextStart(ukrainian);
    if (InterfaceLanguage* language = InterfaceLanguage::Current())
        language->Switch(ukrainian);
}

void WhenLanguageChanges(QObject& owner, std::function<void()> refresh)
{
    s_watches.push_back({&owner, std::move(refresh)});
}

} // namespace tolvanta
