#pragma once

#include "ui/ElidedLabel.h"
#include "ui/PictureButton.h"
#include "ui/PictureDisplay.h"

#include <QList>

class QAction;
class QActionGroup;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMainWindow;
class QMenu;
class QRadioButton;
class QWidget;

namespace tessaly {

// The controls of the main window at their designed positions, as a form designer would
// generate them. Behaviour lives in the controllers that mode assembles; they reach the controls
// through these members, and tests find them by objectName.
struct ModeForm {
    // The controls that belong to one slot, so a controller serves slot 1 and 2 alike.
    struct SlotControls {
        QLabel* caption;
        QLabel* info;
        PictureDisplay* image;
        PictureButton* settings;
        PictureButton* inspect;
        PictureButton* print;
        QAction* openPicture;
        QMenu* coverMenu; // the picture's right-click menu
        QAction* openCover;
        QAction* saveCover;
        QMenu* editMenu; // the settings button's menu
        QAction* editSize;
        QAction* brightness;
        QAction* contrast;
        QAction* colour;
        QMenu* rotate;
        QAction* rotateCW;
        QAction* rotateCCW;
        QAction* texts;
    };
    SlotControls slot(int slot) const;

    QWidget* Backtop;
    QLabel* Label1;
    QComboBox* CoverType;
    PictureButton* miniprog;
    PictureButton* CloseProg;
    QLabel* Label3;
    QLabel* QualityCap;
    QLabel* Label7;
    QRadioButton* Option1_0; // "CD"
    QRadioButton* Option1_1; // "DVD"
    QLabel* Label2;
    QLineEdit* Text1;
    QWidget* bars;
    QLabel* coversprinted;
    QLabel* Cover1;
    QLabel* FileInfo1;
    QLabel* cover2;
    QLabel* Fileinfo2;
    PictureDisplay* Image1;
    PictureDisplay* Image2;
    QFrame* divider;
    QFrame* SpineRep;
    PictureButton* Settings1;
    PictureButton* inspect1;
    PictureButton* print1;
    PictureButton* settings2;
    PictureButton* inspect2;
    PictureButton* print2;
    PictureButton* PrintBoth;
    PictureButton* PrintPreviewButton; // the sheet PrintBoth would print, before printing it
    QWidget* stat;
    ElidedLabel* status;
    ElidedLabel* FoundPrinter;
    QLabel* DType;

    // Menu bar.
    QMenu* Filez;
    QAction* OpenPicture1;
    QAction* OpenPicture2;
    QAction* OpenCoverFile;
    QMenu* RecentCovers; // the cover files opened or saved last
    QAction* SaveCoverFile;
    QAction* SaveCoverFileAs;
    QMenu* ImpZ;
    QAction* FrScanner;
    QAction* FrDigitcam;
    QAction* ImportTracks;       // a track list from a text file, CUE sheet or playlist
    QAction* ImportTracksFolder; // a track list from a folder of audio files
    QAction* ExportPdf;
    QAction* PrintBothEntry; // Ctrl+P, as the PrintBoth button
    QAction* PrintPreview;
    QAction* SaveTemplate;
    QAction* Exitt;
    QMenu* EditMenu;
    QAction* UndoEntry;
    QAction* RedoEntry;
    QAction* EditTexts; // the Text window for slot 1
    QMenu* Modeset;
    QAction* Normal;
    QMenu* Temps;
    QAction* mnutemp_0;
    QAction* CoverSite;
    QAction* FindCoverOnline; // cover art and track list from the music database
    QMenu* Settings;
    QMenu* LangSel;
    QList<QAction*> languageEntries;
    QMenu* PrintQual;
    QMenu* usedpimenu;
    // LowQual … menu1200dpi, in the order of OptionSettings::qualityEntries().
    QActionGroup* PrintQualityGroup;
    QList<QAction*> qualityEntries;
    QMenu* OtherSet;
    // In the order of OptionSettings::toggleEntries().
    QList<QAction*> toggleEntries;
    QAction* ShowFileInfo;
    QAction* SpineGuide;
    QAction* princount;
    QAction* AlwaysOnTop;
    QAction* BoxAroundCover;
    QAction* BlackAndWhitePrint;
    QAction* PrintSet;
    QAction* Calibration;
    QMenu* Aboutmn;
    QAction* Liveupdate;
    QAction* Website;
    QAction* About;

    // Popup menus.
    QMenu* menu;
    QAction* Editsize1;
    QAction* Brightness;
    QAction* contrast;
    QAction* Colour;
    QMenu* Rotate;
    QAction* RotateCW;
    QAction* RotateCCW;
    QAction* Texts1;
    QMenu* Menu2;
    QAction* Editsize2;
    QAction* Brightness2;
    QAction* contrast2;
    QAction* Colour2;
    QMenu* Rotate2;
    QAction* RotateCW2;
    QAction* RotateCCW2;
    QAction* Texts2;
    QMenu* TSYMenu;
    QAction* TSYOpen;
    QAction* TSYSavCoverA;
    QMenu* TSYMenu2;
    QAction* OpenCoverB;
    QAction* SaveTSYCoverB;

    void setupForm(QMainWindow* window);

private:
    void setupTop(QWidget* central);
    void setupSlots(QWidget* central);
    void setupBars(QWidget* central);
    void setupMenus(QMainWindow* window);
    void setupPopups(QMainWindow* window);
    void setupKeyboard(QMainWindow* window);
};

} // namespace tessaly
