#pragma once
// A data source whose records the program supplies through callbacks: the report engine
// moves the record number, the program's handlers fill the fields of the record and say
// when the records end.

#include <QString>

#include <functional>

namespace tolvanta {

class ReportDataset {
  public:
    explicit ReportDataset(QString name) : Name(std::move(name)) {}

    void First(); // record number 0, then OnFirst
    void Next();  // record number + 1, then OnNext
    bool Eof();   // OnCheckEOF's answer; without a handler there are no records

    QString Name;
    int RecNo = 0;
    std::function<void()> OnFirst;
    std::function<void()> OnNext;
    std::function<void(bool& eof)> OnCheckEOF;
};

} // namespace tolvanta
