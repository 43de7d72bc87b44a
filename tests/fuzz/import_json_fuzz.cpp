// Any text given as an evaluation in JSON is either imported or refused with the program's
// error; what is imported exports and imports again to the same text.

#include "model/errors.h"
#include "model/evaluation_json.h"

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::unique_ptr<tolvanta::Evaluation> eval;
    try {
        eval = tolvanta::ImportJson(text);
    } catch (const tolvanta::TolvantaError&) {
        return 0;
    }
    std::ostringstream first;
    tolvanta::ExportJson(first, *eval);
    std::ostringstream second;
    tolvanta::ExportJson(second, *tolvanta::ImportJson(first.str()));
    if (first.str() != second.str())
        std::abort();
    return 0;
}
