/*
 * Shows one line edit per report detail, filled from a ReportDetails, and reads them back into a
 * new ReportDetails. A single table of object name, label and member pointer drives both the
 * constructor and Details, so each detail's edit and its field stay paired by index.
 */
#include "editor/report_details_dialog.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

namespace tolvanta {

namespace {

// Text is a pointer to a std::string member of ReportDetails, so the same entry both reads the
// detail into its edit and writes it back.
struct DetailField {
    const char* Name;
    const char* Label;
    std::string ReportDetails::*Text;
};

// The labels as page 1 of the report words them.
const std::array<DetailField, 6> kDetailFields = {{
    {"reportNumber", QT_TRANSLATE_NOOP("tolvanta::ReportDetailsDialog", "Номер звіту:"),
     &ReportDetails::ReportNumber},
    {"customer", QT_TRANSLATE_NOOP("tolvanta::ReportDetailsDialog", "Замовник:"),
     &ReportDetails::Customer},
    {"item", QT_TRANSLATE_NOOP("tolvanta::ReportDetailsDialog", "Об'єкт вимірювання:"),
     &ReportDetails::Item},
    {"measuredOn", QT_TRANSLATE_NOOP("tolvanta::ReportDetailsDialog", "Дата вимірювання:"),
     &ReportDetails::MeasuredOn},
    {"performedBy", QT_TRANSLATE_NOOP("tolvanta::ReportDetailsDialog", "Виконав:"),
     &ReportDetails::PerformedBy},
    {"approvedBy", QT_TRANSLATE_NOOP("tolvanta::ReportDetailsDialog", "Затвердив:"),
     &ReportDetails::ApprovedBy},
}};

} // namespace

ReportDetailsDialog::ReportDetailsDialog(const ReportDetails& details, QWidget* parent)
    : QDialog(parent)
{
    // The table and the m_fields array must have the same length; otherwise the loops would leave
    // edits unmade or index past the table.
    static_assert(kDetailFields.size() == kFieldCount);
    setObjectName("reportDetailsDialog");
    setWindowTitle(tr("Реквізити звіту"));

    auto* form = new QFormLayout;
    for (int k = 0; k < kFieldCount; ++k) {
        const DetailField& field = kDetailFields[k];
        m_fields[k] = new QLineEdit(QString::fromStdString(details.*field.Text), this);
        m_fields[k]->setObjectName(field.Name);
        // QT_TRANSLATE_NOOP only marks the label for translation under this class's context; tr
        // translates it here, at run time.
        form->addRow(tr(field.Label), m_fields[k]);
    }

    auto* okButton = new QPushButton(tr("OK"), this);
    okButton->setObjectName("okButton");
    okButton->setDefault(true);
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    auto* cancelButton = new QPushButton(tr("Скасувати"), this); // Escape answers it too
    cancelButton->setObjectName("cancelButton");
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    setMinimumWidth(420);
}

ReportDetails ReportDetailsDialog::Details() const
{
    ReportDetails details;
    for (int k = 0; k < kFieldCount; ++k)
        details.*kDetailFields[k].Text = m_fields[k]->text().trimmed().toStdString();
    return details;
}

} // namespace tolvanta
