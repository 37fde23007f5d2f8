#pragma once

#include "ui/ModeContext.h"
#include "imaging/AdjustPass.h"
#include "imaging/modRotate.h"
#include "settings/TextReader.h"

#include <QObject>

#include <functional>

namespace tessaly {

class Adjust;

// Offers the slot menus' picture adjustments: Brightness, Contrast and Colour open the adjust
// dialog, the Rotate entries turn the picture a quarter.
class AdjustController : public QObject {
    Q_OBJECT
public:
    AdjustController(const ModeContext& context, QObject* parent = nullptr);
    // The language texts by key; by default Language.dll in the section `Lang` names, read anew
    // for every text so that a language changed meanwhile applies.
    void setTextReader(TextReader reader) { m_text = std::move(reader); }

    // The commands, as their menu entries run them. open() returns the dialog it showed, or
    // nullptr when no language is set or the slot holds no picture.
    Adjust* open(int slot, AdjustEffect effect);
    void rotate(int slot, modRotate::Turn turn);

private:
    ModeContext m_context;
    TextReader m_text;
};

} // namespace tessaly
