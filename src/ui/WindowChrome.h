#pragma once

#include "settings/TextReader.h"

#include <QPoint>
#include <QSize>

#include <optional>

class QWidget;

namespace tessaly {

class PictureButton;

// What a secondary window of the program looks like around its content: no system menu and no
// title-bar buttons, the AlwaysOnTop setting applied, and its own 17 x 17 close and minimise
// pictures in their place.
namespace WindowChrome {

struct Buttons {
    PictureButton* close = nullptr;    // unloads the window
    PictureButton* minimise = nullptr; // minimises it
};

inline constexpr int ButtonSize = 17;

// Removes the system menu and title-bar buttons and puts the window topmost or not; nullopt leaves
// it as it is. Before the first showing: changing the flags later hides the window.
void frame(QWidget* window, std::optional<bool> topmost = std::nullopt);

// Escape closes the window, as the close picture does: the keyboard's way out of a window whose
// title bar has no close button.
void closeOnEscape(QWidget* window);

// The close picture at closeAt and the minimise picture at minimiseAt, children of parent
// (the window itself when null), acting on window.
Buttons addButtons(QWidget* window, const char* closeName, const char* minimiseName, QPoint closeAt,
                   QPoint minimiseAt, QWidget* parent = nullptr);

// Gives a window an outer size, frame and title bar included. The window manager reports the frame
// only once it has framed the window, so the size is set again when the frame becomes known, as
// long as nobody has resized the window in between. Fixed makes the window not resizable.
void setOuterSize(QWidget* window, QSize outer, bool fixed);

// The tool tips "Close" and "Minimize" from the language texts; without a language none are set.
void setToolTips(const Buttons& buttons, const TextReader& texts);

} // namespace WindowChrome

} // namespace tessaly
