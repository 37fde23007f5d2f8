/*
 * Builds the main window's list of control texts from a key reader, and settles which language
 * Settings.ini uses. compose() reads each key through the reader and appends one ControlText per
 * control name, as a caption or a tooltip. Several controls can share a text, and some texts are
 * made by joining single words when the file lacks the whole phrase. languageInUse() writes a
 * default language into the settings when Lang is empty, so every later reader of Lang sees that
 * same language.
 */
#include "settings/MainWindowTexts.h"

#include "settings/SettingsFile.h"
#include "settings/SettingsKeys.h"

namespace tessaly::MainWindowTexts {

const QStringList& languages()
{
    // The order matters: the first name is the default that languageInUse() writes, and compose()
    // makes one own entry per name, from the key "Language" + name.
    static const QStringList names{QStringLiteral("English"), QStringLiteral("French"), QStringLiteral("Italian"),
                                   QStringLiteral("Spanish"), QStringLiteral("German")};
    return names;
}

QString languageInUse(SettingsFile& settings)
{
    const QString language = settings.read(SettingsKeys::Lang);
    // A missing or empty Lang is replaced in the file itself by the first language, so the write
    // happens at most once while Lang keeps a value.
    if (!language.isEmpty())
        return language;
    const QString english = languages().constFirst();
    settings.write(SettingsKeys::Lang, english);
    return english;
}

QList<ControlText> compose(const TextReader& text)
{
    const QString inspect = text(QStringLiteral("Inspect"));
    // An empty "Inspect" text is taken to mean that the language, its section or the file is
    // missing, and then no control gets a text. Once it is present, every later caption and tip is
    // appended even when its own key reads empty.
    if (inspect.isEmpty())
        return {};

    QList<ControlText> texts;
    // Each name in the list gets its own entry, all with the same kind and value, in list order.
    const auto set = [&texts](std::initializer_list<const char*> names, ControlText::Kind kind, const QString& value) {
        for (const char* name : names)
            texts.append({QLatin1String(name), kind, value});
    };
    const auto caption = [&set](std::initializer_list<const char*> names, const QString& value) {
        set(names, ControlText::Caption, value);
    };
    const auto tip = [&set](std::initializer_list<const char*> names, const QString& value) {
        set(names, ControlText::ToolTip, value);
    };
    const auto key = [&text](const char* name) { return text(QLatin1String(name)); };
    // A whole phrase reads in the language's own word order; a file without it joins the words.
    const auto phrase = [&key](const char* name, const QString& joined) {
        // Example: with no "NormalQuality" key but Normal="Normal" and Quality="Quality", the
        // caption is "Normal Quality".
        const QString whole = key(name);
        return whole.isEmpty() ? joined : whole;
    };
    const QString space = QStringLiteral(" ");
    const QString slash = QStringLiteral(" \\ ");

    caption({"Temps"}, key("Templates"));
    caption({"Liveupdate"}, key("LiveUpdate"));
    caption({"TSYSavCoverA", "SaveTSYCoverB"}, key("Save"));
    caption({"TSYOpen", "OpenCoverB"}, key("Open"));
    const QString lower = key("Lower");
    const QString normal = key("Normal");
    const QString best = key("Best");
    const QString quality = key("Quality");
    const QString slower = key("Slower");
    const QString faster = key("Faster");
    // With Lower, Quality and Faster read as those same words and no whole phrase, the caption is
    // "Lower Quality (Faster)".
    caption({"LowQual"},
            phrase("LowerQualityFaster", lower + space + quality + QStringLiteral(" (") + faster + QStringLiteral(")")));
    caption({"NormalQual"}, phrase("NormalQuality", normal + space + quality));
    caption({"BestQual"},
            phrase("BestQualitySlower", best + space + quality + QStringLiteral(" (") + slower + QStringLiteral(")")));
    const QString cover = key("Cover");
    const QString label = key("Label");
    // This tip is always joined from words; there is no whole-phrase key for it.
    tip({"inspect1", "inspect2"}, inspect + space + cover + slash + label);
    const QString print = key("Print");
    const QString thisText = key("This");
    const QString only = key("Only");
    const QString both = key("Both");
    tip({"CoverType"}, key("ClickHereToSelect"));
    tip({"Text1"}, key("Numberofcopies"));
    tip({"print1", "print2"},
        phrase("PrintThisOnly", print + space + thisText + space + cover + slash + label + space + only));
    tip({"PrintBoth"}, phrase("PrintBoth", print + space + both));
    tip({"Settings1", "settings2"}, phrase("AdjustCoverLabel", cover + slash + label + space + key("Adjustments")));
    caption({"Brightness", "Brightness2"}, key("Brightness"));
    caption({"Colour", "Colour2"}, key("Colour"));
    caption({"contrast", "contrast2"}, key("Contrast"));
    caption({"Editsize1", "Editsize2"}, key("Editsize"));
    caption({"Rotate", "Rotate2"}, key("Rotate"));
    const QString clickHere = key("ClickHere");
    const QString to = key("To");
    const QString load = key("Load");
    const QString your = key("Your");
    tip({"Image1", "Image2"},
        phrase("LoadCoverLabel", clickHere + space + to + space + load + space + your + space + cover + slash + label));
    const QString qualityAgain = key("Quality");
    // The colon is appended even when Quality reads empty, so Label3 then shows ":".
    caption({"Label3"}, qualityAgain + QStringLiteral(":"));
    caption({"Label1"}, key("PleaseSelectType"));
    caption({"Label2"}, key("NoOfCopies"));
    caption({"Label7"}, key("QuickSelect"));
    caption({"Modeset"}, key("Mode"));
    const QString settings = key("Settings");
    caption({"Settings"}, settings);
    caption({"LangSel"}, key("Language"));
    caption({"PrintQual"}, phrase("PrintQuality", print + space + qualityAgain));
    caption({"OtherSet"}, phrase("OtherSettings", key("Other") + space + settings));
    caption({"Filez"}, key("File"));
    caption({"PrintSet"}, key("PrinterSettings"));
    caption({"Exitt"}, key("Exit"));
    caption({"usedpimenu"}, key("UseDPI"));
    caption({"ImpZ"}, key("Import"));
    caption({"FrScanner"}, key("FromScanner"));
    caption({"FrDigitcam"}, key("FromDigitalCamera"));
    caption({"princount"}, key("ShowPrintedCount"));
    caption({"AlwaysOnTop"}, key("AlwaysOnTop"));
    caption({"ShowFileInfo"}, key("ShowFileInfo"));
    caption({"BoxAroundCover"}, key("BoxAroundCover"));
    caption({"BlackAndWhitePrint"}, phrase("PrintInBlackAndWhite", print + space + key("BlackAndWhite")));
    caption({"About"}, key("About"));
    caption({"CoverSite"}, key("CoverSites"));
    caption({"Website"}, key("VisitWebsite"));
    tip({"CloseProg"}, key("Close"));
    tip({"miniprog"}, key("Minimize"));

    // Texts of our own; an entry the window lacks is passed over.
    const auto own = [&texts, &text](const QStringList& controls, const QString& name) {
        for (const QString& control : controls)
            texts.append({control, ControlText::Caption, text(name), true});
    };
    for (const char* entry : {"ExportPdf", "SaveTemplate", "PrintPreview", "Calibration", "OpenPicture1",
                              "OpenPicture2", "SpineGuide", "Tagline", "OpenCoverFile", "RecentCovers", "SaveCoverFile",
                              "SaveCoverFileAs"})
        own({QLatin1String(entry)}, QLatin1String(entry));
    // The PrintBoth key also serves as the tip of PrintBoth above, so the same text can appear as
    // a tip on one control and as a caption on another.
    own({QStringLiteral("PrintBothEntry")}, QStringLiteral("PrintBoth"));
    own({QStringLiteral("RotateCW"), QStringLiteral("RotateCW2")}, QStringLiteral("RotateCW"));
    own({QStringLiteral("RotateCCW"), QStringLiteral("RotateCCW2")}, QStringLiteral("RotateCCW"));
    own({QStringLiteral("Aboutmn")}, QStringLiteral("Info"));
    own({QStringLiteral("EditMenu")}, QStringLiteral("EditMenu"));
    own({QStringLiteral("ImportTracks")}, QStringLiteral("ImportTracks"));
    own({QStringLiteral("ImportTracksFolder")}, QStringLiteral("ImportTracksFolder"));
    own({QStringLiteral("FindCoverOnline")}, QStringLiteral("FindCoverOnline"));
    own({QStringLiteral("UndoEntry")}, QStringLiteral("Undo"));
    own({QStringLiteral("RedoEntry")}, QStringLiteral("Redo"));
    own({QStringLiteral("EditTexts"), QStringLiteral("Texts1"), QStringLiteral("Texts2")}, QStringLiteral("TextWindow"));
    // The control named Normal takes its caption from NormalLayout; the key "Normal" only feeds
    // the NormalQual phrase above.
    own({QStringLiteral("Normal")}, QStringLiteral("NormalLayout"));
    own({QStringLiteral("mnutemp_0")}, QStringLiteral("AdditionalTemplates"));
    // Image1 and Image2 already have a tip from LoadCoverLabel; here they also get a caption from
    // EmptySlot.
    own({QStringLiteral("Image1"), QStringLiteral("Image2")}, QStringLiteral("EmptySlot"));
    // Each language control's name is the language name itself, as listed in languages(), so the
    // keys read are LanguageEnglish through LanguageGerman.
    for (const QString& language : languages())
        own({language}, QStringLiteral("Language") + language);
    return texts;
}

} // namespace tessaly::MainWindowTexts
