#pragma once

#include <string>
#include <vector>

#include "run/MapRun.h"

namespace tilora {

// The stylesheet's class names (tilora-cli's --css), one per cell in the
// order given. A name is the prefix and the file's name without its
// extension, A-Z lower-cased; letters, digits, '_' and '-' stay, as does any
// character beyond ASCII that shows, and every other character (blanks,
// punctuation, controls, invisible and direction marks) becomes '-', runs of
// '-' kept to one and none at either end; a byte that is not UTF-8 is spelt x
// and its value ("-x8f-"). A name that would start with a digit starts with
// "icon-". Collisions, and the base class's name, go by the index header's
// rule (run/UniqueNames.h) with '-' before the number.
std::vector<std::string> CssClassNames(const std::vector<MapCell>& cells, const std::string& prefix);

// The class every icon's element has besides its own: the prefix without
// the '-' and '_' at its end ("icon-" gives "icon"), or "icon".
std::string CssBaseClass(const std::string& prefix);

// Whether a prefix keeps every name a CSS identifier: empty, or letters,
// digits, '-' and '_' that start with no digit (nor '-' and a digit).
bool IsCssPrefix(const std::string& prefix);

}  // namespace tilora
