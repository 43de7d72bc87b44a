/*
 * Moves a record cursor for the report engine and hands each move and the end test to the
 * program's callbacks.
 */
#include "output/report_dataset.h"

namespace tolvanta {

void ReportDataset::First()
{
    RecNo = 0;
    if (OnFirst)
        OnFirst();
}

void ReportDataset::Next()
{
    ++RecNo;
    if (OnNext)
        OnNext();
}

bool ReportDataset::Eof()
{
    bool eof = true;
    if (OnCheckEOF) {
        eof = false;
        OnCheckEOF(eof);
    }
    return eof;
}

} // namespace tolvanta
