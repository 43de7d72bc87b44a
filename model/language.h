#pragma once
// The program-wide interface language, set at start-up from the settings and switched from
// the menu; every message the program shows is chosen by it when it is shown.

namespace tolvanta {

// True for Ukrainian, false for Russian.
extern bool UkrainianUi;

// The Ukrainian or the Russian text of a message pair, by UkrainianUi.
inline const char* Msg(const char* uk, const char* ru)
{
    return UkrainianUi ? uk : ru;
}

} // namespace tolvanta
