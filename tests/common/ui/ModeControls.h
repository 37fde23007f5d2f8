/*
 * Looks up the main window's named controls once, when constructed, each field by its object name
 * and expected type. A control that is missing or of another type stops the run with qFatal naming
 * it, so a renamed control fails before any test step.
 */
#pragma once

#include "ui/PictureButton.h"
#include "ui/PictureDisplay.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QWidget>

namespace tessaly::test {

// The main window's controls that tests look at, found by objectName as a user's tool would.
struct ModeControls {
    explicit ModeControls(const QWidget& w)
        : window(w)
    {
    }
    // findChild searches all descendants by default, so it does not matter how deep the layouts
    // nest a control.
    template <typename T>
    T* find(const char* name) const
    {
        T* found = window.findChild<T*>(QLatin1String(name));
        if (!found)
            qFatal("The main window has no control %s", name);
        return found;
    }

    // Declared before the controls: members are initialised in declaration order, so window is
    // bound when their initialisers call find().
    const QWidget& window;
    QComboBox* CoverType = find<QComboBox>("CoverType");
    QLabel* QualityCap = find<QLabel>("QualityCap");
    QLineEdit* Text1 = find<QLineEdit>("Text1");
    QLabel* coversprinted = find<QLabel>("coversprinted");
    QLabel* Cover1 = find<QLabel>("Cover1");
    QLabel* cover2 = find<QLabel>("cover2");
    QLabel* FileInfo1 = find<QLabel>("FileInfo1");
    QLabel* Fileinfo2 = find<QLabel>("Fileinfo2");
    PictureDisplay* Image1 = find<PictureDisplay>("Image1");
    PictureDisplay* Image2 = find<PictureDisplay>("Image2");
    QFrame* divider = find<QFrame>("divider");
    QFrame* SpineRep = find<QFrame>("SpineRep");
    PictureButton* Settings1 = find<PictureButton>("Settings1");
    PictureButton* inspect1 = find<PictureButton>("inspect1");
    PictureButton* print1 = find<PictureButton>("print1");
    PictureButton* settings2 = find<PictureButton>("settings2");
    PictureButton* inspect2 = find<PictureButton>("inspect2");
    PictureButton* print2 = find<PictureButton>("print2");
    PictureButton* PrintBoth = find<PictureButton>("PrintBoth");
    PictureButton* CloseProg = find<PictureButton>("CloseProg");
    QLabel* status = find<QLabel>("status");
    QLabel* FoundPrinter = find<QLabel>("FoundPrinter");
    QLabel* DType = find<QLabel>("DType");
    QAction* PrintSet = find<QAction>("PrintSet");
    QMenu* menu = find<QMenu>("menu");
    QMenu* TSYMenu2 = find<QMenu>("TSYMenu2");
    // The quality menu entries in the group's order, copied at construction; actions added to the
    // group later are not in it.
    QList<QAction*> qualityEntries = find<QActionGroup>("PrintQualityGroup")->actions();
};

} // namespace tessaly::test
