#pragma once
// The data a document holds beyond the fields of the .tvl record, as the JSON object of the
// file's optional extension block. Each member of the object belongs to one feature and is
// named by the feature's key; a feature whose document holds nothing writes no member, and a
// document with no member at all writes no block, so its file keeps the record's bytes alone.

#include "model/evaluation.h"
#include "model/evaluation_json.h"

namespace tolvanta {

// The object for the main evaluation and everything nested in it; empty when there is
// nothing the record cannot hold.
Json ExtensionOf(const Evaluation& main);

// Takes the object read from a file into the evaluation read from the same file. Returns
// false, leaving the evaluation in an unspecified state, when the object does not fit it
// (a member of the wrong kind, a place that does not exist, a text whose code-page copy is
// not the one in the record). Members of keys it does not know are passed over: they are
// the data of a later version.
[[nodiscard]] bool ApplyExtension(const Json& object, Evaluation& main);

// The report details as the block's "Report" member and the JSON form's "Report" field hold
// them: a member per detail that is not empty. The reader returns false for anything else
// than an object of texts.
Json ReportDetailsToJson(const ReportDetails& details);
[[nodiscard]] bool ReportDetailsFromJson(const Json& object, ReportDetails& details);

// The user's order of an evaluation's table of sources as the block's "TableOrder" member and
// the JSON form's "TableOrder" field hold it: the global index of each row from the top. The
// reader returns false, leaving the order as it was, for anything else than the indices of
// all the evaluation's sources, each once.
[[nodiscard]] bool TableOrderFromJson(const Json& indices, Evaluation& eval);

} // namespace tolvanta
