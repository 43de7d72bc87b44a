// Any text given as a model formula is parsed or refused with the formula error; a parsed
// formula evaluates or stops with one of the calculation errors.

#include "model/errors.h"
#include "model/translator.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const tolvanta::SymbolTable symbols = {"x", "y", "z", "a1", "b_2", "x"};
    static const tolvanta::SymbolValues values = {1.5, -2.0, 0.0, 3.0, 1e300, 7.0};
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        auto tree = tolvanta::ParseFormula(text, symbols);
        tolvanta::EvalFormula(*tree, symbols, values);
    } catch (const tolvanta::TolvantaError&) {
    }
    return 0;
}
