/*
 * Builds the Text window: a list of one slot's text items on the left, the selected item's
 * properties on the right, and a report label with Close below. Each field's user signal goes
 * through edit, editBox, chooseColour or a TextEditing call to change the document; the document's
 * textsChanged and layoutChanged then call refresh, which refills every field under signal
 * blockers so nothing is sent back. m_slot and m_selected name the item shown, and refresh clamps
 * m_selected to the slot's items. Undo and redo go to the cover's history, whose step is closed
 * whenever the slot, the selection or the item list changes.
 */
#include "text/ui/TextWindow.h"

#include "base/StatusText.h"
#include "document/CoverDocument.h"
#include "document/CoverHistory.h"
#include "document/StatusLine.h"
#include "document/TextEditing.h"
#include "document/TextReport.h"
#include "settings/WindowTexts.h"
#include "text/TextLayout.h"
#include "ui/WindowChrome.h"
#include "ui/UndoActions.h"
#include "ui/WindowLook.h"
#include "ui/WordedControls.h"

#include <QAction>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace tessaly {

namespace {

using WordedControls::named;
using WordedControls::worded;

// A spin box with the given range, step and decimals, named for lookup by objectName.
QDoubleSpinBox* number(const char* name, double low, double high, double step, int decimals)
{
    auto* box = named(new QDoubleSpinBox, name);
    box->setRange(low, high);
    box->setSingleStep(step);
    box->setDecimals(decimals);
    // A value counts when typed in full, not at every digit on the way.
    box->setKeyboardTracking(false);
    return box;
}

// Keys and English texts of a combo box's entries, in the order of the enum they stand for.
struct Entry {
    const char* key;
    const char* english;
};
// Each entry's index is cast to its enum in connectFields and back in refreshFields, so the order
// must match the enum's.
constexpr Entry SizeEntries[] = {{"SizeFixed", "Fixed"}, {"SizeFit", "Fit to box"}};
constexpr Entry HorizontalEntries[] = {{"AlignLeft", "Left"}, {"AlignCentre", "Centre"}, {"AlignRight", "Right"}};
constexpr Entry VerticalEntries[] = {{"AlignTop", "Top"}, {"AlignMiddle", "Middle"}, {"AlignBottom", "Bottom"}};
constexpr Entry EffectEntries[] = {{"EffectNone", "None"}, {"EffectOutline", "Outline"}, {"EffectShadow", "Shadow"}};

} // namespace

TextWindow::TextWindow(CoverDocument& document, CoverHistory& history, StatusLine& status, TextEditing& editing,
                       std::optional<bool> topmost, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_document(document)
    , m_history(history)
    , m_status(status)
    , m_editing(editing)
{
    setObjectName(QStringLiteral("TextWindow"));
    // Closing destroys the window; the controller's guarded pointer then turns null and a later
    // open builds a new one.
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(WindowLook::arial(8.25));

    TextList = named(new QListWidget, "TextList");
    // Long item names are cut on the right instead of scrolling sideways.
    TextList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    TextList->setTextElideMode(Qt::ElideRight);
    AddText = worded(named(new QPushButton, "AddText"), "AddText", "Add Text");
    AddTracks = worded(named(new QPushButton, "AddTracks"), "AddTracks", "Add Track List");
    RemoveText = worded(named(new QPushButton, "RemoveText"), "RemoveText", "Remove");
    MoveUp = worded(named(new QPushButton, "MoveUp"), "MoveUp", "Up");
    MoveDown = worded(named(new QPushButton, "MoveDown"), "MoveDown", "Down");
    auto* left = new QGridLayout;
    left->addWidget(TextList, 0, 0, 1, 2);
    left->addWidget(AddText, 1, 0);
    left->addWidget(AddTracks, 1, 1);
    left->addWidget(MoveUp, 2, 0);
    left->addWidget(MoveDown, 2, 1);
    left->addWidget(RemoveText, 3, 0, 1, 2);

    TextReportLabel = named(new QLabel, "TextReport");
    TextReportLabel->setWordWrap(true);
    // Keeps room for three lines of report so the layout does not jump as sentences come and go.
    TextReportLabel->setMinimumHeight(TextReportLabel->fontMetrics().lineSpacing() * 3);
    TextReportLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    CloseText = worded(named(new QPushButton, "CloseText"), "Close", "Close");

    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 2);
    columns->addWidget(buildFields(), 3);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(TextReportLabel, 1);
    bottom->addWidget(CloseText, 0, Qt::AlignBottom);
    auto* whole = new QVBoxLayout(this);
    whole->addLayout(columns);
    whole->addLayout(bottom);

    // The cover's own history: a private undo of the text field would disagree with the document.
    UndoText = named(new QAction(this), "UndoText");
    UndoText->setShortcut(QKeySequence::Undo);
    RedoText = named(new QAction(this), "RedoText");
    RedoText->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)); // as the main window's
    for (QAction* step : {UndoText, RedoText}) {
        // The keys act only while focus is inside this window, so they do not clash with the main
        // window's own undo and redo.
        step->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(step);
    }
    UndoActions::attach(UndoText, RedoText, &history.stack());

    connectFields();
    // Only changes to the shown slot refresh; a layout change always refreshes, since it can
    // change the slot's size and faces.
    connect(&document, &CoverDocument::textsChanged, this, [this](int slot) {
        if (slot == m_slot)
            refresh();
    });
    connect(&document, &CoverDocument::layoutChanged, this, &TextWindow::refresh);
    // An empty reader fills the combo boxes and title with the fallback English texts until a
    // language is set.
    setTexts({});
    resize(640, 480);
    WindowChrome::frame(this, topmost);
    WindowChrome::closeOnEscape(this);
}

QWidget* TextWindow::buildFields()
{
    TextField = named(new QPlainTextEdit, "TextField");
    TextField->setMinimumHeight(TextField->fontMetrics().lineSpacing() * 6);
    // The field keeps no undo of its own; undo goes through the cover's history.
    TextField->setUndoRedoEnabled(false);
    // The filter below stops the field from claiming the undo and redo keys.
    TextField->installEventFilter(this);
    // Tab types a tab, which a track list uses between title and duration, instead of moving
    // focus.
    TextField->setTabChangesFocus(false);
    TextFace = named(new QComboBox, "TextFace");
    BoxX = number("BoxX", 0, 100, 0.1, 2);
    BoxY = number("BoxY", 0, 100, 0.1, 2);
    // Width and height never go below 0.1; their maximum is set to the slot's size in
    // refreshFields.
    BoxW = number("BoxW", 0.1, 100, 0.1, 2);
    BoxH = number("BoxH", 0.1, 100, 0.1, 2);
    TextMargin = number("TextMargin", 0, 50, 0.5, 1);
    TextFont = named(new QFontComboBox, "TextFont");
    TextBold = worded(named(new QCheckBox, "TextBold"), "Bold", "Bold");
    TextItalic = worded(named(new QCheckBox, "TextItalic"), "Italic", "Italic");
    SizeMode = named(new QComboBox, "SizeMode");
    TextPoints = number("TextPoints", 1, 500, 0.5, 1);
    MinPoints = number("MinPoints", 1, 500, 0.5, 1);
    MaxPoints = number("MaxPoints", 1, 500, 0.5, 1);
    TextColour = worded(named(new QPushButton, "TextColour"), "ChooseColour", "Choose…");
    AlignH = named(new QComboBox, "AlignH");
    AlignV = named(new QComboBox, "AlignV");
    TextRotation = named(new QComboBox, "TextRotation");
    // The index of each entry times 90 is the rotation in degrees set in connectFields.
    for (const char* turn : {"0°", "90°", "180°", "270°"})
        TextRotation->addItem(QString::fromUtf8(turn));
    TextEffect = named(new QComboBox, "TextEffect");

    auto* fields = new QWidget;
    auto* grid = new QGridLayout(fields);
    grid->setContentsMargins(0, 0, 0, 0);
    int row = 0;
    // A label goes on the current row and only its field advances the row, so e.g. "X Pos:"
    // (column 0), BoxX (1), "Y Pos:" (2) and BoxY (3) share one row.
    const auto label = [grid, &row](const char* key, const char* english, int column = 0) {
        grid->addWidget(worded(new QLabel, key, english), row, column);
    };
    label("LabelText", "Text:");
    grid->addWidget(TextField, row++, 1, 1, 4);
    label("LabelPlace", "Place:");
    grid->addWidget(TextFace, row++, 1, 1, 4);
    label("XPos", "X Pos:");
    grid->addWidget(BoxX, row, 1);
    label("YPos", "Y Pos:", 2);
    grid->addWidget(BoxY, row++, 3);
    label("Width", "Width:");
    grid->addWidget(BoxW, row, 1);
    label("Height", "Height:", 2);
    grid->addWidget(BoxH, row++, 3);
    label("LabelMargin", "Margin (mm):");
    grid->addWidget(TextMargin, row++, 1);
    label("LabelFont", "Font:");
    grid->addWidget(TextFont, row++, 1, 1, 4);
    grid->addWidget(TextBold, row, 1);
    grid->addWidget(TextItalic, row++, 3);
    label("LabelSize", "Size:");
    grid->addWidget(SizeMode, row, 1);
    label("LabelPoints", "Points:", 2);
    grid->addWidget(TextPoints, row++, 3);
    label("LabelSmallest", "Smallest:");
    grid->addWidget(MinPoints, row, 1);
    label("LabelLargest", "Largest:", 2);
    grid->addWidget(MaxPoints, row++, 3);
    label("LabelColour", "Colour:");
    grid->addWidget(TextColour, row++, 1);
    label("LabelAlign", "Alignment:");
    grid->addWidget(AlignH, row, 1);
    grid->addWidget(AlignV, row++, 3);
    label("LabelRotation", "Rotation:");
    grid->addWidget(TextRotation, row, 1);
    label("LabelEffect", "Effect:", 2);
    grid->addWidget(TextEffect, row++, 3);
    // Row 0, the text field, takes any extra height.
    grid->setRowStretch(0, 1);
    return fields;
}

void TextWindow::connectFields()
{
    connect(TextList, &QListWidget::currentRowChanged, this, &TextWindow::select);
    connect(AddText, &QPushButton::clicked, this, [this] { add(TextItem::Kind::Plain); });
    connect(AddTracks, &QPushButton::clicked, this, [this] { add(TextItem::Kind::TrackList); });
    // No refresh here: the document's textsChanged refreshes the window and clamps the selection.
    connect(RemoveText, &QPushButton::clicked, this, [this] { m_editing.remove(m_slot, m_selected); });
    // move returns the item's new index, and the selection follows it.
    connect(MoveUp, &QPushButton::clicked, this, [this] { select(m_editing.move(m_slot, m_selected, -1)); });
    connect(MoveDown, &QPushButton::clicked, this, [this] { select(m_editing.move(m_slot, m_selected, 1)); });
    connect(CloseText, &QPushButton::clicked, this, &QWidget::close);

    connect(TextField, &QPlainTextEdit::textChanged, this,
            [this] { edit([text = TextField->toPlainText()](TextItem& item) { item.text = text; }); });
    // The last entry is always "Own box", added after the faces in refreshFields; any other index
    // is a face. activated fires only on a user's choice, not when refresh sets the index.
    connect(TextFace, &QComboBox::activated, this, [this](int index) {
        if (index == TextFace->count() - 1)
            m_editing.placeInOwnBox(m_slot, m_selected);
        else
            m_editing.placeOnFace(m_slot, m_selected, index);
    });
    int side = 0;
    for (QDoubleSpinBox* box : {BoxX, BoxY, BoxW, BoxH})
        connect(box, &QDoubleSpinBox::valueChanged, this, [this, side = side++](double value) { editBox(side, value); });
    connect(TextMargin, &QDoubleSpinBox::valueChanged, this,
            [this](double mm) { edit([mm](TextItem& item) { item.margin = Length::mm(mm); }); });
    connect(TextFont, &QFontComboBox::currentFontChanged, this,
            [this](const QFont& font) { edit([family = font.family()](TextItem& item) { item.family = family; }); });
    connect(TextBold, &QCheckBox::toggled, this, [this](bool on) { edit([on](TextItem& item) { item.bold = on; }); });
    connect(TextItalic, &QCheckBox::toggled, this,
            [this](bool on) { edit([on](TextItem& item) { item.italic = on; }); });
    connect(SizeMode, &QComboBox::activated, this,
            [this](int index) { edit([index](TextItem& item) { item.size = TextItem::Size(index); }); });
    connect(TextPoints, &QDoubleSpinBox::valueChanged, this,
            [this](double points) { edit([points](TextItem& item) { item.points = points; }); });
    connect(MinPoints, &QDoubleSpinBox::valueChanged, this,
            [this](double points) { edit([points](TextItem& item) { item.minPoints = points; }); });
    connect(MaxPoints, &QDoubleSpinBox::valueChanged, this,
            [this](double points) { edit([points](TextItem& item) { item.maxPoints = points; }); });
    connect(TextColour, &QPushButton::clicked, this, &TextWindow::chooseColour);
    connect(AlignH, &QComboBox::activated, this,
            [this](int index) { edit([index](TextItem& item) { item.horizontal = TextItem::Horizontal(index); }); });
    connect(AlignV, &QComboBox::activated, this,
            [this](int index) { edit([index](TextItem& item) { item.vertical = TextItem::Vertical(index); }); });
    connect(TextRotation, &QComboBox::activated, this,
            [this](int index) { edit([index](TextItem& item) { item.rotation = 90 * index; }); });
    connect(TextEffect, &QComboBox::activated, this,
            [this](int index) { edit([index](TextItem& item) { item.effect = TextItem::Effect(index); }); });
}

// The text field claims Ctrl+Z and Ctrl+Shift+Z for an undo of its own even when that is off; the
// window's actions on the cover's history take them instead.
bool TextWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Ignoring the override and returning true keeps the field from taking the key as typing, so
    // the shortcut reaches the window's action.
    if (watched == TextField && event->type() == QEvent::ShortcutOverride) {
        const QKeySequence key(static_cast<QKeyEvent*>(event)->keyCombination());
        if (key == UndoText->shortcut() || key == RedoText->shortcut()) {
            event->ignore();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

QString TextWindow::text(const char* key, const char* english) const
{
    // Falls back to the English text when the reader has no entry for the key.
    return WindowTexts::orDefault(m_texts, QLatin1String(key), QLatin1String(english));
}

void TextWindow::setTexts(const TextReader& texts)
{
    m_texts = texts;
    WordedControls::apply(this, texts);
    const auto fill = [this](QComboBox* box, const auto& entries) {
        // Blocked so clearing and refilling emits nothing; refresh sets the current index
        // afterwards.
        const QSignalBlocker quiet(box);
        box->clear();
        for (const Entry& entry : entries)
            box->addItem(text(entry.key, entry.english));
    };
    fill(SizeMode, SizeEntries);
    fill(AlignH, HorizontalEntries);
    fill(AlignV, VerticalEntries);
    fill(TextEffect, EffectEntries);
    const QString caption = m_document.caption(m_slot);
    // The slot's caption, or its number when it has none: slot 2 without a caption gives "Text:
    // 2".
    setWindowTitle(text("TextTitle", "Text: %1").arg(caption.isEmpty() ? QString::number(m_slot) : caption));
    // Forgetting what was told makes the next report speak again, now in the new language.
    m_told.clear();
    refresh();
}

void TextWindow::open(int slot, std::optional<int> item)
{
    load(slot, item);
    show();
    raise();
    activateWindow();
}

void TextWindow::load(int slot, std::optional<int> item)
{
    m_slot = slot;
    // No item gives 0; refresh then clamps it, so item 5 of a slot of 3 items becomes 2.
    m_selected = item.value_or(0);
    // Typing in the newly loaded slot or item starts a new undo step.
    m_history.closeStep();
    // Reapplies the stored language, which also retitles the window for the new slot and
    // refreshes.
    setTexts(m_texts);
}

void TextWindow::select(int index)
{
    // Reselecting the same item keeps the open step, so typing there goes on in it.
    if (index == m_selected)
        return;
    // Typing into another item is another step, even after coming back.
    m_history.closeStep();
    m_selected = index;
    refresh();
}

void TextWindow::add(TextItem::Kind kind)
{
    m_history.closeStep();
    // The new item's index is selected before refresh so the fields show it.
    m_selected = m_editing.add(m_slot, kind);
    refresh();
    TextField->setFocus();
}

template <typename Edit>
void TextWindow::edit(const Edit& edit)
{
    const std::vector<TextItem>& texts = m_document.texts(m_slot);
    // Nothing selected (-1) or an index past the slot's items changes nothing.
    if (m_selected < 0 || size_t(m_selected) >= texts.size())
        return;
    TextItem item = texts[size_t(m_selected)];
    edit(item);
    // The whole changed copy goes back through TextEditing, never the document's own item.
    m_editing.change(m_slot, m_selected, item);
}

void TextWindow::editBox(int side, double value)
{
    const std::vector<TextItem>& texts = m_document.texts(m_slot);
    if (m_selected < 0 || size_t(m_selected) >= texts.size())
        return;
    // With no box for the item, the fields change nothing.
    const std::optional<SlotGeometry> box = m_document.textBox(m_slot, texts[size_t(m_selected)]);
    if (!box)
        return;
    // normalized turns a negative width or height positive. moveLeft and moveTop keep the size,
    // setWidth and setHeight keep the corner: a 5 × 4 cm box at (2, 3) with width set to 6 becomes
    // 6 × 4 at (2, 3).
    QRectF cm = box->toCm().normalized();
    switch (side) {
    case 0:
        cm.moveLeft(value);
        break;
    case 1:
        cm.moveTop(value);
        break;
    case 2:
        cm.setWidth(value);
        break;
    default:
        cm.setHeight(value);
        break;
    }
    m_editing.setBox(m_slot, m_selected, cm);
}

void TextWindow::chooseColour()
{
    const std::vector<TextItem>& texts = m_document.texts(m_slot);
    if (m_selected < 0 || size_t(m_selected) >= texts.size())
        return;
    const QColor chosen = QColorDialog::getColor(texts[size_t(m_selected)].colour, this,
                                                 text("ColourTitle", "Text Colour"));
    // Cancel gives an invalid colour, which changes nothing.
    if (chosen.isValid())
        edit([chosen](TextItem& item) { item.colour = chosen; });
}

void TextWindow::refresh()
{
    const std::vector<TextItem>& texts = m_document.texts(m_slot);
    // An empty slot selects nothing; otherwise the selection is clamped, so 4 with 3 items becomes
    // 2.
    if (texts.empty())
        m_selected = -1;
    else
        m_selected = std::clamp(m_selected, 0, int(texts.size()) - 1);
    refreshList();
    const bool any = m_selected >= 0;
    for (QWidget* field : std::initializer_list<QWidget*>{
             TextField, TextFace, BoxX, BoxY, BoxW, BoxH, TextMargin, TextFont, TextBold, TextItalic, SizeMode,
             TextPoints, MinPoints, MaxPoints, TextColour, AlignH, AlignV, TextRotation, TextEffect, RemoveText})
        field->setEnabled(any);
    MoveUp->setEnabled(any && m_selected > 0);
    MoveDown->setEnabled(any && size_t(m_selected) + 1 < texts.size());
    // Items can be added only while the layout gives the slot a size.
    const bool placed = m_document.slotSize(m_slot).has_value();
    AddText->setEnabled(placed);
    AddTracks->setEnabled(placed);
    if (!any) {
        // Blocked so clearing the field emits no text change.
        const QSignalBlocker quiet(TextField);
        TextField->clear();
        TextReportLabel->clear();
        return;
    }
    refreshFields(texts[size_t(m_selected)]);
    report(texts[size_t(m_selected)]);
}

void TextWindow::refreshList()
{
    const std::vector<TextItem>& texts = m_document.texts(m_slot);
    const QSignalBlocker quiet(TextList);
    // Rows are trimmed or padded to the item count, then all renamed from the items.
    while (TextList->count() > int(texts.size()))
        delete TextList->takeItem(TextList->count() - 1);
    while (TextList->count() < int(texts.size()))
        TextList->addItem(QString());
    for (size_t i = 0; i < texts.size(); ++i)
        TextList->item(int(i))->setText(TextEditing::listName(texts[i], m_texts));
    // -1 clears the list's selection; signals are still blocked here, so select is not called.
    TextList->setCurrentRow(m_selected);
}

void TextWindow::refreshFields(const TextItem& item)
{
    // Text typed here is the document's already; putting it back would move the cursor.
    if (TextField->toPlainText() != item.text) {
        const QSignalBlocker quiet(TextField);
        // The cursor is put back where it was, cut to the new text's length: at 10 in a text now 6
        // long it lands at 6.
        const int cursor = TextField->textCursor().position();
        TextField->setPlainText(item.text);
        QTextCursor at = TextField->textCursor();
        at.setPosition(std::min(cursor, int(item.text.size())));
        TextField->setTextCursor(at);
    }
    const QSignalBlocker quietFace(TextFace);
    // The faces are rebuilt on each refresh, as the layout may change them.
    TextFace->clear();
    TextFace->addItems(m_editing.faceNames(m_slot, m_texts));
    TextFace->addItem(text("OwnBox", "Own box"));
    const int faces = TextFace->count() - 1;
    // An own box selects the last entry; a face outside the list shows no entry (-1).
    TextFace->setCurrentIndex(item.box ? faces : item.face >= 0 && item.face < faces ? item.face : -1);

    const std::optional<QSizeF> slotSize = m_document.slotSize(m_slot);
    // An item with no box shows an empty default geometry.
    const QRectF box = m_document.textBox(m_slot, item).value_or(SlotGeometry()).toCm().normalized();
    // Without a slot size the fields allow up to 100, as their ranges do.
    const QSizeF room = slotSize.value_or(QSizeF(100, 100));
    const std::pair<QDoubleSpinBox*, std::pair<double, double>> sides[] = {
        {BoxX, {box.x(), room.width()}},
        {BoxY, {box.y(), room.height()}},
        {BoxW, {box.width(), room.width()}},
        {BoxH, {box.height(), room.height()}}};
    for (const auto& [field, value] : sides) {
        const QSignalBlocker quiet(field);
        // The maximum is set before the value so a value above the old maximum is not clipped.
        field->setMaximum(value.second);
        field->setValue(value.first);
    }
    const auto set = [](QDoubleSpinBox* field, double value) {
        const QSignalBlocker quiet(field);
        field->setValue(value);
    };
    set(TextMargin, item.margin.toMm());
    set(TextPoints, item.points);
    set(MinPoints, item.minPoints);
    set(MaxPoints, item.maxPoints);
    {
        const QSignalBlocker quiet(TextFont);
        TextFont->setCurrentFont(QFont(TextLayout::resolveFamily(item.family)));
    }
    for (const auto& [check, on] : {std::pair{TextBold, item.bold}, std::pair{TextItalic, item.italic}}) {
        const QSignalBlocker quiet(check);
        check->setChecked(on);
    }
    const std::pair<QComboBox*, int> choices[] = {{SizeMode, int(item.size)},
                                                  {AlignH, int(item.horizontal)},
                                                  {AlignV, int(item.vertical)},
                                                  {TextRotation, TextLayout::quarterTurns(item.rotation)},
                                                  {TextEffect, int(item.effect)}};
    for (const auto& [box, index] : choices) {
        const QSignalBlocker quiet(box);
        box->setCurrentIndex(index);
    }
    // Points count only for a fixed size, and smallest and largest only for fit to box.
    TextPoints->setEnabled(item.size == TextItem::Size::Fixed);
    MinPoints->setEnabled(item.size == TextItem::Size::Fit);
    MaxPoints->setEnabled(item.size == TextItem::Size::Fit);
    // A 16 × 16 swatch of the item's colour on the colour button.
    QPixmap swatch(16, 16);
    swatch.fill(item.colour);
    TextColour->setIcon(QIcon(swatch));
}

// The label always says everything; the status line speaks when the problems change, not at every
// keystroke, and names a missing font the first time only.
void TextWindow::report(const TextItem& item)
{
    const TextReport found = TextReport::of(m_document, m_slot, item);
    TextReportLabel->setText(found.sentences(m_texts).join(QLatin1Char('\n')));
    const QStringList problems = found.problems(m_texts);
    QStringList told = problems;
    // True only for a missing family not named before, so each family is named once per window.
    const bool newFont = !found.missingFamily.isEmpty() && !m_toldMissing.contains(found.missingFamily);
    if (newFont) {
        m_toldMissing.insert(found.missingFamily);
        told << found.missingFont(m_texts);
    }
    // Same problems and no new font: the label is updated but the status line stays quiet.
    if (problems == m_told && !newFont)
        return;
    // Ready is said only when problems had been told before, so clearing them resets the status
    // once; m_told keeps the problems without the font sentence.
    const bool wasTold = !m_told.isEmpty();
    m_told = problems;
    if (!told.isEmpty())
        m_status.setText(StatusText::status(told.join(QLatin1Char(' '))));
    else if (wasTold)
        m_status.setText(StatusText::Ready);
}

} // namespace tessaly
