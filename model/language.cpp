/*
 * Defines the UkrainianUi flag, which starts out true.
 */
#include "model/language.h"

namespace tolvanta {
bool UkrainianUi = true;
}
