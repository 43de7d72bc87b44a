#pragma once
// The two languages the program speaks, Ukrainian and Russian. The core knows neither as
// the one in force: whoever shows a text names its language, and the core's texts take it
// as a parameter.

namespace tolvanta {

// The Ukrainian or the Russian text of a message pair.
inline const char* Msg(bool ukrainian, const char* uk, const char* ru)
{
    return ukrainian ? uk : ru;
}

} // namespace tolvanta
