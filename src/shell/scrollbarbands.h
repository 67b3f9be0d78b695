#pragma once

// Scroll bars drawn in bands a few dozen pixel rows high. Qt's raster engine hands a fill of 96
// rows or more that is not one plain colour (a scroll bar's gradient groove, its translucent
// edges) to a pool of threads of its own, which it starts at the first such fill, and waits for
// them: on two cores each tall scroll bar's paint went back and forth between three threads while
// the X server waited for a core (0.5 ms a paint of a 700-pixel bar, in bands 0.2 ms). Each band
// is drawn into a small image and copied into place, with the same pixels.

class QStyle;

// The style with its scroll bars drawn in bands; takes the base.
QStyle *with_scroll_bars_in_bands(QStyle *base);

// The most device pixel rows a band has: a fill of up to 95 rows stays on the painting thread,
// and a bar's outline has two pieces in a row.
constexpr int scroll_bar_band_rows = 32;
