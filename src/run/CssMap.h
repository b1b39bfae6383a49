#pragma once

#include <string>

#include "run/MapRun.h"

namespace tilora {

// The stylesheet (tilora-cli's --css): the base class (run/CssNames.h) gives
// an element the icon size and the sheet as its background, the sheet's path
// seen from the stylesheet's folder; each cell's class moves the background
// to its icon, where the sheet has it, gap and all.
//
//   .icon { display: inline-block; width: 16px; height: 16px;
//           background-image: url("strip-16.png"); background-size: 208px 16px; ... }
//   .icon-save { background-position: -16px 0; }
//
// Of a run of several sizes the base size's sheet is the 1x one (the
// options' cssBase, else the first size). The sheet of twice that size, when
// the run made one, is its 2x alternative: at gap 0, where it is the 1x sheet
// scaled, through image-set() (and its -webkit- form), background-size keeping
// 1x coordinates; with a gap, whose cells do not scale with the icons, through
// a resolution media query from just above 1x (where image-set() takes the
// 2x image too) that gives each class the 2x sheet's own positions in 1x
// pixels. Only cells the 1x sheet shows get a class. The base class keeps its
// box in a flex row (flex-shrink: 0), as an icon beside a long label must.
std::string CssText(const MapRun& run, const MapOptions& options, const std::string& cssPath);

// The icon size the stylesheet is made for.
int32_t CssBaseSize(const MapRun& run, const MapOptions& options);

}  // namespace tilora
