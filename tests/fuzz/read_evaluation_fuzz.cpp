// Any bytes given as an evaluation file, extension block and all, are either read or refused
// with the file error; what is read writes back and reads again to the same bytes.

#include "model/errors.h"
#include "model/evaluation_file.h"

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::unique_ptr<tolvanta::Evaluation> eval;
    try {
        eval = tolvanta::ReadEvaluationBytes(
            std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const tolvanta::TolvantaError&) {
        return 0;
    }
    std::ostringstream first;
    tolvanta::WriteEvaluation(first, *eval);
    std::istringstream again(first.str());
    std::ostringstream second;
    tolvanta::WriteEvaluation(second, *tolvanta::ReadEvaluation(again));
    if (first.str() != second.str())
        std::abort();
    return 0;
}
