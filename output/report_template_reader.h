#pragma once
// Reads a report layout from our template format: XML with <style>, <page>, <band>,
// <memo>, <picture> and <crosstab> elements (see resources/report/data_report1.xml).

#include "output/report_objects.h"

#include <QIODevice>

#include <memory>
#include <vector>

namespace tolvanta {

// The pages of the template, in order. A malformed document, an unknown element, attribute
// or value, a number that is no number or a name used twice throws TolvantaError whose
// message names the line and the fault, in Ukrainian or Russian.
std::vector<std::unique_ptr<ReportPage>> ReadReportTemplate(QIODevice& in, bool ukrainian);

} // namespace tolvanta
