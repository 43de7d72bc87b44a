// Any markup text builds a tree that measures and paints without fault.

#include "typeset/expr_builder.h"
#include "typeset/null_canvas.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    tolvanta::ExprBuilder builder([](const std::string&) {});
    tolvanta::ExprPtr tree =
        builder.BuildExpr(std::string_view(reinterpret_cast<const char*>(data), size));
    tolvanta::NullCanvas canvas;
    tree->SetCanvas(&canvas);
    tree->Font.SetSize(13);
    tree->Draw(5, 5, tolvanta::HAlign::Left, tolvanta::VAlign::Top);
    return 0;
}
