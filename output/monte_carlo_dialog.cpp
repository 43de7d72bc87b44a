/*
 * Builds the Monte Carlo options dialog from two separate choices: fixed trials or the adaptive
 * procedure, and a new or a fixed seed. Each choice enables only its own field. The stored choices
 * are loaded when the dialog is built and again each time it is shown. Run checks the seed and
 * writes every field back before accepting. The caller then reads Settings() from the widgets as
 * they stand.
 */
#include "output/monte_carlo_dialog.h"

#include "ui/dialog_geometry.h"
#include "ui/dialogs.h"
#include "ui/interface_language.h"
#include "ui/qt_text.h"
#include "ui/settings.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <algorithm>
#include <climits>

namespace tolvanta {

namespace {
// ReadSettings and onRun must use the same section, or stored choices would never come back.
const char* const kSection = "MonteCarlo";
constexpr int kDefaultTrials = 1'000'000;
// Fewer trials give no interval worth the name at the usual levels of confidence.
constexpr int kFewestTrials = 100;

// Trims the text and parses it as an unsigned 64-bit number, giving no value for empty or
// non-numeric text. It also gives none above kLargestSeed: " 42 " gives 42, while
// "9007199254740992" gives no value.
std::optional<std::uint64_t> SeedValue(const QString& text)
{
    bool whole = false;
    const qulonglong seed = text.trimmed().toULongLong(&whole);
    if (!whole || seed > MonteCarloDialog::kLargestSeed)
        return std::nullopt;
    return seed;
}
} // namespace

MonteCarloDialog::MonteCarloDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName("monteCarloDialog");
    setWindowTitle(tr("Метод Монте-Карло"));

    auto* trialsBox = new QGroupBox(tr("Кількість випробувань"), this);
    trialsBox->setObjectName("trialsBox");
    m_fixedTrials = new QRadioButton(tr("Задана кількість випробувань M:"), trialsBox);
    m_fixedTrials->setObjectName("fixedTrials");
    m_trials = new QSpinBox(trialsBox);
    m_trials->setObjectName("trials");
    // The upper bound is DefaultTrialCap cut down to INT_MAX, since a spin box holds an int.
    m_trials->setRange(kFewestTrials, int(std::min<std::uint64_t>(DefaultTrialCap(), INT_MAX)));
    m_trials->setSingleStep(100'000);
    m_trials->setGroupSeparatorShown(true);
    m_adaptiveTrials = new QRadioButton(tr("Адаптивна процедура, значущих цифр u:"), trialsBox);
    m_adaptiveTrials->setObjectName("adaptiveTrials");
    m_adaptiveTrials->setToolTip(tr("Блоки по max(10^4, 100/(1 - p)) випробувань, доки "
                                    "оцінка, стандартна невизначеність і межі інтервалу "
                                    "охоплення не стануть стабільними"));
    m_digits = new QSpinBox(trialsBox);
    m_digits->setObjectName("digits");
    m_digits->setRange(1, 2);
    // Each pair gets its own group, so picking a trials choice never unchecks a seed choice.
    auto* trialGroup = new QButtonGroup(this);
    trialGroup->addButton(m_fixedTrials);
    trialGroup->addButton(m_adaptiveTrials);
    auto* trials = new QGridLayout(trialsBox);
    trials->addWidget(m_fixedTrials, 0, 0);
    trials->addWidget(m_trials, 0, 1);
    trials->addWidget(m_adaptiveTrials, 1, 0);
    trials->addWidget(m_digits, 1, 1);

    auto* seedBox = new QGroupBox(tr("Початкове число генератора"), this);
    seedBox->setObjectName("seedBox");
    m_newSeed = new QRadioButton(tr("Нове для кожного запуску"), seedBox);
    m_newSeed->setObjectName("newSeed");
    m_fixedSeed = new QRadioButton(tr("Задане (той самий результат за кожного запуску):"), seedBox);
    m_fixedSeed->setObjectName("fixedSeed");
    m_seed = new QLineEdit(seedBox);
    m_seed->setObjectName("seed");
    auto* seedGroup = new QButtonGroup(this);
    seedGroup->addButton(m_newSeed);
    seedGroup->addButton(m_fixedSeed);
    auto* seed = new QGridLayout(seedBox);
    seed->addWidget(m_newSeed, 0, 0, 1, 2);
    seed->addWidget(m_fixedSeed, 1, 0);
    seed->addWidget(m_seed, 1, 1);

    m_runButton = new QPushButton(tr("Обчислити"), this);
    m_runButton->setObjectName("runButton");
    m_runButton->setDefault(true);
    m_cancelButton = new QPushButton(tr("Скасувати"), this);
    m_cancelButton->setObjectName("cancelButton");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_runButton);
    buttons->addWidget(m_cancelButton);

    auto* layout = new QVBoxLayout(ScrolledContents(this));
    layout->addWidget(trialsBox);
    layout->addWidget(seedBox);
    layout->addLayout(buttons);

    // Each toggle re-runs EnableFields, so the enabled fields follow the checked choices.
    for (QRadioButton* choice : {m_fixedTrials, m_adaptiveTrials, m_newSeed, m_fixedSeed})
        connect(choice, &QRadioButton::toggled, this, &MonteCarloDialog::EnableFields);
    connect(m_runButton, &QPushButton::clicked, this, &MonteCarloDialog::onRun);
    connect(m_cancelButton, &QPushButton::clicked, this, &MonteCarloDialog::reject);
    ReadSettings();
}

void MonteCarloDialog::showEvent(QShowEvent* event)
{
    // Reading again at each show drops whatever a cancelled dialog left in the widgets.
    ReadSettings();
    QDialog::showEvent(event);
}

void MonteCarloDialog::ReadSettings()
{
    // Only a stored 1 counts as adaptive; any other value, or none, gives a fixed number of
    // trials.
    const bool adaptive = ReadIntSetting(kSection, "Adaptive", 0) == 1;
    m_adaptiveTrials->setChecked(adaptive);
    m_fixedTrials->setChecked(!adaptive);
    // The spin box clamps a stored value outside its range, so a stored 50 shows as 100.
    m_trials->setValue(ReadIntSetting(kSection, "Trials", kDefaultTrials));
    m_digits->setValue(ReadIntSetting(kSection, "Digits", 2));
    const bool fixedSeed = ReadIntSetting(kSection, "FixedSeed", 0) == 1;
    m_fixedSeed->setChecked(fixedSeed);
    m_newSeed->setChecked(!fixedSeed);
    m_seed->setText(ReadSetting(kSection, "Seed", "1"));
    // Called explicitly because setChecked on a button that is already checked emits no toggled
    // signal. Without this call the fields could keep a stale enabled state.
    EnableFields();
}

void MonteCarloDialog::EnableFields()
{
    m_trials->setEnabled(m_fixedTrials->isChecked());
    m_digits->setEnabled(m_adaptiveTrials->isChecked());
    m_seed->setEnabled(m_fixedSeed->isChecked());
}

MonteCarloSettings MonteCarloDialog::Settings() const
{
    MonteCarloSettings settings;
    settings.Adaptive = m_adaptiveTrials->isChecked();
    // Trials is filled even in adaptive mode. Digits is filled only in adaptive mode, and Seed
    // only for a fixed seed.
    settings.Trials = std::uint64_t(m_trials->value());
    if (settings.Adaptive)
        settings.Digits = m_digits->value();
    if (m_fixedSeed->isChecked())
        settings.Seed = SeedValue(m_seed->text());
    return settings;
}

void MonteCarloDialog::onRun()
{
    // The seed is checked only when a fixed seed is chosen; with a new seed the text is stored
    // unchecked.
    if (m_fixedSeed->isChecked() && !SeedValue(m_seed->text())) {
        ShowMessage(this, FromUtf8(Msg("Початкове число генератора має бути цілим числом від "
                                       "0 до 9007199254740991.",
                                       "Начальное число генератора должно быть целым числом "
                                       "от 0 до 9007199254740991.")));
        m_seed->setFocus();
        return;
    }
    // Every field is written, disabled ones too, so switching a choice back later restores its
    // last value.
    WriteIntSetting(kSection, "Adaptive", m_adaptiveTrials->isChecked() ? 1 : 0);
    WriteIntSetting(kSection, "Trials", m_trials->value());
    WriteIntSetting(kSection, "Digits", m_digits->value());
    WriteIntSetting(kSection, "FixedSeed", m_fixedSeed->isChecked() ? 1 : 0);
    WriteSetting(kSection, "Seed", m_seed->text().trimmed());
    // Accepting comes last, after the settings are written, so Run reads Settings() from a dialog
    // whose seed has passed the check.
    accept();
}

} // namespace tolvanta
