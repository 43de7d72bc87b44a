/*
 * Turns the source page's requests into edits of the current evaluation. Each SourcePage signal is
 * connected to a handler, which reads the panel together with the observation and calibration data
 * dialogs into a SourceInput. That input is handed to the model functions that make, change or
 * delete a source. The handler then updates the page, the correlation grid, the evaluation list
 * and the main window's status line. A changed source is made in full before the old one is
 * removed, and it takes the old one's place in the table order. Notes gathered through Steps are
 * cleared at each confirm and appended to the done message. Live figures are recomputed from the
 * panel without storing anything.
 */
#include "editor/source_commands.h"

#include "editor/calibration_data_dialog.h"
#include "editor/correlation_page.h"
#include "editor/count_dialog.h"
#include "editor/field_values.h"
#include "editor/fit_window.h"
#include "editor/main_window.h"
#include "editor/name_dialog.h"
#include "editor/observations_dialog.h"
#include "editor/source_page.h"
#include "editor/source_table.h"
#include "model/document.h"
#include "model/errors.h"
#include "model/figure_edit.h"
#include "model/number_format.h"
#include "model/source_input.h"
#include "model/source_search.h"
#include "model/table_order.h"
#include "ui/dialogs.h"
#include "ui/interface_language.h"
#include "ui/qt_text.h"
#include "ui/settings.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QListWidget>
#include <QSignalBlocker>
#include <QTabWidget>

#include <algorithm>
#include <cmath>

namespace tolvanta {

namespace {
// The slots of the observation grid before the user has said how many observations there are.
constexpr int kFirstObservationSlots = 10;

// The decimals that give an uncertainty two significant digits, whatever the number format
// of the results: a figure of 0.0000 would tell the user nothing.
int Decimals(double u)
{
    // The negated test also catches NaN, so zero, negative, NaN and infinite uncertainties all
    // fall back to 4 decimals.
    if (!(u > 0) || !std::isfinite(u))
        return 4;
    // For u = 0.0123: log10 is about -1.91, floor gives -2, and 1 - (-2) = 3 decimals, printed as
    // 0.012. For u = 250: floor gives 2, 1 - 2 = -1 is clamped to 0, printed as 250.
    return std::clamp(1 - int(std::floor(std::log10(u))), 0, 15);
}

QString Figure(double x, int decimals, const QString& unit)
{
    // Always fixed notation. The point is then swapped for the separator of the output format read
    // from the settings at this call.
    QString text = QString::number(x, 'f', decimals);
    text.replace('.', QChar(CurrentOutFormat().DecimalSeparator));
    return unit.isEmpty() ? text : text + " " + unit;
}

// A type A source: the mean (a digit finer than its uncertainty), the standard deviation,
// the standard uncertainty of the mean and the degrees of freedom; a type B source: its
// standard uncertainty.
QString LiveFigures(const PanelSource& source, const QString& unit)
{
    if (source.Kind == SourceKind::B)
        return "u = " + Figure(source.B.StdUncert, Decimals(source.B.StdUncert), unit);
    const TypeASource& a = source.A;
    const int decimals = Decimals(a.StdUncert);
    // A given standard deviation is used as is; otherwise it is recovered from the uncertainty of
    // the mean, e.g. u = 0.02 with 25 observations gives s = 0.1.
    const double s = a.SdGiven ? a.Sd : a.StdUncert * std::sqrt(double(a.ObsCount));
    // Explicit degrees of freedom win. If a standard deviation was given without them, 0 goes to
    // DegFreeText; otherwise it is the observation count minus one.
    const std::int32_t nu = a.DegFree != 0 ? a.DegFree : (a.SdGiven ? 0 : a.ObsCount - 1);
    // The mean gets one decimal more than the deviation and the uncertainty.
    return QString("x̄ = %1\ns = %2\nu = %3\nν = %4")
        .arg(Figure(a.Value, decimals + 1, unit), Figure(s, decimals, unit),
             Figure(a.StdUncert, decimals, unit), DegFreeText(nu));
}
} // namespace

// The page, grids and list are taken from the window once, here. The dialogs are parented to the
// window, so they live as long as it does.
SourceCommands::SourceCommands(MainWindow& window)
    : QObject(&window), m_window(window), m_document(window.document()),
      m_page(window.sourcePage()), m_correlationPage(window.correlationPage()),
      m_evaluationList(window.evaluationList()), m_pages(window.pages())
{
    setObjectName("sourceCommands");
    m_nameDialog = new NameDialog(&window);
    m_observationsDialog = new ObservationsDialog(&window);
    m_calibrationDataDialog = new CalibrationDataDialog(&window);
    m_fitWindow = new FitWindow(&window);
    m_countDialog = new CountDialog(&window);
    // The lookup runs each time the fit window asks, so it follows whatever source name the panel
    // shows at that moment.
    m_fitWindow->SetSourceLookup([this] { return FindCalibration(m_page->SourceName()); });

    connect(m_page, &SourcePage::AddSourceRequested, this, &SourceCommands::onAddSource);
    connect(m_page, &SourcePage::ConfirmRequested, this, &SourceCommands::onConfirmChanges);
    connect(m_page, &SourcePage::DeleteRequested, this, &SourceCommands::onDeleteSource);
    connect(m_page, &SourcePage::NewRowChosen, this, &SourceCommands::onNewRow);
    connect(m_page, &SourcePage::MoveRowRequested, this, &SourceCommands::onMoveRow);
    connect(m_page, &SourcePage::CellEdited, this, &SourceCommands::onCellEdited);
    connect(m_page, &SourcePage::LoadFileRequested, this, &SourceCommands::onLoadFile);
    connect(m_page, &SourcePage::EnterValuesRequested, this, &SourceCommands::onEnterValues);
    connect(m_page, &SourcePage::PasteObservationsRequested, this,
            &SourceCommands::onPasteObservations);
    connect(m_page, &SourcePage::InputEdited, this, &SourceCommands::ShowLiveFigures);
    connect(m_page, &SourcePage::CountRequested, this, &SourceCommands::onCount);
    connect(m_page, &SourcePage::CalibrationDataRequested, this,
            &SourceCommands::onCalibrationData);
    connect(m_page, &SourcePage::FitRequested, this, &SourceCommands::onShowFit);

    connect(m_page, &SourcePage::DataGridsEmptied, this, &SourceCommands::EmptyDataGrids);
    connect(m_page, &SourcePage::ObservationsShown, this, &SourceCommands::ShowObservations);
    connect(m_page, &SourcePage::CalibrationShown, this, &SourceCommands::ShowCalibration);
}

SourceCommands::~SourceCommands() = default;

bool SourceCommands::PageActive() const
{
    // Handlers guarded by this ignore requests while another tab of the window is shown.
    return m_pages->currentWidget() == m_page;
}

Evaluation& SourceCommands::Current() const
{
    return m_document.Current();
}

// ---- Starting a new source ---------------------------------------------------------------

void SourceCommands::onAddSource()
{
    if (!PageActive())
        return;
    // The panel is reset before the name dialog opens. The dialog's name is then passed to the
    // page and cleared, so the next add starts empty.
    BeginNewSource();
    ExecModal(*m_nameDialog);
    m_page->NameNewSource(m_nameDialog->Name());
    m_nameDialog->Clear();
    InviteParameters();
    m_page->OpenForEditing();
}

// The table's new row: a new source as "Додати нову..." starts it, named in the row or the
// panel rather than in a dialog. A new source already in the panel is kept as typed.
void SourceCommands::onNewRow()
{
    if (m_page->ChosenName().isEmpty())
        return;
    BeginNewSource();
    m_page->NameNewSource(QString());
    m_page->SetTextsEnabled(true);
    InviteParameters();
}

void SourceCommands::BeginNewSource()
{
    // A file chosen for the previous source is forgotten, so PanelInput cannot attach it to the
    // new one.
    m_chosenFile.clear();
    m_page->ClearChoice(); // the figures of the panel now belong to the new row
    m_page->StartNewSource();
    // Both data dialogs shrink to a minimal grid, because PanelInput reads every slot and cell,
    // and old data would otherwise ride into the new source.
    m_observationsDialog->SetShape(1, 1);
    m_calibrationDataDialog->SetShape(1, 2);
}

void SourceCommands::InviteParameters()
{
    m_window.Inform(FromUtf8(Msg("Введіть параметри джерела(складової) невизначеності. Для "
                                 "підтвредження - кнопка \"Підтвердити зміни\"",
                                 "Введите параметры источника(составляющей) "
                                 "неопределенности. Для подтверждения - кнопка "
                                 "\"Подтвердить изменения\"")));
}

// ---- The table ---------------------------------------------------------------------------

// Only the table's order changes: the calculation and its results stay as they are.
void SourceCommands::onMoveRow(int from, int to)
{
    // Only the table's order is touched, and DocumentRearranged is reported rather than
    // DocumentEdited.
    MoveTableRow(Current(), from, to);
    m_window.DocumentRearranged();
    ShowTable();
}

// A cell typed into changes the panel's field, and a stored source is then confirmed as
// "Підтвердити зміни" confirms it; a new source waits for the user's confirmation. A refused
// text is told once and its cell marked.
void SourceCommands::onCellEdited(const QString& source, int column, const QString& text)
{
    // Edits to any row other than the chosen source are ignored.
    if (source != m_page->ChosenName())
        return;
    m_notes.clear();
    try {
        switch (column) {
        case SourceTable::Name:
            m_page->SetSourceName(text);
            break;
        case SourceTable::Unit:
            m_page->SetSourceUnit(text);
            break;
        case SourceTable::Estimate:
            // StrToValue and EstimateEdit throw on a text they refuse; the catch below then
            // reports it and marks the cell, and the panel stays unchanged.
            m_page->ShowFigureEdit(EstimateEdit(PanelInput(), StrToValue(text.toStdString())));
            break;
        case SourceTable::Uncertainty:
            m_page->ShowFigureEdit(UncertaintyEdit(PanelInput(), StrToValue(text.toStdString())));
            break;
        default:
            return;
        }
    } catch (const std::exception& error) {
        const QString message = QString::fromStdString(ErrorText(error, UkrainianUi));
        ShowMessage(&m_window, message);
        m_page->MarkRefusedCell(source, column, message);
        return;
    }
    // An empty name is the table's new row: its source waits for "Підтвердити зміни".
    if (source.isEmpty())
        return;
    // ApplyChanges returns its refusal text, or an empty string once the change is stored.
    if (const QString refusal = ApplyChanges(); !refusal.isEmpty())
        m_page->MarkRefusedCell(source, column, refusal);
}

void SourceCommands::ShowTable()
{
    m_page->ShowSourceTable();
    ShowLiveFigures();
}

// ---- Reading the panel -------------------------------------------------------------------

SourceInput SourceCommands::PanelInput() const
{
    // Every observation slot is appended, empty ones included, in slot order.
    SourceInput input = m_page->Input();
    for (int k = 0; k < m_observationsDialog->SlotCount(); ++k)
        input.Observations.push_back(m_observationsDialog->SlotText(k).toStdString());
    // Row 0 of the dialog is its header; CalibData starts below it.
    for (int m = 0; m < m_calibrationDataDialog->ColumnCount(); ++m) {
        std::vector<std::string> column;
        for (int row = 1; row < m_calibrationDataDialog->RowCount(); ++row)
            column.push_back(m_calibrationDataDialog->Cell(m, row).toStdString());
        input.CalibrationData.push_back(std::move(column));
    }
    // A file is used only while the page names it, and never the document's own file.
    const QString& currentFile = m_window.currentFileName();
    if (m_page->ChosenFileShown() && !m_chosenFile.isEmpty() && m_chosenFile != currentFile)
        input.File = m_chosenFile.toStdString();
    return input;
}

SourceInputSteps SourceCommands::Steps()
{
    // The first step shows the first n observation texts on the page. The second adds a message to
    // m_notes and shows the word for infinite degrees of freedom.
    return {[this](int n) { ShowObservationTexts(n); },
            [this](const Message& message, const Message& infinity) {
                m_notes << QString::fromStdString(MessageText(message, UkrainianUi));
                m_page->ShowDegreesWord(QString::fromStdString(MessageText(infinity, UkrainianUi)));
            }};
}

void SourceCommands::InformDone(const char* uk, const char* ru)
{
    // The done text comes first, then each note, all joined by single spaces.
    m_window.Inform((QStringList{FromUtf8(Msg(uk, ru))} + m_notes).join(QChar(' ')));
}

void SourceCommands::ShowObservationTexts(int n)
{
    QStringList texts;
    for (int k = 0; k < n; ++k)
        texts << m_observationsDialog->SlotText(k);
    m_page->ShowObservationTexts(texts);
}

// ---- Adding and applying -----------------------------------------------------------------

void SourceCommands::onConfirmChanges()
{
    if (!PageActive())
        return;
    m_notes.clear();
    // An empty chosen name means the panel holds a new source.
    if (m_page->ChosenName().isEmpty())
        AddSource();
    else
        ApplyChanges();
}

void SourceCommands::AddSource()
{
    // Texts are enabled before the attempt, so they stay editable even when the source is refused.
    m_page->SetTextsEnabled(true);
    try {
        // MakeAddedSource throws on any refused input, before anything is stored.
        PanelSource record = MakeAddedSource(Current(), PanelInput(), Steps());
        AddRecord(record);
    } catch (const std::exception& error) {
        ShowMessage(&m_window, QString::fromStdString(ChangeRefusedText(error, UkrainianUi)));
        return;
    }
    m_window.DocumentEdited();
    ShowTable();
    InformDone("Зміни зроблені.", "Изменения сделаны.");
}

QString SourceCommands::ApplyChanges()
{
    try {
        // MakeChangedSource only builds and checks; the document is untouched if it throws.
        SourceChange change =
            MakeChangedSource(Current(), ToUtf8(m_page->ChosenName()), PanelInput(), Steps());
        // Nothing was changed until here; now the old source goes and the new one comes, in
        // the old one's row of the table.
        const FoundSource& old = change.Old;
        const std::string oldName = old.Source.Name();
        // The old name leaves the page list, and its column leaves the correlation grid, before
        // the new record's are added.
        RemoveSource(oldName, old.GlobalIndex, old.Source.Nested);
        AddRecord(change.New);
        // The table order is renamed so the new record sits in the old one's row.
        RenameInTableOrder(Current(), oldName, change.New.Name());
    } catch (const std::exception& error) {
        const QString message = QString::fromStdString(ChangeRefusedText(error, UkrainianUi));
        ShowMessage(&m_window, message);
        return message;
    }
    ShowTable();
    // DocumentEdited's result tells whether the stored source actually differs, choosing between
    // the two messages.
    if (m_window.DocumentEdited())
        InformDone("Зміни зроблені.", "Изменения сделаны");
    else
        InformDone("Змін немає: джерело таке, як було.", "Изменений нет: источник такой, как был.");
    // The empty string tells onCellEdited the change went through.
    return QString();
}

void SourceCommands::AddRecord(PanelSource& record)
{
    Evaluation& eval = Current();
    const std::string name = record.Name();
    // A non-null result is the nested evaluation the record carries; its results are shown and its
    // evaluations join the list.
    if (Evaluation* stored = StorePanelSource(eval, record)) {
        m_page->ShowStoredComputed(*stored, record.FromFile);
        AppendEntries(*stored);
    }
    m_page->AddSourceName(FromUtf8(name));
    // The source is looked up after storing, so the grid column goes in at the index the
    // evaluation actually gave it.
    if (const std::optional<FoundSource> added = FindSource(eval, name))
        m_correlationPage->InsertGridSource(added->GlobalIndex, FromUtf8(name));
}

void SourceCommands::RemoveSource(std::string name, int globalIndex, Evaluation* nested)
{
    m_page->RemoveSourceName(FromUtf8(name));
    m_correlationPage->RemoveGridSource(globalIndex);
    if (nested)
        RemoveEntries(*nested);
    // DeleteSource comes last, after the grid and the evaluation list have used the index and the
    // nested evaluation.
    Current().DeleteSource(name);
}

void SourceCommands::AppendEntries(Evaluation& stored)
{
    // The blocker keeps the list from emitting selection signals while entries are added.
    const QSignalBlocker blocker(m_evaluationList);
    for (const Evaluation* eval : m_document.AppendEntries(stored))
        m_evaluationList->addItem(FromUtf8(eval->OutName));
}

// The evaluation being edited keeps its entry selected when entries before it go.
void SourceCommands::RemoveEntries(Evaluation& nested)
{
    const QSignalBlocker blocker(m_evaluationList);
    // takeItem detaches each entry at the index the document reports, and delete frees it.
    for (int index : m_document.RemoveEntries(nested))
        delete m_evaluationList->takeItem(index);
    // The list's selection is set back to the document's current evaluation, whose row may have
    // moved up.
    m_evaluationList->setCurrentRow(m_document.CurrentEvaluation);
}

// ---- Deleting ----------------------------------------------------------------------------

void SourceCommands::onDeleteSource()
{
    // Editing is enabled even when the request comes while another tab is shown.
    m_page->EnableEditing();
    if (!PageActive())
        return;
    try {
        // SourceToDelete picks the source from the chosen and typed names and throws when neither
        // gives one to delete.
        const FoundSource found =
            SourceToDelete(Current(), ToUtf8(m_page->ChosenName()), ToUtf8(m_page->SourceName()));
        RemoveSource(found.Source.Name(), found.GlobalIndex, found.Source.Nested);
    } catch (const std::exception& error) {
        ShowError(&m_window, error);
        return;
    }
    m_window.DocumentEdited();
    // Only the table is redrawn, not the live figures, since the panel is emptied next.
    m_page->ShowSourceTable();
    m_page->EmptyAfterDeletion();
    m_window.Inform(FromUtf8(Msg("Змінну видалено.", "Переменная удалена.")));
}

// ---- Choosing a file for a computed source -----------------------------------------------

void SourceCommands::onLoadFile()
{
    const QString fileName =
        ChooseOpenFile(&m_window, {tr("Відкрити файл невизначеності"),
                                   {tr("Файли невизначеності (*.tvl)"), tr("Будь-які файли (*)")},
                                   "tvl"});
    // The previous choice is dropped before the outcome is known, so a cancel or a refused file
    // leaves no file chosen.
    m_page->HideChosenFile();
    m_chosenFile.clear();
    if (fileName.isEmpty())
        return;
    const QString& currentFile = m_window.currentFileName();
    // Both the path text and QFileInfo are compared, so the open document reached by another path
    // is refused too. The check is skipped while the document has no file.
    if (!currentFile.isEmpty() &&
        (fileName == currentFile || QFileInfo(fileName) == QFileInfo(currentFile))) {
        ShowMessage(&m_window, FromUtf8(Msg("Вибраний Вами файл є поточним. Його не можна "
                                            "використовувати.",
                                            "Выбранный Вами файл является поточным. Его нельзя "
                                            "использовать")));
        return;
    }
    m_chosenFile = fileName;
    m_page->ShowChosenFile(QFileInfo(fileName).fileName());
}

// ---- The data dialogs --------------------------------------------------------------------

void SourceCommands::onEnterValues()
{
    QStringList kept;
    // Each slot's text, cut to its first 49 characters, is kept to refill the grid after it is
    // laid out anew.
    for (int k = 0; k < m_observationsDialog->SlotCount(); ++k)
        kept << m_observationsDialog->SlotText(k).left(49);

    // No count yet: a first grid to type or paste the observations into.
    const std::string count =
        QString::fromStdString(m_page->Input().ObservationCount).trimmed().toStdString();
    // Without a typed count, the grid gets as many slots as the page holds observations, at least
    // 10: 14 observations give 14 slots, 3 give 10.
    std::int32_t n = std::max(int(m_page->Observations().size()), kFirstObservationSlots);
    if (!count.empty()) {
        try {
            // ObservationsToEnter throws on a count it refuses; the dialog then does not open.
            n = ObservationsToEnter(count);
        } catch (const TolvantaError& error) {
            ShowError(&m_window, error);
            return;
        }
    }
    m_observationsDialog->LayoutObservationGrid(n);
    for (int k = 0; k < int(kept.size()) && k < m_observationsDialog->SlotCount(); ++k)
        m_observationsDialog->SetSlotText(k, kept[k]);
    // Slots from n onward are emptied, so kept texts beyond the new count are not read back.
    m_observationsDialog->EmptyBelow(n);

    ExecModal(*m_observationsDialog);
    // The count taken is the number of filled slots once the dialog closes.
    TakeObservations(m_observationsDialog->FilledCount());
}

// The count follows the values in the grid, whatever was typed before them.
void SourceCommands::TakeObservations(int n)
{
    // A grid with no values leaves the typed count as it was.
    if (n > 0)
        m_page->ShowObservationCount(n);
    ShowObservationTexts(n);
}

void SourceCommands::onPasteObservations()
{
    // FillFromText lays the clipboard text into the grid; the filled slots then set the count.
    m_observationsDialog->FillFromText(QApplication::clipboard()->text());
    const int n = m_observationsDialog->FilledCount();
    TakeObservations(n);
    m_window.Inform(FromUtf8(Msg("Вставлено результатів спостережень: ",
                                 "Вставлено результатов наблюдений: ")) +
                    QString::number(n));
}

void SourceCommands::onCount()
{
    // A cancelled count dialog changes nothing.
    if (ExecModal(*m_countDialog) != QDialog::Accepted)
        return;
    const std::int32_t count = m_countDialog->Count();
    // The count's square root is shown, e.g. 400 gives 20, together with the text DegFreeText
    // gives for 0.
    m_page->ShowCount(FormatValue(std::sqrt(double(count))), DegFreeText(0));
    // At least one slot must exist to take the count text in slot 0.
    if (m_observationsDialog->SlotCount() < 1)
        m_observationsDialog->LayoutObservationGrid(1);
    m_observationsDialog->SetSlotText(0, m_countDialog->CountText().trimmed());
}

void SourceCommands::onCalibrationData()
{
    try {
        const SourceInput input = m_page->Input();
        // CalibrationGridShape throws on counts it refuses; the dialog then does not open.
        const CalibrationShape shape = CalibrationGridShape(input.RepeatCount, input.StandardCount);
        m_calibrationDataDialog->Prepare(shape.Repeats, shape.Standards);
    } catch (const TolvantaError& error) {
        ShowError(&m_window, error);
        return;
    }
    // A stored calibration source of the chosen name fills the grid; a new source keeps the empty
    // grid.
    if (const CalibrationSource* source = FindCalibration(m_page->ChosenName()))
        m_calibrationDataDialog->Fill(*source);
    ExecModal(*m_calibrationDataDialog);
}

void SourceCommands::onShowFit()
{
    m_fitWindow->Redraw();
    ExecModal(*m_fitWindow);
}

const CalibrationSource* SourceCommands::FindCalibration(const QString& name) const
{
    const std::string wanted = ToUtf8(name);
    const auto& list = Current().SourcesG;
    // The list is searched from its end, so among sources sharing a name the last one is returned.
    for (auto g = list.rbegin(); g != list.rend(); ++g)
        if ((*g)->Name == wanted)
            return g->get();
    return nullptr;
}

// ---- Following the page ------------------------------------------------------------------

void SourceCommands::EmptyDataGrids()
{
    m_observationsDialog->EmptyCells();
    m_calibrationDataDialog->EmptyCells();
}

void SourceCommands::ShowObservations()
{
    // A count that does not parse counts as 0. The result is clamped to 0 through
    // kMostObservations before the grid is laid out.
    const std::optional<std::int32_t> typed = ParseInteger(m_page->Input().ObservationCount);
    const int n = std::clamp(typed.value_or(0), 0, kMostObservations);
    m_observationsDialog->LayoutObservationGrid(n);
    m_observationsDialog->EmptyBelow(n);
    const QStringList observations = m_page->Observations();
    for (int k = 0; k < m_observationsDialog->SlotCount() && k < observations.size(); ++k)
        m_observationsDialog->SetSlotText(k, observations[k]);
    ShowLiveFigures();
}

// The figures a record made from the panel would have, beside the panel and in its row of
// the table; none while the panel makes none. A computed source is not made here: its row
// stays as stored.
void SourceCommands::ShowLiveFigures()
{
    const SourceInput input = PanelInput();
    // Only the side figures are emptied here; ShowLiveRow is not called, so the row keeps what it
    // showed.
    if (input.Kind == SourceKind::C)
        return m_page->ShowLiveFigures(QString());
    std::optional<PanelSource> record;
    try {
        // Any refusal leaves the record empty: no figures, and the live row cleared below.
        record = MakePanelSource(input, SourceOperation::Add);
    } catch (const std::exception&) {
    }
    QString figures;
    // A G record gets a live row but no side figures.
    if (record && record->Kind != SourceKind::G)
        figures = LiveFigures(*record, FromUtf8(input.Unit));
    m_page->ShowLiveFigures(figures);
    if (!record)
        return m_page->ShowLiveRow(nullptr);
    // The sub-record matching the kind is chosen. Both it and row live only on this stack frame,
    // so the page may use them only during the call.
    SourceRecord* fields = record->Kind == SourceKind::A   ? static_cast<SourceRecord*>(&record->A)
                           : record->Kind == SourceKind::B ? static_cast<SourceRecord*>(&record->B)
                                                           : &record->G;
    const SourceRef row{record->Kind, 0, fields, nullptr};
    m_page->ShowLiveRow(&row);
}

void SourceCommands::ShowCalibration(const CalibrationSource& source)
{
    // The grid takes the source's shape before Fill writes its data into it.
    m_calibrationDataDialog->Prepare(source.RepeatCount, source.StandardCount);
    m_calibrationDataDialog->Fill(source);
    ShowLiveFigures();
}

} // namespace tolvanta
