#include "output/report_dataset.h"

namespace tolvanta {

void TReportDataset::First()
{
    RecNo = 0;
    if (OnFirst)
        OnFirst();
}

void TReportDataset::Next()
{
    ++RecNo;
    if (OnNext)
        OnNext();
}

bool TReportDataset::Eof()
{
    bool eof = true;
    if (OnCheckEOF) {
        eof = false;
        OnCheckEOF(eof);
    }
    return eof;
}

} // namespace tolvanta
