/*
 * Builds every control of the main window at fixed pixel positions and keeps a pointer to each in
 * a ModeForm member, so controllers can reach them and tests can find them by object name.
 * setupForm gives the window a fixed 553 by 393 client area and fills it in one order: the top
 * band, the two picture slots, the grey bars, the menu bar and the popup menus. Shortcuts and tab
 * order come last, because they read members the earlier steps set. Entries of features not yet
 * offered start disabled for offerEntry to switch on, and slot() hands a controller slot 1's or
 * slot 2's controls as one bundle.
 */
#include "ui/ModeForm.h"

#include "ui/ElidedLabel.h"
#include "ui/PictureButton.h"
#include "ui/PictureDisplay.h"
#include "ui/WindowLook.h"
#include "base/StatusText.h"
#include "settings/OptionSettings.h"

#include <QActionGroup>
#include <QComboBox>
#include <QIcon>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QMainWindow>
#include <QMenuBar>
#include <QRadioButton>

namespace tessaly {

namespace {

// Creates a W from the extra arguments with the parent appended last, so Qt deletes it with that
// parent; make<QLabel>(p, "x", r, text) calls new QLabel(text, p). The geometry is in the parent's
// coordinates, and the name becomes the object name that tests look up.
template <typename W, typename... Args>
W* make(QWidget* parent, const char* name, const QRect& geometry, Args&&... args)
{
    auto* w = new W(std::forward<Args>(args)..., parent);
    w->setObjectName(QLatin1String(name));
    w->setGeometry(geometry);
    return w;
}

// Labels default to top-left alignment; the captions placed just left of a control pass right
// alignment so their text ends next to it.
QLabel* label(QWidget* parent, const char* name, const QString& text, const QRect& geometry,
              Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop)
{
    auto* l = make<QLabel>(parent, name, geometry, text);
    l->setAlignment(align);
    return l;
}

// The menu creates the action and owns it; the object name lets tests and controllers find the
// entry.
QAction* action(QMenu* menu, const char* name, const QString& text)
{
    QAction* a = menu->addAction(text);
    a->setObjectName(QLatin1String(name));
    return a;
}

// The menu is only created, not attached: a submenu of the bar still needs addMenu on its parent,
// while the popups built from it stay attached to nothing.
QMenu* submenu(QWidget* parent, const char* name, const QString& title)
{
    auto* m = new QMenu(title, parent);
    m->setObjectName(QLatin1String(name));
    return m;
}

// A feature that a later part of the program provides: visible, but not to be chosen yet.
QAction* unavailable(QMenu* menu, const char* name, const QString& text)
{
    QAction* a = action(menu, name, text);
    // Disabled, the entry cannot be triggered and its shortcut does nothing until a controller
    // enables it.
    a->setEnabled(false);
    return a;
}

} // namespace

void ModeForm::setupForm(QMainWindow* window)
{
    WindowLook::setUp(window, "mode", 553, 393);
    window->setWindowTitle(QStringLiteral("Tessaly"));
    window->setWindowIcon(QIcon(QStringLiteral(":/icons/tessaly.svg")));

    auto* central = new QWidget(window);
    central->setObjectName(QStringLiteral("client"));
    // Fixed to the same 553 by 393 passed to WindowLook::setUp, so the absolute positions used
    // below never shift.
    central->setFixedSize(553, 393);
    window->setCentralWidget(central);

    setupTop(central);
    setupSlots(central);
    setupBars(central);
    setupMenus(window);
    setupPopups(window);
    // Runs last because its shortcut list and tab chain read pointers set by the calls before it;
    // run earlier, those members would still be unset.
    setupKeyboard(window);
    // The size hint includes the menu bar above the client area, so fixing the window to it makes
    // the whole window fit exactly and stop resizing.
    window->setFixedSize(window->sizeHint());
}

void ModeForm::setupTop(QWidget* central)
{
    // The banner spans the full width and the top 89 pixels; the controls made next are its
    // children, so their positions are relative to it.
    Backtop = WindowLook::banner(central, "Backtop", {0, 0, 553, 89});
    Label1 = label(Backtop, "Label1", QStringLiteral("Please Select The Type Of Printing You Would Like To Start "),
                   {8, 37, 300, 14});
    CoverType = make<QComboBox>(Backtop, "CoverType", {312, 34, 233, 21});
    // Editable with NoInsert, so text typed into the box is not added to the list as a new item;
    // the edit text set below shows even though no item is added here.
    CoverType->setEditable(true);
    CoverType->setInsertPolicy(QComboBox::NoInsert);
    // Up to 30 items show in the drop-down before it scrolls.
    CoverType->setMaxVisibleItems(30);
    CoverType->setEditText(QStringLiteral("DVD Normal {ST 0005}"));
    miniprog = new PictureButton(QStringLiteral(":/icons/minimise.svg"), QStringLiteral("miniprog"),
                                 {508, 8, 17, 17}, Backtop);
    CloseProg = new PictureButton(QStringLiteral(":/icons/close.svg"), QStringLiteral("CloseProg"),
                                  {528, 8, 17, 17}, Backtop);
    Label3 = label(Backtop, "Label3", QStringLiteral("Quality:"), {8, 64, 46, 14});
    QualityCap = label(Backtop, "QualityCap", QStringLiteral("Normal"), {56, 64, 120, 14});
    Label7 = label(Backtop, "Label7", QStringLiteral("Quick Select"), {200, 64, 105, 14},
                   Qt::AlignRight | Qt::AlignTop);
    Option1_0 = make<QRadioButton>(Backtop, "Option1_0", {312, 64, 44, 17}, QStringLiteral("CD"));
    Option1_1 = make<QRadioButton>(Backtop, "Option1_1", {360, 64, 46, 17}, QStringLiteral("DVD"));
    Label2 = label(Backtop, "Label2", QStringLiteral("No. Of Copies"), {408, 64, 105, 14},
                   Qt::AlignRight | Qt::AlignTop);
    Text1 = make<QLineEdit>(Backtop, "Text1", {520, 64, 25, 17}, QStringLiteral("1"));
    Text1->setAlignment(Qt::AlignCenter);
    // With at most three characters and the validator below, the box holds a number from 0 to 999
    // or stays empty.
    Text1->setMaxLength(3);
    // Digits only; "0" may stand while typing, and printing takes an empty or zero box as 1.
    Text1->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}")), Text1));
    // The style's frame and margins leave no room for "999" in 25 pixels.
    Text1->setFrame(false);
    // Text margins, contents margins and padding are all zeroed, and the style sheet draws a plain
    // one-pixel border in place of the removed frame, so nearly all of the 25 pixels are left for
    // digits.
    Text1->setTextMargins(0, 0, 0, 0);
    Text1->setContentsMargins(0, 0, 0, 0);
    Text1->setStyleSheet(QStringLiteral("QLineEdit#Text1 { border: 1px solid #7a7a7a; padding: 0px; }"));
}

void ModeForm::setupSlots(QWidget* central)
{
    Cover1 = label(central, "Cover1", QStringLiteral("DVD Front\\Back Cover"), {24, 112, 300, 14});
    FileInfo1 = label(central, "FileInfo1", QString(), {24, 128, 300, 14});
    cover2 = label(central, "cover2", QStringLiteral("DVD Front\\Back Cover"), {352, 112, 200, 14});
    Fileinfo2 = label(central, "Fileinfo2", QString(), {352, 128, 200, 14});
    // Slot 1's picture is 225 pixels wide and slot 2's is 129, both 145 high.
    Image1 = make<PictureDisplay>(central, "Image1", {24, 160, 225, 145});
    Image2 = make<PictureDisplay>(central, "Image2", {376, 160, 129, 145});
    for (PictureDisplay* slot : {Image1, Image2})
        slot->setText(QStringLiteral("Click or drop a picture here"));
    divider = make<QFrame>(central, "divider", {328, 144, 1, 113});
    divider->setFrameStyle(QFrame::VLine | QFrame::Plain);
    // The spine strip lies over slot 1's picture, from x 128 to 145 inside its 24 to 249 span.
    // Made after Image1, it stacks above it, and being transparent for mouse events it lets clicks
    // reach the picture underneath.
    SpineRep = make<QFrame>(central, "SpineRep", {128, 160, 17, 145});
    SpineRep->setStyleSheet(QStringLiteral("QFrame#SpineRep { border: 1px dashed #000000; background: transparent; }"));
    SpineRep->setAttribute(Qt::WA_TransparentForMouseEvents);

    const QString settingsIcon = QStringLiteral(":/icons/settings.svg");
    const QString inspectIcon = QStringLiteral(":/icons/magnifier.svg");
    const QString printIcon = QStringLiteral(":/icons/print.svg");
    Settings1 = new PictureButton(settingsIcon, QStringLiteral("Settings1"), {24, 328, 41, 33}, central);
    inspect1 = new PictureButton(inspectIcon, QStringLiteral("inspect1"), {72, 328, 41, 33}, central);
    // Same size as print2, so the row's bottoms line up.
    print1 = new PictureButton(printIcon, QStringLiteral("print1"), {208, 328, 41, 33}, central);
    settings2 = new PictureButton(settingsIcon, QStringLiteral("settings2"), {312, 328, 41, 33}, central);
    inspect2 = new PictureButton(inspectIcon, QStringLiteral("inspect2"), {360, 328, 41, 33}, central);
    print2 = new PictureButton(printIcon, QStringLiteral("print2"), {488, 328, 41, 33}, central);
    // All six slot buttons start disabled, so they show their pictures greyed until a controller
    // turns them on; PrintBoth and PrintPreviewButton stay enabled.
    for (PictureButton* b : {Settings1, inspect1, print1, settings2, inspect2, print2})
        b->setEnabled(false);
    PrintBoth = new PictureButton(QStringLiteral(":/icons/printboth.svg"), QStringLiteral("PrintBoth"),
                                  {288, 256, 65, 57}, central);
    PrintPreviewButton = new PictureButton(QStringLiteral(":/icons/printpreview.svg"),
                                           QStringLiteral("PrintPreviewButton"), {260, 328, 41, 33}, central);
    DType = label(central, "DType", QString(), {0, 0, 0, 0});
    DType->hide();
}

void ModeForm::setupBars(QWidget* central)
{
    // One grey background serves the bar under the banner and the status strip at the foot. The
    // bar starts at y 88, on the banner's last pixel row.
    const QString grey = QStringLiteral("background: #e0e0e0;");
    bars = make<QWidget>(central, "bars", {0, 88, 553, 17});
    bars->setStyleSheet(grey);
    coversprinted = label(bars, "coversprinted", QStringLiteral("Covers Printed To Date :"), {8, 2, 400, 13});
    coversprinted->setFont(WindowLook::arial(6.75));
    stat = make<QWidget>(central, "stat", {0, 368, 553, 25});
    stat->setStyleSheet(grey);
    // status and FoundPrinter are ElidedLabels, so a long message or printer name ends in an
    // ellipsis instead of running past its 241 or 281 pixels. status starts with StatusText::Ready
    // and FoundPrinter with a dash.
    status = make<ElidedLabel>(stat, "status", {8, 3, 241, 19}, StatusText::Ready);
    status->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    FoundPrinter = make<ElidedLabel>(stat, "FoundPrinter", {264, 3, 281, 19}, QStringLiteral("-"));
    FoundPrinter->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    FoundPrinter->setMouseTracking(true);
}

void ModeForm::setupMenus(QMainWindow* window)
{
    // The menus appear in the order they are added: File, Edit, Mode, Settings, Info.
    QMenuBar* bar = window->menuBar();
    Filez = bar->addMenu(QStringLiteral("&File"));
    Filez->setObjectName(QStringLiteral("Filez"));
    OpenPicture1 = action(Filez, "OpenPicture1", QStringLiteral("Open Picture 1…"));
    OpenPicture2 = action(Filez, "OpenPicture2", QStringLiteral("Open Picture 2…"));
    Filez->addSeparator();
    OpenCoverFile = unavailable(Filez, "OpenCoverFile", QStringLiteral("Open Cover…"));
    RecentCovers = submenu(Filez, "RecentCovers", QStringLiteral("Recent Covers"));
    // addMenu returns the submenu's entry in File, and disabling that entry greys the whole Recent
    // Covers submenu.
    Filez->addMenu(RecentCovers)->setEnabled(false);
    SaveCoverFile = unavailable(Filez, "SaveCoverFile", QStringLiteral("Save Cover"));
    SaveCoverFileAs = unavailable(Filez, "SaveCoverFileAs", QStringLiteral("Save Cover As…"));
    Filez->addSeparator();
    ImpZ = submenu(Filez, "ImpZ", QStringLiteral("Import"));
    // Import itself stays enabled while both of its own entries are disabled.
    Filez->addMenu(ImpZ);
    FrScanner = unavailable(ImpZ, "FrScanner", QStringLiteral("From Scanner"));
    FrDigitcam = unavailable(ImpZ, "FrDigitcam", QStringLiteral("From Digital Camera"));
    ImportTracks = unavailable(Filez, "ImportTracks", QStringLiteral("Import Track List…"));
    ImportTracksFolder = unavailable(Filez, "ImportTracksFolder", QStringLiteral("Import Track List From Folder…"));
    ExportPdf = action(Filez, "ExportPdf", QStringLiteral("Export PDF…"));
    PrintBothEntry = action(Filez, "PrintBothEntry", QStringLiteral("Print Both"));
    PrintPreview = unavailable(Filez, "PrintPreview", QStringLiteral("Print Preview…"));
    SaveTemplate = unavailable(Filez, "SaveTemplate", QStringLiteral("Save Layout As Template…"));
    Filez->addSeparator();
    Exitt = action(Filez, "Exitt", QStringLiteral("Exit"));

    EditMenu = bar->addMenu(QStringLiteral("&Edit"));
    EditMenu->setObjectName(QStringLiteral("EditMenu"));
    UndoEntry = unavailable(EditMenu, "UndoEntry", QStringLiteral("Undo"));
    RedoEntry = unavailable(EditMenu, "RedoEntry", QStringLiteral("Redo"));
    EditMenu->addSeparator();
    EditTexts = unavailable(EditMenu, "EditTexts", QStringLiteral("Text…"));

    Modeset = bar->addMenu(QStringLiteral("&Mode"));
    Modeset->setObjectName(QStringLiteral("Modeset"));
    Normal = action(Modeset, "Normal", QStringLiteral("Normal"));
    Normal->setCheckable(true);
    // Normal starts checked; it is checkable but belongs to no action group, so nothing here
    // unchecks it.
    Normal->setChecked(true);
    Modeset->addSeparator();
    Temps = submenu(Modeset, "Temps", QStringLiteral("Templates"));
    Modeset->addMenu(Temps);
    mnutemp_0 = unavailable(Temps, "mnutemp_0", QStringLiteral("--- ADDITIONAL TEMPLATES ---"));
    Modeset->addSeparator();
    CoverSite = unavailable(Modeset, "CoverSite", QStringLiteral("Cover Sites"));
    FindCoverOnline = unavailable(Modeset, "FindCoverOnline", QStringLiteral("Find Cover Online…"));

    Settings = bar->addMenu(QStringLiteral("&Settings"));
    Settings->setObjectName(QStringLiteral("Settings"));
    LangSel = submenu(Settings, "LangSel", QStringLiteral("Language"));
    Settings->addMenu(LangSel);
    // Each entry's object name is its language name, and all of them start disabled.
    languageEntries = {unavailable(LangSel, "English", QStringLiteral("English")),
                       unavailable(LangSel, "French", QStringLiteral("French ( Français )")),
                       unavailable(LangSel, "Italian", QStringLiteral("Italian ( Italiano )")),
                       unavailable(LangSel, "Spanish", QStringLiteral("Spanish ( Español )")),
                       unavailable(LangSel, "German", QStringLiteral("German ( Deutsch )"))};
    PrintQual = submenu(Settings, "PrintQual", QStringLiteral("Print Quality"));
    Settings->addMenu(PrintQual);
    usedpimenu = submenu(PrintQual, "usedpimenu", QStringLiteral("Use DPI"));
    PrintQualityGroup = new QActionGroup(window);
    PrintQualityGroup->setObjectName(QStringLiteral("PrintQualityGroup"));
    // Cleared first, so the list mirrors qualityEntries() one to one and in the same order, even
    // if the menus are built again.
    qualityEntries.clear();
    for (const QualityEntry& e : OptionSettings::qualityEntries()) {
        // Entries whose object name starts with "menu" go into the Use DPI submenu, and every
        // other entry goes straight into Print Quality. The DPI submenu is attached right after
        // the BestQual entry, so it follows that entry. All of them share one action group,
        // exclusive by default, so checking one unchecks the other even across the two menus.
        const bool dpi = QByteArray(e.objectName).startsWith("menu");
        QAction* a = action(dpi ? usedpimenu : PrintQual, e.objectName, QString::fromUtf8(e.caption));
        a->setCheckable(true);
        PrintQualityGroup->addAction(a);
        qualityEntries.append(a);
        if (QByteArray(e.objectName) == "BestQual")
            PrintQual->addMenu(usedpimenu);
    }
    OtherSet = submenu(Settings, "OtherSet", QStringLiteral("Other Settings"));
    Settings->addMenu(OtherSet);
    toggleEntries.clear();
    for (const ToggleEntry& e : OptionSettings::toggleEntries()) {
        toggleEntries.append(action(OtherSet, e.objectName, QString::fromUtf8(e.caption)));
        toggleEntries.last()->setCheckable(true);
    }
    // The six named members take toggleEntries by position: the first entry of
    // OptionSettings::toggleEntries() becomes ShowFileInfo and the sixth becomes
    // BlackAndWhitePrint. The assertion catches a table of another length; reordering either list
    // without the other swaps their meanings.
    QAction** const toggles[] = {&ShowFileInfo, &SpineGuide, &princount, &AlwaysOnTop, &BoxAroundCover,
                                 &BlackAndWhitePrint};
    Q_ASSERT(std::size(toggles) == size_t(toggleEntries.size()));
    for (size_t i = 0; i < std::size(toggles); ++i)
        *toggles[i] = toggleEntries.at(int(i));
    // Printer Settings is enabled from the start, while calibration is not.
    PrintSet = action(Settings, "PrintSet", QStringLiteral("Printer Settings"));
    Calibration = unavailable(Settings, "Calibration", QStringLiteral("Printer Calibration…"));

    Aboutmn = bar->addMenu(QStringLiteral("&Info"));
    Aboutmn->setObjectName(QStringLiteral("Aboutmn"));
    Liveupdate = unavailable(Aboutmn, "Liveupdate", QStringLiteral("Live Update (Check For Updates)"));
    Aboutmn->addSeparator();
    Website = action(Aboutmn, "Website", QStringLiteral("Visit Website"));
    About = action(Aboutmn, "About", QStringLiteral("About"));
}

void ModeForm::setupPopups(QMainWindow* window)
{
    // Holds references to member pointers, so the lambda can fill either slot's popup members
    // through one parameter.
    struct Edit {
        QAction*& size;
        QAction*& brightness;
        QAction*& contrast;
        QAction*& colour;
        QMenu*& rotate;
        QAction*& cw;
        QAction*& ccw;
        QAction*& texts;
    };
    // The names are read in the order size, brightness, contrast, colour, rotate, clockwise,
    // counter-clockwise, texts, so each list needs exactly eight names in that order; every entry
    // is made disabled.
    auto editPopup = [window](const char* name, const char* title, std::initializer_list<const char*> names,
                              Edit to) {
        // Parented to the window but added to no bar; slot() hands it to controllers as the slot's
        // settings-button menu.
        QMenu* m = submenu(window, name, QString::fromLatin1(title));
        auto it = names.begin();
        to.size = unavailable(m, *it++, QStringLiteral("Edit Size"));
        m->addSeparator();
        to.brightness = unavailable(m, *it++, QStringLiteral("Brightness"));
        to.contrast = unavailable(m, *it++, QStringLiteral("Contrast"));
        to.colour = unavailable(m, *it++, QStringLiteral("Colour"));
        m->addSeparator();
        to.rotate = submenu(m, *it++, QStringLiteral("Rotate"));
        m->addMenu(to.rotate);
        to.cw = unavailable(to.rotate, *it++, QStringLiteral("Rotate 90 Degrees CW"));
        to.ccw = unavailable(to.rotate, *it++, QStringLiteral("Rotate 90 Degrees CCW"));
        m->addSeparator();
        to.texts = unavailable(m, *it++, QStringLiteral("Text…"));
        return m;
    };
    // The braced list binds each Edit reference to a member, so the lambda sets Editsize1 and the
    // rest; each object name matches its member for lookup.
    menu = editPopup("menu", "Menu", {"Editsize1", "Brightness", "contrast", "Colour", "Rotate", "RotateCW", "RotateCCW", "Texts1"},
                     {Editsize1, Brightness, contrast, Colour, Rotate, RotateCW, RotateCCW, Texts1});
    Menu2 = editPopup("Menu2", "Menu2",
                      {"Editsize2", "Brightness2", "contrast2", "Colour2", "Rotate2", "RotateCW2", "RotateCCW2", "Texts2"},
                      {Editsize2, Brightness2, contrast2, Colour2, Rotate2, RotateCW2, RotateCCW2, Texts2});
    // The open and save popups of each slot, with entries that start enabled; slot() returns them
    // as the picture's right-click menu.
    TSYMenu = submenu(window, "TSYMenu", QStringLiteral("Open"));
    TSYOpen = action(TSYMenu, "TSYOpen", QStringLiteral("Open Cover"));
    TSYSavCoverA = action(TSYMenu, "TSYSavCoverA", QStringLiteral("Save"));
    TSYMenu2 = submenu(window, "TSYMenu2", QStringLiteral("Open"));
    OpenCoverB = action(TSYMenu2, "OpenCoverB", QStringLiteral("Open Cover"));
    SaveTSYCoverB = action(TSYMenu2, "SaveTSYCoverB", QStringLiteral("Save"));
}

void ModeForm::setupKeyboard(QMainWindow* window)
{
    // The menus show every window shortcut, so each can be found there.
    const std::pair<QAction*, QKeySequence> keys[] = {
        {OpenPicture1, QKeySequence::Open},
        {OpenPicture2, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O)},
        // Ctrl+O has always opened picture 1.
        {OpenCoverFile, QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_O)},
        {SaveCoverFile, QKeySequence::Save},
        {SaveCoverFileAs, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
        {PrintBothEntry, QKeySequence::Print},
        {ExportPdf, QKeySequence(Qt::CTRL | Qt::Key_E)},
        {PrintPreview, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P)},
        {Exitt, QKeySequence(Qt::CTRL | Qt::Key_Q)},
        {UndoEntry, QKeySequence::Undo},
        {RedoEntry, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
    };
    // Each entry gets its shortcut and is also added to the window, so the shortcut works in the
    // window's context. A disabled entry's shortcut stays inert until the entry is enabled.
    for (const auto& [entry, key] : keys) {
        entry->setShortcut(key);
        window->addAction(entry);
    }
    // Tab moves across the top band, then through slot 1's picture and buttons and slot 2's, then
    // the print buttons and last the two window buttons; the 16 widgets give 15 links.
    QWidget* order[] = {CoverType, Option1_0, Option1_1, Text1,     Image1,    Settings1, inspect1,           print1,
                        Image2,    settings2, inspect2,  print2,    PrintBoth, PrintPreviewButton, miniprog, CloseProg};
    for (size_t i = 1; i < std::size(order); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

// Only 1 and 2 are valid: the assertion stops other numbers in debug builds, and with assertions
// off any number but 1 gets slot 2's controls. The values follow SlotControls' field order,
// caption first and texts last, so a new field needs its place in both lists.
ModeForm::SlotControls ModeForm::slot(int slot) const
{
    Q_ASSERT(slot == 1 || slot == 2);
    if (slot == 1)
        return {Cover1,   FileInfo1, Image1, Settings1, inspect1,  print1,   OpenPicture1, TSYMenu, TSYOpen,
                TSYSavCoverA, menu,   Editsize1, Brightness, contrast, Colour, Rotate,       RotateCW, RotateCCW, Texts1};
    return {cover2,     Fileinfo2, Image2, settings2,   inspect2, print2,    OpenPicture2, TSYMenu2, OpenCoverB,
            SaveTSYCoverB, Menu2, Editsize2, Brightness2, contrast2, Colour2, Rotate2,     RotateCW2, RotateCCW2, Texts2};
}

} // namespace tessaly
