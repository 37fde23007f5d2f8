#pragma once

#include "settings/TextReader.h"
#include "text/TextItem.h"

#include <QSet>
#include <QWidget>

#include <optional>

class QAction;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFontComboBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace tessaly {

class CoverDocument;
class CoverHistory;
class StatusLine;
class TextEditing;

// "Text": the text items of one slot and every property of the one selected. Modeless; each field
// changes the cover through TextEditing as it is used, and every field is filled from the
// document whenever the slot's texts change, so undo, redo and dragging show here at once.
class TextWindow : public QWidget {
    Q_OBJECT
public:
    TextWindow(CoverDocument& document, CoverHistory& history, StatusLine& status, TextEditing& editing,
               std::optional<bool> topmost, QWidget* parent = nullptr);

    // Shows the slot's items with one selected (the first when none is given or it is gone), and
    // brings the window up.
    void open(int slot, std::optional<int> item = std::nullopt);
    // The same without bringing it up, while the user works in another window.
    void load(int slot, std::optional<int> item);
    // Every text of the window in the reader's language.
    void setTexts(const TextReader& texts);
    int slot() const { return m_slot; }
    // The selected item, -1 for none.
    int selected() const { return m_selected; }

    QListWidget* TextList;
    QPushButton* AddText;
    QPushButton* AddTracks;
    QPushButton* RemoveText;
    QPushButton* MoveUp;
    QPushButton* MoveDown;
    QPlainTextEdit* TextField;
    QComboBox* TextFace;
    QDoubleSpinBox* BoxX;
    QDoubleSpinBox* BoxY;
    QDoubleSpinBox* BoxW;
    QDoubleSpinBox* BoxH;
    QDoubleSpinBox* TextMargin;
    QFontComboBox* TextFont;
    QCheckBox* TextBold;
    QCheckBox* TextItalic;
    QComboBox* SizeMode;
    QDoubleSpinBox* TextPoints;
    QDoubleSpinBox* MinPoints;
    QDoubleSpinBox* MaxPoints;
    QPushButton* TextColour;
    QComboBox* AlignH;
    QComboBox* AlignV;
    QComboBox* TextRotation;
    QComboBox* TextEffect;
    QLabel* TextReportLabel; // objectName "TextReport"
    QPushButton* CloseText;
    QAction* UndoText;
    QAction* RedoText;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildFields();
    void connectFields();
    // Fills every field from the document, sending nothing back.
    void refresh();
    void refreshList();
    void refreshFields(const TextItem& item);
    void report(const TextItem& item);
    void select(int index);
    void add(TextItem::Kind kind);
    void chooseColour();
    // Changes the selected item as `edit` does to a copy of it.
    template <typename Edit>
    void edit(const Edit& edit);
    void editBox(int side, double value);
    QString text(const char* key, const char* english) const;

    CoverDocument& m_document;
    CoverHistory& m_history;
    StatusLine& m_status;
    TextEditing& m_editing;
    TextReader m_texts;
    int m_slot = 1;
    int m_selected = -1;
    // What the status line was last told, so it speaks when the report changes, not per keystroke;
    // and the fonts it has said are missing, which it says once.
    QStringList m_told;
    QSet<QString> m_toldMissing;
};

} // namespace tessaly
