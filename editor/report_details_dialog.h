#pragma once
// The dialog "Реквізити звіту": the report's number, customer, item, date of measurement and
// the two people who sign it, asked before the preview. It starts from the details the
// document keeps, so that a reprint needs no typing.

#include "model/report_identity.h"

#include <QDialog>

#include <array>

class QLineEdit;

namespace tolvanta {

class ReportDetailsDialog : public QDialog {
    Q_OBJECT
  public:
    ReportDetailsDialog(const ReportDetails& details, QWidget* parent = nullptr);

    ReportDetails Details() const;

  private:
    static constexpr int kFieldCount = 6;
    std::array<QLineEdit*, kFieldCount> m_fields{};
};

} // namespace tolvanta
