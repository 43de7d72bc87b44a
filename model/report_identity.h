#pragma once
// Who made a report, for whom and of what, as a calibration certificate names them. Texts
// are UTF-8 and any of them may be empty.

#include <string>

namespace tolvanta {

// Of one report, kept in its document so that a reprint carries them.
struct ReportDetails {
    std::string ReportNumber;
    std::string Customer;
    std::string Item;
    std::string MeasuredOn;
    std::string PerformedBy;
    std::string ApprovedBy;

    bool operator==(const ReportDetails&) const = default;
};

struct ReportIdentity {
    // The laboratory's, kept in the settings rather than in a document.
    std::string Laboratory;
    std::string LaboratoryAddress;
    ReportDetails Details;
};

} // namespace tolvanta
