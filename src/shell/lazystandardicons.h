#pragma once

// The menu bar's standard icons made when first drawn. Every menu bar asks the style for the icon
// of its extension button (shown only when the titles do not fit) as it is made, and the style
// makes that icon from image files whose format Qt finds by loading every image plugin it has,
// with the libraries they need: a twentieth of the program's start for a button the screens never
// show.

class QStyle;

// The style with those icons made when first drawn; takes the base.
QStyle *with_lazy_standard_icons(QStyle *base);
